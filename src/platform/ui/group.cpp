/*
 * Keeps a set of subviews, routes events to them, tracks which one is current and runs views
 * modally. Drawing, data and event routing go through order_, the Z-order from back to front,
 * while owned_ only decides lifetime; a view lent by ExecView is in the first but not the second.
 * Handlers may insert or remove views, so many loops walk a copy of order_. SetCurrent is where
 * selection and focus change hands, and ExecView brackets a modal Execute loop with saving and
 * restoring that state.
 */
#include "platform/ui/group.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/program.h"

namespace mtw {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Children go first, front to back, each told it has no owner any more
    // so that it does not try to leave a group that is being torn down.
    current = nullptr;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) (*it)->owner = nullptr;
    // Emptied before the children are destroyed, so that a lookup made meanwhile finds no pointer
    // to a dead view.
    order_.clear();
    while (!owned_.empty()) owned_.pop_back();
}

int TGroup::IndexOf(const TView* view) const {
    auto it = std::find(order_.begin(), order_.end(), view);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void TGroup::InsertView(std::unique_ptr<TView> view, TView* target, bool at_back) {
    if (!view) return;
    TView* raw = view.get();
    if (raw->owner) throw std::logic_error("view inserted into a second group");
    owned_.push_back(std::move(view));
    Attach(raw, target, at_back);
}

void TGroup::Attach(TView* raw, TView* target, bool at_back) {
    raw->owner = this;
    if (at_back) {
        order_.insert(order_.begin(), raw);
    } else if (target && Has(target)) {
        // One past the target means just in front of it: with A, B from back to front and target
        // A, the result is A, raw, B. A target that is not a subview counts as none.
        order_.insert(order_.begin() + IndexOf(target) + 1, raw);
    } else {
        order_.push_back(raw);
    }
    if (raw->options & ofCenterX) raw->origin.x = (size.x - raw->size.x) / 2;
    if (raw->options & ofCenterY) raw->origin.y = CenteredRow(raw->size.y);
    if ((raw->options & ofSelectable) && (raw->state & sfVisible) &&
        (!current || (raw->options & ofTopSelect))) {
        SetCurrent(raw, SelectMode::kNormal);
    }
    // Active and dragging states follow the owner.
    if (state & sfActive) raw->SetState(sfActive, true);
    if (raw->state & sfVisible) {
        if (raw->state & sfShadow) {
            DrawView();
        } else {
            raw->DrawView();
        }
    }
}

// Also returns nullptr for a lent view, which is taken out all the same but belongs to the caller
// of ExecView.
std::unique_ptr<TView> TGroup::Remove(TView* view) {
    int i = IndexOf(view);
    if (i < 0) return nullptr;
    bool visible = view->state & sfVisible;
    if (current == view) {
        // Lose the focus before going; ResetCurrent picks the next one.
        FocusView(view, false);
        view->SetState(sfSelected, false);
        current = nullptr;
    }
    order_.erase(order_.begin() + i);
    view->owner = nullptr;
    std::unique_ptr<TView> out;
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [view](const std::unique_ptr<TView>& p) { return p.get() == view; });
    if (it != owned_.end()) {
        out = std::move(*it);
        owned_.erase(it);
    }
    // Only now that the view has left order_, or it could be chosen again. ExecView clears
    // ofSelectable on a modal view, so removing that one skips this and the former current view is
    // restored instead.
    if (!current && (view->options & ofSelectable)) ResetCurrent();
    if (visible) DrawView();
    return out;
}

void TGroup::Destroy(TView* view) {
    std::unique_ptr<TView> p = Remove(view);
    if (!p) return;
    // Without a running application the view dies at once, when p goes out of scope.
    if (TProgram::application) {
        TProgram::application->DisposeLater(std::move(p));
    }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) const {
    for (TView* v : order_)
        if (pred(v)) return v;
    return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& fn) {
    std::vector<TView*> snapshot = order_;
    // The copy keeps the loop valid while fn changes the group; Has skips views that an earlier
    // call removed.
    for (TView* v : snapshot)
        if (Has(v)) fn(v);
}

void TGroup::PutInFrontOf(TView* view, TView* target) {
    int i = IndexOf(view);
    if (i < 0 || view == target) return;
    // Erase before looking up the target, whose index may shift. Moving A in front of C in A, B, C
    // leaves B, C; C is now at 1, so A goes in at 2.
    order_.erase(order_.begin() + i);
    if (target && Has(target)) {
        order_.insert(order_.begin() + IndexOf(target) + 1, view);
    } else if (target == nullptr) {
        order_.push_back(view);
    } else {
        // An unknown target: the view goes back to its old place.
        order_.insert(order_.begin() + i, view);
    }
    if (view->state & sfVisible) DrawView();
}

// ------------------------------------------------------------------ focus

void TGroup::FocusView(TView* view, bool enable) {
    // An unfocused group only records its current view; SetState passes the focus on when the
    // group gets it.
    if ((state & sfFocused) && view) view->SetState(sfFocused, enable);
}

// The old view loses focus before selection, and the new one is selected before it is focused.
// kEnter leaves the old view selected and kLeave does not select the new one again, so the two
// must be used as a pair, as ExecView does. Either view may be null.
void TGroup::SetCurrent(TView* view, SelectMode mode) {
    if (current == view) return;
    TView* old = current;
    FocusView(old, false);
    if (mode != SelectMode::kEnter && old) old->SetState(sfSelected, false);
    current = view;
    if (mode != SelectMode::kLeave && view) view->SetState(sfSelected, true);
    FocusView(view, true);
}

TView* TGroup::FindNext(bool forwards) const {
    if (order_.empty()) return nullptr;
    int n = static_cast<int>(order_.size());
    // Without a current view the start lies one step before the first candidate: from n - 1
    // forwards to 0, or from 0 backwards to n - 1.
    int start = current ? IndexOf(current) : (forwards ? n - 1 : 0);
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = forwards ? (i + 1) % n : (i - 1 + n) % n;
        TView* v = order_[i];
        if ((v->state & sfVisible) && !(v->state & sfDisabled) && (v->options & ofSelectable))
            return v == current ? nullptr : v;
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* v = FindNext(forwards)) v->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* v = FindNext(forwards);
    // Nowhere to go counts as success; false means that Focus was refused.
    return v ? v->Focus() : true;
}

void TGroup::ResetCurrent() {
    auto can_take = [](TView* p) {
        return (p->state & sfVisible) && (p->options & ofSelectable) && !(p->state & sfDisabled);
    };
    // A modal view keeps its place although ExecView has made it unselectable, which the next test
    // would reject.
    if (current && Has(current) && (current->state & sfModal)) return;
    if (current && Has(current) && can_take(current)) return;
    SetCurrent(FirstThat(can_take), SelectMode::kNormal);
}

// ------------------------------------------------------------- modal runs

uint16_t TGroup::ExecView(TView* view) {
    if (!view) return cmCancel;
    uint16_t saveOptions = view->options;
    TGroup* saveOwner = view->owner;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = current;
    // Saved so that commands enabled or disabled during the modal run do not outlast it.
    TCommandSet saveCommands = GetCommands();
    bool lent = false;
    TheTopView = view;
    // What was current stays selected underneath, but shows as inactive
    // while the modal view runs.
    bool deactivated = saveCurrent && saveCurrent != view && (saveCurrent->state & sfActive);
    if (deactivated) saveCurrent->SetState(sfActive, false);
    // Keeps Attach from selecting the view a second time and Remove from choosing a successor.
    view->options &= static_cast<uint16_t>(~ofSelectable);
    view->SetState(sfModal, true);
    SetCurrent(view, SelectMode::kEnter);
    if (!saveOwner) {
        Attach(view, nullptr, false);
        lent = true;
    }
    uint16_t result = cmCancel;
    // Runs on both the normal and the exceptional way out. A lent view is removed first, while its
    // ofSelectable is still clear, and its options come back only afterwards. The former current
    // view may have been destroyed during the run, hence the Has checks before it is touched.
    auto restore = [&] {
        if (lent) Remove(view);
        if (Has(saveCurrent) || !saveCurrent) SetCurrent(saveCurrent, SelectMode::kLeave);
        if (deactivated && Has(saveCurrent) && (saveCurrent->state & sfSelected))
            saveCurrent->SetState(sfActive, true);
        view->SetState(sfModal, false);
        view->options = saveOptions;
        TheTopView = saveTopView;
        SetCommands(saveCommands);
    };
    try {
        result = view->Execute();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

// The inner loop handles events until something sets endState. If Valid then refuses that command,
// endState is cleared and the loop goes on, so a dialog stays open until its subviews agree.
uint16_t TGroup::Execute() {
    do {
        endState = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
            if (event.what != evNothing) EventError(event);
        } while (endState == 0);
    } while (!Valid(endState));
    return endState;
}

void TGroup::EndModal(uint16_t command) {
    if (state & sfModal) {
        endState = command;
    } else {
        TView::EndModal(command);
    }
}

void TGroup::EventError(TEvent& event) {
    // An unhandled event climbs from owner to owner; a group without one drops it here.
    if (owner) owner->EventError(event);
}

// ------------------------------------------------------------------ TView

void TGroup::Draw() {
    // Back to front, so that views in front paint over those behind.
    for (TView* v : std::vector<TView*>(order_)) v->DrawView();
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Measured against the old size, so before SetBounds. Going from 20 x 10 to 24 x 10 gives {4,
    // 0}, from which each subview works out its new bounds; a pure move gives {0, 0} and leaves
    // them alone.
    TPoint delta = (bounds.b - bounds.a) - size;
    if (delta == TPoint{0, 0}) {
        SetBounds(bounds);
        DrawView();
        return;
    }
    SetBounds(bounds);
    for (TView* v : std::vector<TView*>(order_)) {
        TRect r;
        v->CalcBounds(r, delta);
        v->ChangeBounds(r);
    }
    DrawView();
}

void TGroup::DispatchTo(TView* view, TEvent& event) {
    // Callers pass entries of a snapshot, so a view removed meanwhile must be caught before it is
    // dereferenced.
    if (!view || !Has(view)) return;
    // Disabled views still receive broadcasts.
    if ((view->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
    switch (phase) {
        case phPreProcess:
            if (!(view->options & ofPreProcess)) return;
            break;
        case phPostProcess:
            if (!(view->options & ofPostProcess)) return;
            break;
        default:
            break;
    }
    if (event.what & view->eventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    // Keys and commands pass three times: to ofPreProcess views, to the current view, then to
    // ofPostProcess views, until one clears the event. A view with several of these roles can see
    // the same event more than once.
    if (event.what & (evKeyboard | evCommand)) {
        std::vector<TView*> snapshot = order_;
        phase = phPreProcess;
        for (TView* v : snapshot) {
            if (event.what == evNothing) break;
            DispatchTo(v, event);
        }
        phase = phFocused;
        if (event.what != evNothing) DispatchTo(current, event);
        phase = phPostProcess;
        for (TView* v : snapshot) {
            if (event.what == evNothing) break;
            DispatchTo(v, event);
        }
        phase = phFocused;
    } else if (event.what & evMouse) {
        phase = phFocused;
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            if ((*it)->ContainsMouse(event)) {
                DispatchTo(*it, event);
                // Only the frontmost view under the mouse is asked, even if it ignores the event.
                // Stopping here also means the iterator is not used after a handler may have
                // changed order_.
                break;
            }
        }
    } else {
        phase = phFocused;
        std::vector<TView*> snapshot = order_;
        for (TView* v : snapshot) {
            if (event.what == evNothing) break;
            DispatchTo(v, event);
        }
    }
}

void TGroup::SetState(uint16_t flags, bool enable) {
    TView::SetState(flags, enable);
    if (flags & (sfActive | sfDragging)) {
        for (TView* v : std::vector<TView*>(order_))
            v->SetState(flags & (sfActive | sfDragging), enable);
    }
    // Focus goes to the current view alone, unlike the active and dragging states.
    if ((flags & sfFocused) && current) current->SetState(sfFocused, enable);
}

bool TGroup::Valid(uint16_t command) {
    // Releasing the focus concerns just the current view, and only if it asks for validation.
    // Other commands need the consent of every subview, and the first refusal ends the search.
    if (command == cmReleasedFocus) {
        if (current && (current->options & ofValidate)) return current->Valid(command);
        return true;
    }
    for (TView* v : std::vector<TView*>(order_))
        if (Has(v) && !v->Valid(command)) return false;
    return true;
}

std::size_t TGroup::DataSize() const {
    std::size_t n = 0;
    for (TView* v : order_) n += v->DataSize();
    return n;
}

void TGroup::GetData(std::span<uint8_t> rec) {
    std::size_t off = 0;
    // Fields lie end to end in Z-order: sizes 256, 0 and 2 start at 0, 256 and 256. Reordering
    // subviews therefore changes the record's layout. Surplus bytes in rec are left untouched.
    for (TView* v : order_) {
        std::size_t n = v->DataSize();
        if (off + n > rec.size())
            throw std::length_error("data record shorter than the group's data");
        v->GetData(rec.subspan(off, n));
        off += n;
    }
}

void TGroup::SetData(std::span<const uint8_t> rec) {
    std::size_t off = 0;
    // Must walk in the same order as GetData, so that each subview reads back the bytes it wrote.
    for (TView* v : order_) {
        std::size_t n = v->DataSize();
        if (off + n > rec.size())
            throw std::length_error("data record shorter than the group's data");
        v->SetData(rec.subspan(off, n));
        off += n;
    }
}

uint16_t TGroup::GetHelpCtx() const {
    uint16_t h = current ? current->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
    // The innermost current view with a context wins; the group's own is the fallback.
    return h == hcNoContext ? TView::GetHelpCtx() : h;
}

}  // namespace mtw
