#include "platform/ui/heapview.h"

#include "platform/base/clock.h"
#include "platform/base/meminfo.h"

namespace mtw {
namespace {

// On the status line, in its normal colours.
const TPalette kHeapPalette{2};

}  // namespace

std::string FormatMemory(uint64_t bytes, int width) {
    std::string text = std::to_string(bytes);
    static const char kUnits[] = {'K', 'M', 'G', 'T', 'P', 'E'};
    uint64_t value = bytes;
    for (std::size_t u = 0; static_cast<int>(text.size()) > width && u < sizeof kUnits; ++u) {
        value /= 1024;
        text = std::to_string(value) + kUnits[u];
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

THeapView::THeapView(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowAll;
    text_ = FormatMemory(AvailableMemory(), size.x);
    last_read_ms_ = MonotonicMs();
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
    const uint64_t now = MonotonicMs();
    if (now - last_read_ms_ < 1000) return;
    last_read_ms_ = now;
    std::string text = FormatMemory(AvailableMemory(), size.x);
    if (text != text_) {
        text_ = std::move(text);
        DrawView();
    }
}

}  // namespace mtw
