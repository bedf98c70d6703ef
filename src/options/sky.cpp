#include "options/sky.h"

#include "platform/base/clock.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"

namespace mtw {
namespace {

// The small centred dot of the screen character set, two times in five.
constexpr char kStar[5] = {static_cast<char>(249), ' ', ' ', static_cast<char>(249), ' '};

TRect SkyBounds() {
    TRect r(0, 0, 80, 23);
    if (TProgram::deskTop) r = TProgram::deskTop->GetExtent();
    r.a = {-1, -1};
    r.b.x += 1;
    r.b.y += 3;
    return r;
}

unsigned ClockSeed() {
    const WallTime t = Now();
    return static_cast<unsigned>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths) ^
           static_cast<unsigned>(MonotonicMs());
}

}  // namespace

TSky::TSky() : TWindow(SkyBounds(), "", wnNoNumber), random_(ClockSeed()) {
    // The saver only covers the screen; the focus stays with the dialog
    // under it, so that nothing changes when it goes.
    options &= static_cast<uint16_t>(~ofSelectable);
}

void TSky::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(2), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void MakeInterior(TSky& sky) {
    const int width = sky.size.x;
    std::uniform_int_distribution<int> cell(0, width - 2);
    std::uniform_int_distribution<int> star(0, 4);
    std::uniform_int_distribution<int> row(0, sky.size.y - 2);
    for (int i = 0; i < 10; ++i) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', sky.MapColor(2), width);
        for (int k = 0; k < 2; ++k) {
            const int x = cell(sky.Random());
            b.PutChar(x, static_cast<uint8_t>(kStar[star(sky.Random())]));
        }
        sky.WriteLine(0, row(sky.Random()), width, 1, b);
    }
}

}  // namespace mtw
