#include "platform/ui/cluster.h"

#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/program.h"

namespace mtw {

namespace {
// Width of the icon in front of each item, with one blank after the text.
constexpr int kIconWidth = 5;
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), strings(std::move(items)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
}

bool TCluster::ButtonState(int item) const {
    if (item < 0 || item >= ItemCount()) return false;
    return item >= 32 || (enableMask >> item) & 1;
}

int TCluster::Column(int item) const {
    if (size.y <= 0 || item < size.y) return 0;
    int col = 0, width = 0;
    for (int i = 0; i <= item && i < ItemCount(); ++i) {
        if (i % size.y == 0 && i > 0) {
            col += width + 1;
            width = 0;
        }
        width = std::max(width, CStrLen(strings[i]) + kIconWidth);
    }
    return col;
}

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    int i = 0;
    while (p.x >= Column(i + size.y) && i + size.y < ItemCount()) i += size.y;
    int s = i + p.y;
    return s < ItemCount() ? s : -1;
}

uint16_t TCluster::GetHelpCtx() const {
    if (helpCtx == hcNoContext) return hcNoContext;
    return static_cast<uint16_t>(helpCtx + sel);
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
    uint16_t normal = GetColor(0x0301);
    uint16_t focused = GetColor(0x0402);
    uint16_t disabled = GetColor(0x0505);
    bool markers = TProgram::appPalette == apMonochrome;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', static_cast<uint8_t>(normal), size.x);
        for (int item = y; item < ItemCount(); item += size.y) {
            int col = Column(item);
            if (col >= size.x) break;
            uint16_t color = !ButtonState(item)                     ? disabled
                             : (item == sel && (state & sfFocused)) ? focused
                                                                    : normal;
            int next = item + size.y < ItemCount() ? Column(item + size.y) : size.x;
            b.MoveChar(col, ' ', static_cast<uint8_t>(color), std::min(next, size.x) - col);
            b.MoveStr(col, icon, static_cast<uint8_t>(color), size.x - col);
            if (Mark(item)) b.PutChar(col + 2, marker);
            b.MoveCStr(col + kIconWidth, strings[item], color, size.x - col - kIconWidth);
            if (markers && item == sel && (state & sfFocused)) b.PutChar(col, 0x10);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::SetState(uint16_t flags, bool enable) {
    TView::SetState(flags, enable);
    if (flags & sfFocused) DrawView();
}

void TCluster::MoveSel(int item) {
    sel = item;
    MovedTo(sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(options & ofSelectable) || ItemCount() == 0) return;
    if (event.what == evMouseDown) {
        HandleMouseDown(event);
    } else if (event.what == evKeyDown) {
        HandleKeyDown(event);
    }
}

// A press moves the focus to an item that can be chosen; the release on
// the same item presses it.
void TCluster::HandleMouseDown(TEvent& event) {
    int i = FindSel(MakeLocal(event.mouse.where));
    if (i >= 0 && ButtonState(i)) sel = i;
    DrawView();
    while (MouseEvent(event, evMouseMove)) {
    }
    i = FindSel(MakeLocal(event.mouse.where));
    if (i == sel && ButtonState(sel)) {
        Press(sel);
        DrawView();
    }
    ClearEvent(event);
}

void TCluster::HandleKeyDown(TEvent& event) {
    const bool focused = state & sfFocused;
    const uint16_t key = event.keyDown.keyCode;
    if (key == kbUp || key == kbDown || key == kbLeft || key == kbRight) {
        if (!focused) return;
        MoveSel(ArrowTarget(key));
        ClearEvent(event);
    } else if (!PressHotKey(event) && focused && event.keyDown.CharCode() == ' ') {
        if (ButtonState(sel)) Press(sel);
        DrawView();
        ClearEvent(event);
    }
}

// The next item from `from` in steps of `delta` that can be chosen,
// wrapping round; `from` when there is none.
int TCluster::Step(int from, int delta) const {
    const int n = ItemCount();
    int s = from;
    for (int k = 0; k < n; ++k) {
        s = ((s + delta) % n + n) % n;
        if (ButtonState(s)) return s;
    }
    return from;
}

// Up and Down go through the items in order; Right and Left go along the
// row to the next column, from the last column to the next row's first or
// from the first to the previous row's last.
int TCluster::ArrowTarget(uint16_t key) const {
    const int n = ItemCount();
    switch (key) {
        case kbUp:
            return Step(sel, -1);
        case kbDown:
            return Step(sel, 1);
        case kbRight: {
            int s = sel + size.y;
            if (s >= n) s = (sel + 1) % size.y;
            return s >= n || !ButtonState(s) ? Step(sel, 1) : s;
        }
        default: {
            int s = sel - size.y;
            if (s < 0) {
                const int cols = (n + size.y - 1) / size.y;
                s = std::clamp(cols * size.y + s - 1, 0, n - 1);
            }
            return ButtonState(s) ? s : Step(sel, -1);
        }
    }
}

// Alt with an item's letter from anywhere, or the bare letter in this
// cluster or after the focused view let it go: the item is focused and
// pressed. False when the key is no item's letter.
bool TCluster::PressHotKey(TEvent& event) {
    const bool plain_ok = (state & sfFocused) || (owner && owner->phase == phPostProcess);
    for (int i = 0; i < ItemCount(); ++i) {
        const char c = HotKey(strings[i]);
        if (c == 0) continue;
        const bool alt = GetAltCode(c) != 0 && event.keyDown.keyCode == GetAltCode(c);
        const bool plain = plain_ok && UpCase(event.keyDown.CharCode()) == static_cast<uint8_t>(c);
        if (!alt && !plain) continue;
        if (ButtonState(i) && Focus()) {
            sel = i;
            MovedTo(sel);
            Press(sel);
            DrawView();
        }
        ClearEvent(event);
        return true;
    }
    return false;
}

void TCluster::GetData(std::span<uint8_t> rec) {
    PutRecordWord(rec, 0, value);
}

void TCluster::SetData(std::span<const uint8_t> rec) {
    value = GetRecordWord(rec, 0);
    DrawView();
}

}  // namespace mtw
