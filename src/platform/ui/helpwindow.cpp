/*
 * Shows one help topic as scrolling text whose cross references can be selected and followed. The
 * viewer keeps the current topic, the scroll offset and the index of the selected reference, and
 * SwitchToTopic sets all three. Scrolling keys, the wheel and bar broadcasts end in ScrollTo,
 * which clamps the offset, hands it to the bars and redraws. Draw turns text positions into view
 * positions by this offset and RefAt turns them back, so the two must change together. The window
 * adds the frame, the bars and the closing.
 */
#include "platform/ui/helpwindow.h"

#include <algorithm>

#include "platform/ui/displayfilter.h"
#include "platform/ui/group.h"
#include "platform/ui/scroll_bar.h"

namespace mtw {
namespace {

// The application palette's standard entries end at 63.
const TPalette kHelpWindowPalette{64, 65, 66, 67, 68, 69, 70, 71};
// Indexes into the window's palette, not the application's. The viewer's colour 2 goes to window
// entry 7, from there to application entry 70, which is 0x3E once CHelpColor is appended after
// entry 63.
const TPalette kHelpViewerPalette{6, 7, 8};

}  // namespace

const TPalette CHelpColor{0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
const TPalette CHelpBlackWhite{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
const TPalette CHelpMonochrome{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};

// Either bar and `file` may be null. topic_ starts at the missing topic and is given a new address
// by each SwitchToTopic, so the other methods use it without a null test.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* h_scroll, TScrollBar* v_scroll,
                         const THelpFile* file, uint16_t context)
    : TView(bounds),
      file_(file),
      topic_(&MissingHelpTopic()),
      h_scroll_(h_scroll),
      v_scroll_(v_scroll) {
    options |= ofSelectable;
    // The wheel scrolls the text under the mouse, as in the lists.
    eventMask |= evBroadcast | evMouseWheel;
    growMode = gfGrowHiX | gfGrowHiY;
    SwitchToTopic(context);
}

TPalette THelpViewer::GetPalette() const {
    return kHelpViewerPalette;
}

// topic_ points at what the file returns, so the file must stay alive as long as the viewer.
// DrawView is called even after MakeSelectedVisible, because ScrollTo draws nothing when the
// offset stays the same.
void THelpViewer::SwitchToTopic(uint16_t context) {
    topic_ = file_ ? &file_->GetTopic(context) : &MissingHelpTopic();
    delta_ = {0, 0};
    selected_ = topic_->refs.empty() ? -1 : 0;
    UpdateBars();
    MakeSelectedVisible();
    DrawView();
}

// Counts bytes, which are columns because Mazovia has one byte per character; 0 for a topic
// without lines.
int THelpViewer::Widest() const {
    int w = 0;
    for (const std::string& line : topic_->lines) w = std::max(w, static_cast<int>(line.size()));
    return w;
}

// The ranges must match the limits in ScrollTo. With 30 lines in a view 66 wide and 17 high the
// vertical range is 0 to 13 and the page 16. A widest line of 80 gives 0 to 15 across: the extra 1
// leaves a blank column after the text. The page step stays at least 1 in a tiny view.
void THelpViewer::UpdateBars() {
    const int lines = static_cast<int>(topic_->lines.size());
    if (v_scroll_)
        v_scroll_->SetParams(delta_.y, 0, std::max(lines - size.y, 0), std::max(size.y - 1, 1), 1);
    if (h_scroll_)
        h_scroll_->SetParams(delta_.x, 0, std::max(Widest() - size.x + 1, 0),
                             std::max(size.x - 1, 1), 1);
}

// Takes any offset, so callers may aim past either end.
void THelpViewer::ScrollTo(int x, int y) {
    const int max_y = std::max(static_cast<int>(topic_->lines.size()) - size.y, 0);
    const int max_x = std::max(Widest() - size.x + 1, 0);
    const TPoint d{std::clamp(x, 0, max_x), std::clamp(y, 0, max_y)};
    // A bar broadcast that reports the offset already in place ends here, without another round of
    // bar updates and drawing.
    if (d == delta_) return;
    delta_ = d;
    UpdateBars();
    DrawView();
}

void THelpViewer::MakeSelectedVisible() {
    if (selected_ < 0) return;
    const THelpCrossRef& r = topic_->refs[static_cast<std::size_t>(selected_)];
    int x = delta_.x, y = delta_.y;
    if (r.line < y) y = r.line;
    if (r.line >= y + size.y) y = r.line - size.y + 1;
    if (r.column < x) x = r.column;
    if (r.column + r.length > x + size.x) x = r.column + r.length - size.x;
    ScrollTo(x, y);
}

void THelpViewer::Draw() {
    const uint16_t normal = GetColor(1);
    const uint8_t text_color = static_cast<uint8_t>(normal & 0xFF);
    const uint8_t ref_color = static_cast<uint8_t>(GetColor(2) & 0xFF);
    const uint8_t selected_color = static_cast<uint8_t>(GetColor(3) & 0xFF);
    // Without focus or selection the current reference is drawn like the others, though selected_
    // keeps it.
    const bool focused = GetState(sfFocused) || GetState(sfSelected);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', text_color, size.x);
        const int line = delta_.y + y;
        if (line < static_cast<int>(topic_->lines.size())) {
            // The whole line is converted before it is cut at the offset. The references' columns
            // are then applied to the converted text, so the conversion must keep one byte per
            // column.
            const std::string shown = ForDisplay(topic_->lines[static_cast<std::size_t>(line)]);
            if (delta_.x < static_cast<int>(shown.size()))
                b.MoveStr(0, std::string_view(shown).substr(static_cast<std::size_t>(delta_.x)),
                          text_color, size.x);
            for (std::size_t i = 0; i < topic_->refs.size(); ++i) {
                const THelpCrossRef& r = topic_->refs[i];
                if (r.line != line) continue;
                const uint8_t c =
                    (static_cast<int>(i) == selected_ && focused) ? selected_color : ref_color;
                for (int k = 0; k < r.length; ++k) {
                    // Clips a reference that is partly scrolled out: column 10, length 5 at offset
                    // 12 gives x from -2 to 2, of which 0 to 2 are coloured.
                    const int x = r.column + k - delta_.x;
                    if (x >= 0 && x < size.x) b.PutAttribute(x, c);
                }
            }
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

int THelpViewer::RefAt(TPoint local) const {
    const int line = local.y + delta_.y;
    const int col = local.x + delta_.x;
    for (std::size_t i = 0; i < topic_->refs.size(); ++i) {
        const THelpCrossRef& r = topic_->refs[i];
        if (r.line == line && col >= r.column && col < r.column + r.length)
            return static_cast<int>(i);
    }
    return -1;
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evKeyDown:
            // References get the key first. A key that neither handler takes stays uncleared for
            // the window.
            if (HandleRefKey(event.keyDown.keyCode) || ScrollKey(event.keyDown.keyCode))
                ClearEvent(event);
            break;
        case evMouseDown:
            HandleMouseDown(event);
            break;
        case evMouseWheel:
            ScrollTo(delta_.x, delta_.y + 3 * event.mouse.wheel);
            ClearEvent(event);
            break;
        case evBroadcast:
            HandleBroadcast(event);
            break;
        default:
            break;
    }
}

// Tab and Shift+Tab move between the cross references, wrapping round;
// Enter follows the selected one. False for any other key, and for Enter
// with nothing to follow: the window may want it.
bool THelpViewer::HandleRefKey(uint16_t key) {
    const int refs = static_cast<int>(topic_->refs.size());
    if (key == kbTab || key == kbShiftTab) {
        if (refs > 0) {
            const int step = key == kbTab ? 1 : -1;
            // Adding refs keeps the dividend from going negative: of 3 references, Shift+Tab from
            // 0 gives (0 - 1 + 3) % 3 = 2, and Tab from 2 gives 6 % 3 = 0.
            selected_ = ((selected_ < 0 ? (step > 0 ? -1 : 0) : selected_) + step + refs) % refs;
            MakeSelectedVisible();
            DrawView();
        }
        // Tab counts as taken even in a topic without references.
        return true;
    }
    if (key != kbEnter || selected_ < 0) return false;
    // The target is passed by value, so it survives the change of topic_ inside the call.
    SwitchToTopic(topic_->refs[static_cast<std::size_t>(selected_)].target);
    return true;
}

// The arrows by a line or a column, a page, to either end of the lines,
// to either end of the topic.
bool THelpViewer::ScrollKey(uint16_t key) {
    // A page is one row less than the view, so one line stays in sight as a guide.
    const int x = delta_.x, y = delta_.y, page = size.y - 1;
    const struct {
        uint16_t key;
        TPoint to;
    } moves[] = {
        {kbUp, {x, y - 1}},      {kbDown, {x, y + 1}},
        {kbLeft, {x - 1, y}},    {kbRight, {x + 1, y}},
        {kbPgUp, {x, y - page}}, {kbPgDn, {x, y + page}},
        {kbHome, {0, y}},        {kbEnd, {Widest(), y}},
        {kbCtrlPgUp, {0, 0}},    {kbCtrlPgDn, {0, static_cast<int>(topic_->lines.size())}},
    };
    // The targets may lie outside the text, as End aims at Widest() and Ctrl+PgDn at the line
    // count; ScrollTo brings them back to the limits.
    for (const auto& m : moves) {
        if (m.key != key) continue;
        ScrollTo(m.to.x, m.to.y);
        return true;
    }
    return false;
}

// A click on a cross reference selects it; a double click follows it.
void THelpViewer::HandleMouseDown(TEvent& event) {
    const int at = RefAt(MakeLocal(event.mouse.where));
    if (at >= 0) {
        selected_ = at;
        DrawView();
        if (event.mouse.eventFlags & meDoubleClick)
            SwitchToTopic(topic_->refs[static_cast<std::size_t>(at)].target);
    }
    ClearEvent(event);
}

// The text follows its scroll bars.
void THelpViewer::HandleBroadcast(const TEvent& event) {
    if (event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == h_scroll_ || event.message.infoPtr == v_scroll_)) {
        // An axis without a bar keeps its present offset.
        ScrollTo(h_scroll_ ? h_scroll_->value : delta_.x, v_scroll_ ? v_scroll_->value : delta_.y);
    }
}

// The bar ranges depend on the size, so the base class must set it first.
void THelpViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    UpdateBars();
}

void THelpViewer::SetState(uint16_t flags, bool enable) {
    TView::SetState(flags, enable);
    // Draw picks the selected reference's colour by these flags, so a change of them needs a
    // redraw.
    if (flags & (sfFocused | sfSelected | sfActive)) DrawView();
}

THelpWindow::THelpWindow(const THelpFile* file, uint16_t context, std::string_view title)
    : TWindow(TRect(0, 0, 70, 19), title, wnNoNumber) {
    options |= ofCentered;
    TRect r = GetExtent();
    r.Grow(-2, -1);
    // The inset leaves the viewer 66 by 17. The bars are made without sbHandleKeyboard, since
    // ScrollKey handles the keys itself.
    viewer = Insert(std::make_unique<THelpViewer>(r, StandardScrollBar(sbHorizontal),
                                                  StandardScrollBar(sbVertical), file, context));
    viewer->Select();
}

TPalette THelpWindow::GetPalette() const {
    return kHelpWindowPalette;
}

void THelpWindow::HandleEvent(TEvent& event) {
    const bool esc = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
    // Esc closes the window in either mode, but cmCancel is taken here only while modal; otherwise
    // it goes on to TWindow.
    if (esc ||
        (event.what == evCommand && event.message.command == cmCancel && GetState(sfModal))) {
        // Cleared before the window ends, and no member is touched after Close.
        ClearEvent(event);
        if (GetState(sfModal))
            EndModal(cmCancel);
        else
            Close();
        return;
    }
    TWindow::HandleEvent(event);
}

}  // namespace mtw
