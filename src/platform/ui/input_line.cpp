/*
 * Edits one line of bytes, with a cursor, a selection and a horizontal scroll offset. Column 0 and
 * the last column are kept for the arrows, so byte firstPos appears in column 1; drawing, mouse
 * positions and scrolling all rest on this. A key goes to MoveCursor, EditKey and TypeChar until
 * one takes it, after which HandleKeyDown settles the selection and the scroll offset. Mouse
 * presses run their own loops until release. GetData and SetData exchange the text with a
 * length-prefixed record.
 */
#include "platform/ui/input_line.h"

#include <algorithm>

namespace mtw {

namespace {
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;
}

TInputLine::TInputLine(const TRect& bounds, int max_len)
    : TView(bounds), maxLen(std::clamp(max_len, 0, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return firstPos > 0;
    // The 2 stands for the arrow columns. In a view 12 wide, 10 bytes from firstPos on fit (12 >
    // 12 is false), while 11 can scroll.
    if (delta > 0) return static_cast<int>(data.size()) - firstPos + 2 > size.x;
    return false;
}

void TInputLine::Draw() {
    uint8_t color = static_cast<uint8_t>((state & sfFocused) ? GetColor(2) : GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (firstPos < static_cast<int>(data.size()))
        b.MoveStr(1, std::string_view(data).substr(firstPos), color, size.x - 2);
    if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, static_cast<uint8_t>(GetColor(4)), 1);
    if (state & sfFocused) {
        if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, static_cast<uint8_t>(GetColor(4)), 1);
        // The selection is clipped to the visible text columns. Character 0 makes MoveChar change
        // the colour and leave the text.
        int l = std::max(0, selStart - firstPos);
        int r = std::min(size.x - 2, selEnd - firstPos);
        if (l < r) b.MoveChar(l + 1, 0, static_cast<uint8_t>(GetColor(3)), r - l);
    }
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SetState(uint16_t flags, bool enable) {
    TView::SetState(flags, enable);
    // Gaining selection selects the whole text and losing it clears the mark; so does a change of
    // sfActive while selected. The flags are compared whole, so sfCursorIns from EditKey passes
    // without touching the selection.
    if (flags == sfSelected || (flags == sfActive && (state & sfSelected))) SelectAll(enable);
    if (flags & sfFocused) DrawView();
}

void TInputLine::SelectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    curPos = selEnd;
    // Brings the end into view: 25 bytes in a view 12 wide give 15, with the cursor in column 11,
    // the last. With `enable` false both cursor and offset return to 0.
    firstPos = std::max(0, curPos - size.x + 2);
    DrawView();
}

void TInputLine::SetText(std::string_view text) {
    // The cut text becomes a string of its own before data is replaced, so `text` may even be a
    // view of data.
    data = std::string(text.substr(0, static_cast<std::size_t>(maxLen)));
    SelectAll(true);
}

int TInputLine::MousePos(const TEvent& event) const {
    TPoint p = MakeLocal(event.mouse.where);
    // Column 0 counts as column 1. With firstPos 3, column 5 is position 7; a click beyond the
    // text gives its end.
    int pos = std::max(p.x, 1) + firstPos - 1;
    return std::clamp(pos, 0, static_cast<int>(data.size()));
}

void TInputLine::DeleteSelection() {
    if (selStart < selEnd) {
        data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
        curPos = selStart;
    }
    // Leaves an empty selection at the cursor, even when nothing was selected.
    selStart = selEnd = curPos;
}

// Scrolls just enough to keep the cursor between column 1 and the last column: at position 14 in a
// view 12 wide, firstPos must be at least 4.
void TInputLine::AdjustFirst() {
    if (firstPos > curPos) firstPos = curPos;
    int i = curPos - size.x + 2;
    if (firstPos < i) firstPos = i;
    firstPos = std::max(0, firstPos);
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Tested after the base class has seen the event, so a click that selects the line there is
    // also handled here.
    if (!(state & sfSelected)) return;
    if (event.what == evMouseDown) {
        HandleMouseDown(event);
    } else if (event.what == evKeyDown) {
        HandleKeyDown(event);
    }
}

void TInputLine::HandleMouseDown(TEvent& event) {
    const TPoint p = MakeLocal(event.mouse.where);
    // The end columns act as arrows only while there is text to scroll to; otherwise a press there
    // starts a drag.
    if (p.x == 0 && CanScroll(-1)) {
        ScrollWhileHeld(event, -1);
    } else if (p.x == size.x - 1 && CanScroll(1)) {
        ScrollWhileHeld(event, 1);
    } else if (event.mouse.eventFlags & meDoubleClick) {
        SelectAll(true);
    } else {
        DragSelection(event);
    }
    ClearEvent(event);
}

// A press on an arrow at either end scrolls the text for as long as the
// button is held.
void TInputLine::ScrollWhileHeld(TEvent& event, int delta) {
    // The press itself scrolls one step before the first wait. Only firstPos moves, not the
    // cursor.
    do {
        if (CanScroll(delta)) {
            firstPos += delta;
            DrawView();
        }
    } while (MouseEvent(event, evMouseAuto));
}

// Dragging selects from where the button went down; held past either end,
// the text scrolls under the mouse.
void TInputLine::DragSelection(TEvent& event) {
    // A position in the text, not on the screen, so it holds while the text scrolls.
    const int anchor = MousePos(event);
    do {
        // Scrolls before the position is read again, so the selection grows with each repeat even
        // if the mouse rests.
        if (event.what == evMouseAuto) {
            const TPoint q = MakeLocal(event.mouse.where);
            if (q.x <= 0 && CanScroll(-1)) --firstPos;
            if (q.x >= size.x - 1 && CanScroll(1)) ++firstPos;
        }
        curPos = MousePos(event);
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
        DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::HandleKeyDown(TEvent& event) {
    const uint16_t key = event.keyDown.keyCode;
    const bool extend = (event.keyDown.controlKeyState & kbShift) &&
                        (key == kbLeft || key == kbRight || key == kbHome || key == kbEnd);
    // The anchor is the end of the selection away from the cursor. With 2 to 5 selected and the
    // cursor at 5 it is 2, so Shift+Left leaves 2 to 4. An empty selection may lie at 0 far from
    // the cursor, hence the next line. Both must run before the key moves curPos.
    int anchor = curPos == selStart ? selEnd : selStart;
    if (selStart == selEnd) anchor = curPos;
    // Enter, Esc, Tab, Ctrl and Alt keys carry no printable character and
    // are left to other views. A Polish letter made from Alt+letter arrives
    // as a character and is typed.
    if (!MoveCursor(key) && !EditKey(key) && !TypeChar(event.keyDown.CharCode())) return;
    if (extend) {
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
    } else {
        // Dropped only now, since EditKey and TypeChar need the selection to know what to delete.
        // This also resets the marks after Ctrl+Y has emptied the text.
        selStart = selEnd = 0;
    }
    AdjustFirst();
    DrawView();
    ClearEvent(event);
}

bool TInputLine::MoveCursor(uint16_t key) {
    const int len = static_cast<int>(data.size());
    switch (key) {
        case kbLeft:
            if (curPos > 0) --curPos;
            return true;
        case kbRight:
            if (curPos < len) ++curPos;
            return true;
        case kbHome:
            curPos = 0;
            return true;
        case kbEnd:
            curPos = len;
            return true;
        // Skips blanks, then the word before them: in "ab cd " from 6 to 3. Ctrl+Right skips the
        // word first, so from 0 it also lands on 3.
        case kbCtrlLeft:
            while (curPos > 0 && data[curPos - 1] == ' ') --curPos;
            while (curPos > 0 && data[curPos - 1] != ' ') --curPos;
            return true;
        case kbCtrlRight:
            while (curPos < len && data[curPos] != ' ') ++curPos;
            while (curPos < len && data[curPos] == ' ') ++curPos;
            return true;
        default:
            return false;
    }
}

bool TInputLine::EditKey(uint16_t key) {
    const int len = static_cast<int>(data.size());
    switch (key) {
        case kbBack:
            if (selStart < selEnd) {
                DeleteSelection();
            } else if (curPos > 0) {
                data.erase(static_cast<std::size_t>(--curPos), 1);
            }
            return true;
        case kbDel:
            if (selStart < selEnd) {
                DeleteSelection();
            } else if (curPos < len) {
                data.erase(static_cast<std::size_t>(curPos), 1);
            }
            return true;
        case kbIns:
            // While sfCursorIns is set, TypeChar overwrites.
            SetState(sfCursorIns, !(state & sfCursorIns));
            return true;
        case kbCtrlY:
            data.clear();
            curPos = 0;
            return true;
        default:
            return false;
    }
}

// Types `c` over the selection, or over the cursor's character in
// overwrite mode; false for a key that carries no printable character.
bool TInputLine::TypeChar(uint8_t c) {
    // The byte is unsigned, so letters from 0x80 up pass as printable.
    if (c < ' ') return false;
    // Deleting comes before the length test, so a full line still accepts a character that
    // replaces another. With nothing to replace, the character is dropped but the key counts as
    // taken.
    DeleteSelection();
    if ((state & sfCursorIns) && curPos < static_cast<int>(data.size()))
        data.erase(static_cast<std::size_t>(curPos), 1);
    if (static_cast<int>(data.size()) < maxLen) {
        data.insert(data.begin() + curPos, static_cast<char>(c));
        ++curPos;
    }
    return true;
}

void TInputLine::GetData(std::span<uint8_t> rec) {
    // Clears the whole record, so no old bytes remain after a shorter text: "abc" in 6 bytes
    // becomes 3, a, b, c, 0, 0.
    std::fill(rec.begin(), rec.end(), 0);
    if (rec.empty()) return;
    std::size_t n = std::min({data.size(), rec.size() - 1, static_cast<std::size_t>(maxLen)});
    rec[0] = static_cast<uint8_t>(n);
    std::copy_n(data.begin(), n, rec.begin() + 1);
}

void TInputLine::SetData(std::span<const uint8_t> rec) {
    if (rec.empty()) {
        data.clear();
    } else {
        // The length byte is not relied on alone: 200 in a record of 11 bytes reads 10 at most.
        std::size_t n = std::min(
            {static_cast<std::size_t>(rec[0]), rec.size() - 1, static_cast<std::size_t>(maxLen)});
        data.assign(rec.begin() + 1, rec.begin() + 1 + static_cast<std::ptrdiff_t>(n));
    }
    SelectAll(true);
}

bool TInputLine::Valid(uint16_t) {
    return true;
}

}  // namespace mtw
