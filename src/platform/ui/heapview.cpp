#include "platform/ui/heapview.h"

#include "platform/base/clock.h"
#include "platform/base/meminfo.h"
#include "platform/ui/program.h"

namespace mtw {
namespace {

// On the status line, in its normal colours.
const TPalette kHeapPalette{2};

// How often the figure follows the system: while the user works, and while
// the program only waits.
constexpr uint64_t kBusyReadMs = 1000;
constexpr uint64_t kIdleReadMs = 10000;
// The passes it reads in are the clock's, a second apart give or take the
// time of a pass: one a little early still counts as the next second's.
constexpr uint64_t kTickSlackMs = 50;

}  // namespace

std::string FormatMemory(uint64_t bytes, int width) {
    std::string text = std::to_string(bytes);
    static const char kUnits[] = {'K', 'M', 'G', 'T', 'P', 'E'};
    uint64_t value = bytes;
    // Each step divides the already truncated value, so 1536000 at width 5 goes from seven digits
    // to "1500K" and stops there.
    for (std::size_t u = 0; static_cast<int>(text.size()) > width && u < sizeof kUnits; ++u) {
        value /= 1024;
        text = std::to_string(value) + kUnits[u];
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

THeapView::THeapView(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowAll;
    Read();
}

void THeapView::Read() {
    last_read_ms_ = MonotonicMs();
    inputs_seen_ = inputs_at_pass_ = TProgram::InputCount();
    text_ = FormatMemory(AvailableMemory(), size.x);
}

TPalette THeapView::GetPalette() const {
    return kHeapPalette;
}

void THeapView::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(1) & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, text_, color, size.x);
    WriteLine(0, 0, size.x, 1, b);
}

void THeapView::Update() {
    const uint64_t inputs = TProgram::InputCount();
    if (inputs != inputs_at_pass_) {
        // This pass's write is the input's.
        inputs_at_pass_ = inputs;
        return;
    }
    const uint64_t since = MonotonicMs() - last_read_ms_ + kTickSlackMs;
    const bool worked = inputs != inputs_seen_;
    if (since < (worked ? kBusyReadMs : kIdleReadMs)) return;
    const std::string before = text_;
    Read();
    if (text_ != before) DrawView();
}

}  // namespace mtw
