/*
 * Paints one row: double-line characters across the whole width, then the counter text over its
 * left end. Both setters redraw, so the screen follows the numbers.
 */
#include "testrun/count.h"

#include <string>

namespace mtw {
namespace {

constexpr uint8_t kDoubleLine = 205;

}  // namespace

TCountView::TCountView(const TRect& bounds) : TView(bounds) {
    SetCount(0);
    SetCurrent(1);
}

void TCountView::SetCount(int32_t value) {
    Count = value;
    DrawView();
}

void TCountView::SetCurrent(int32_t value) {
    Current = value;
    DrawView();
}

void TCountView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, kDoubleLine, MapColor(2), size.x);
    const std::string text = " ~" + std::to_string(Current) + "~ z " + std::to_string(Count) + " ";
    // Question 13 of 12 takes the first pair of colours, 12 of 12 the second.
    const uint16_t colors = Current > Count ? GetColor(0x0504) : GetColor(0x0202);
    b.MoveCStr(0, text, colors, size.x);
    WriteLine(0, 0, size.x, 1, b);
}

TPalette TCountView::GetPalette() const { return TPalette{1, 2, 3, 8, 9}; }

}  // namespace mtw
