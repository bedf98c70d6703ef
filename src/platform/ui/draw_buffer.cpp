/*
 * Fills a row of cells that grows on demand. Writing past the end enlarges the row, while a
 * negative start column writes nothing.
 */
#include "platform/ui/draw_buffer.h"

#include <algorithm>

namespace mtw {

void TDrawBuffer::Reserve(int x) {
    // Callers pass one past their last column. With 256 cells, Reserve(256) already grows to 512.
    // Growing can move the cells, so a pointer from Data() must be fetched again after writing.
    if (x >= Size()) cells_.resize(static_cast<std::size_t>(x) + kInitial);
}

void TDrawBuffer::MoveChar(int x, uint8_t c, uint8_t attr, int count) {
    if (x < 0 || count <= 0) return;
    Reserve(x + count);
    for (int i = 0; i < count; ++i) {
        if (c) cells_[x + i].ch = c;
        if (attr) cells_[x + i].attr = attr;
    }
}

int TDrawBuffer::MoveStr(int x, std::string_view s, uint8_t attr, int max_width) {
    if (x < 0) return 0;
    int n = std::min(static_cast<int>(s.size()), std::max(0, max_width));
    Reserve(x + n);
    for (int i = 0; i < n; ++i) {
        cells_[x + i].ch = static_cast<uint8_t>(s[i]);
        if (attr) cells_[x + i].attr = attr;
    }
    return n;
}

int TDrawBuffer::MoveCStr(int x, std::string_view s, uint16_t attrs, int max_width) {
    if (x < 0) return 0;
    bool hot = false;
    int n = 0;
    for (char c : s) {
        // A mark toggles the attribute and takes no column: "~F~ile" with 0x7170 puts F in 0x71,
        // "ile" in 0x70, and returns 4.
        if (c == '~') {
            hot = !hot;
            continue;
        }
        if (n >= max_width) break;
        Reserve(x + n + 1);
        cells_[x + n].ch = static_cast<uint8_t>(c);
        uint8_t a = hot ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs & 0xFF);
        if (a) cells_[x + n].attr = a;
        ++n;
    }
    return n;
}

void TDrawBuffer::PutChar(int x, uint8_t c) {
    if (x < 0) return;
    Reserve(x + 1);
    cells_[x].ch = c;
}

// Zero is stored here, not taken as "keep".
void TDrawBuffer::PutAttribute(int x, uint8_t attr) {
    if (x < 0) return;
    Reserve(x + 1);
    cells_[x].attr = attr;
}

}  // namespace mtw
