#include "platform/ui/clockview.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/clock.h"
#include "platform/ui/program.h"

namespace mtw {
namespace {

// On the menu line, in the menu's normal colours.
const TPalette kClockPalette{2};

}  // namespace

std::string ClockText() {
    const WallTime t = Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

TClockView::TClockView(const TRect& bounds) : TView(bounds), text_(ClockText()) {
    growMode = gfGrowLoX | gfGrowHiX;
}

TPalette TClockView::GetPalette() const {
    return kClockPalette;
}

void TClockView::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(1) & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    // Right-aligned, so that a blank parts the time from the menu titles.
    const int x = std::max(0, size.x - static_cast<int>(text_.size()));
    b.MoveStr(x, text_, color, size.x - x);
    WriteLine(0, 0, size.x, 1, b);
}

void TClockView::Update() {
    std::string now = ClockText();
    if (now != text_) {
        text_ = std::move(now);
        DrawView();
    }
    // The loop would otherwise sleep through the next second.
    TProgram::WakeWithin(MsToNextSecond());
}

}  // namespace mtw
