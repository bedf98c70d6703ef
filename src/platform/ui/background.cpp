/*
 * Fills its view with one character, growing with the owner's right and bottom edges.
 */
#include "platform/ui/background.h"

namespace mtw {

TBackground::TBackground(const TRect& bounds, uint8_t p) : TView(bounds), pattern(p) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, pattern, static_cast<uint8_t>(GetColor(1)), size.x);
    // One buffered row serves all size.y rows.
    WriteLine(0, 0, size.x, size.y, b);
}

}  // namespace mtw
