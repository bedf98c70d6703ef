#include "platform/ui/cluster.h"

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
    if (!(options & ofSelectable)) return;
    int n = ItemCount();
    if (n == 0) return;
    if (event.what == evMouseDown) {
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
        return;
    }
    if (event.what != evKeyDown) return;
    bool focused = state & sfFocused;
    auto step = [&](int from, int delta) {
        int s = from;
        for (int k = 0; k < n; ++k) {
            s = ((s + delta) % n + n) % n;
            if (ButtonState(s)) return s;
        }
        return from;
    };
    switch (event.keyDown.keyCode) {
        case kbUp:
            if (!focused) return;
            MoveSel(step(sel, -1));
            ClearEvent(event);
            return;
        case kbDown:
            if (!focused) return;
            MoveSel(step(sel, 1));
            ClearEvent(event);
            return;
        case kbRight: {
            if (!focused) return;
            int s = sel + size.y;
            if (s >= n) s = (sel + 1) % size.y;
            if (s >= n || !ButtonState(s)) s = step(sel, 1);
            MoveSel(s);
            ClearEvent(event);
            return;
        }
        case kbLeft: {
            if (!focused) return;
            int s = sel - size.y;
            if (s < 0) {
                int cols = (n + size.y - 1) / size.y;
                s = cols * size.y + s - 1;
                if (s >= n) s = n - 1;
                if (s < 0) s = 0;
            }
            if (!ButtonState(s)) s = step(sel, -1);
            MoveSel(s);
            ClearEvent(event);
            return;
        }
        default:
            break;
    }
    for (int i = 0; i < n; ++i) {
        char c = HotKey(strings[i]);
        if (c == 0) continue;
        bool alt = GetAltCode(c) != 0 && event.keyDown.keyCode == GetAltCode(c);
        bool plain = (focused || (owner && owner->phase == phPostProcess)) &&
                     UpCase(event.keyDown.CharCode()) == static_cast<uint8_t>(c);
        if (alt || plain) {
            if (ButtonState(i) && Focus()) {
                sel = i;
                MovedTo(sel);
                Press(sel);
                DrawView();
            }
            ClearEvent(event);
            return;
        }
    }
    if (focused && event.keyDown.CharCode() == ' ') {
        if (ButtonState(sel)) Press(sel);
        DrawView();
        ClearEvent(event);
    }
}

void TCluster::GetData(std::span<uint8_t> rec) {
    PutRecordWord(rec, 0, value);
}

void TCluster::SetData(std::span<const uint8_t> rec) {
    value = GetRecordWord(rec, 0);
    DrawView();
}

}  // namespace mtw
