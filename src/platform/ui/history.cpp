/*
 * Offers earlier texts of an input line in a modal list. THistory records the line's text when the
 * line loses focus, on cmRecordHistory and before opening the list. Open then runs a
 * THistoryWindow, whose viewer ends the modal state with cmOK or cmCancel, and on cmOK copies the
 * focused entry into the line. The views share just the history number and read the texts from the
 * history store by index.
 */
#include "platform/ui/history.h"

#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/histlist.h"
#include "platform/ui/input_line.h"
#include "platform/ui/scroll_bar.h"

namespace mtw {
namespace {

// The button's arrow, then the half blocks at its sides.
const TPalette kHistoryPalette{22, 23};
// The list window inside a dialog: frame in the input line's colours,
// scroll bar as the dialog's history bar, entries as the input line.
const TPalette kHistoryWindowPalette{19, 19, 21, 24, 25, 19, 20, 19};
// Indexes into the window palette above: 6 leads to the dialog's entry 19 and 7 to 20, the input
// line's text and selection colours.
const TPalette kHistoryViewerPalette{6, 6, 7, 6, 6};

}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* h_scroll, TScrollBar* v_scroll,
                               uint8_t history_id)
    : TListViewer(bounds, 1, h_scroll, v_scroll), history_id_(history_id) {
    // Sets `range`, which the loop and the first focus below depend on. An empty list focuses
    // nothing.
    SetRange(static_cast<int>(HistoryCount(history_id_)));
    int widest = 0;
    for (int i = 0; i < range; ++i)
        widest = std::max(widest, static_cast<int>(HistoryStr(history_id_, i).size()));
    SetColumns(1, widest);
    if (range > 0) FocusItem(0);
}

TPalette THistoryViewer::GetPalette() const {
    return kHistoryViewerPalette;
}

std::string THistoryViewer::GetText(int item, int max_len) {
    return HistoryStr(history_id_, static_cast<std::size_t>(item))
        .substr(0, static_cast<std::size_t>(max_len));
}

void THistoryViewer::HandleEvent(TEvent& event) {
    // Taken before TListViewer sees them. The result only tells that a choice was made; the text
    // is fetched later through GetSelection.
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
        return;
    }
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t history_id)
    : TWindow(bounds, "", wnNoNumber), history_id_(history_id) {
    flags = wfClose;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    viewer = Insert(std::make_unique<THistoryViewer>(
        r, StandardScrollBar(sbHorizontal | sbHandleKeyboard),
        StandardScrollBar(sbVertical | sbHandleKeyboard), history_id_));
}

TPalette THistoryWindow::GetPalette() const {
    return kHistoryWindowPalette;
}

// Looks the focused index up in the live list, so that list must not change between the choice and
// this call. Empty if there are no entries.
std::string THistoryWindow::GetSelection() const {
    return viewer && viewer->range > 0
               ? HistoryStr(history_id_, static_cast<std::size_t>(viewer->focused))
               : std::string();
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // A click outside the list closes it, as Esc does.
    if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

THistory::THistory(const TRect& bounds, TInputLine* link_line, uint8_t id)
    : TView(bounds), history_id(id), link(link_line) {
    // Post-processing lets the button see a Down key that the focused input line left unhandled.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const {
    return kHistoryPalette;
}

void THistory::Draw() {
    TDrawBuffer b;
    // The tildes switch between the two colours: the half blocks take colour 2 from the low byte,
    // the arrow colour 1 from the high byte.
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void THistory::Open() {
    if (!link || !owner) return;
    if (!link->GetState(sfFocused) && !link->Focus()) return;
    // Puts the line's present text at the front, so it is the entry focused when the list opens.
    // It stays recorded even after Esc.
    HistoryAdd(history_id, link->data);
    // The frame surrounds the line and the list covers it. A line at (10, 5)-(30, 6) gives (9,
    // 4)-(31, 12) if the owner has room: 8 rows, 6 of them inside the frame.
    TRect r = link->GetBounds();
    r.a.x -= 1;
    r.b.x += 1;
    r.b.y += 7;
    r.a.y -= 1;
    TRect limits = owner->GetExtent();
    limits.Grow(-1, -1);
    r.Intersect(limits);
    r.b.y -= 1;
    // Too little room is left for a frame with a usable list, so nothing opens.
    if (r.Height() < 3 || r.Width() < 8) return;
    THistoryWindow window(r, history_id);
    if (owner->ExecView(&window) == cmOK) {
        link->SetText(window.GetSelection());
        link->SelectAll(true);
        link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown || (event.what == evKeyDown && event.keyDown.keyCode == kbDown &&
                                      link && link->GetState(sfFocused))) {
        // Cleared first, because Open runs a modal loop before it returns.
        ClearEvent(event);
        Open();
    } else if (event.what == evBroadcast && link &&
               ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
                event.message.command == cmRecordHistory)) {
        // A released focus counts only for the linked line, but cmRecordHistory makes each history
        // button record its own.
        HistoryAdd(history_id, link->data);
    }
}

}  // namespace mtw
