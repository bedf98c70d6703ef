/*
 * Gives a rectangle in a tree of groups its geometry, drawing, colours, focus, events and
 * commands. A view stores only its origin and size in its owner's coordinates, so most operations
 * climb the owner chain: positions add up origins, colours pass through each palette, and events
 * are asked of the root. Drawing ends in WriteRow, which cuts a row down by every owner's edges
 * and the siblings in front before touching the root's grid, so Draw never has to know what covers
 * it. Moves go through Locate, which repaints the owner as well as the view. The enabled commands
 * and the top view are shared by all views.
 */
#include "platform/ui/view.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "platform/ui/group.h"
#include "platform/ui/program.h"

namespace mtw {

TView* TView::TheTopView = nullptr;
// Raised by the command functions below when the set really changes, and not lowered here. The
// program's idle pass is where a change gets broadcast.
bool TView::commandSetChanged = false;

TCommandSet& TView::CurCommands() {
    // The window commands come alive when a window is selected.
    static TCommandSet set = [] {
        // Built on first use, so views constructed during static initialisation already find a
        // complete set.
        TCommandSet s = TCommandSet::All();
        for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
        return s;
    }();
    return set;
}

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::~TView() {
    // A view the caller owns may still be lent to a group (ExecView).
    if (owner) owner->Remove(this).release();
    // Otherwise TopView would go on handing out a destroyed view.
    if (TheTopView == this) TheTopView = nullptr;
}

// ---------------------------------------------------------------- geometry

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

TRect TView::GetClipRect() const {
    // The own bounds and the owner's clip are both in the owner's coordinates, so they can be
    // intersected before the move to local ones. A view at (5,2)-(25,7) in a fully visible 20x10
    // owner gets (5,2)-(20,7), then (0,0)-(15,5).
    TRect clip = GetBounds();
    if (owner) clip.Intersect(owner->GetClipRect());
    clip.Move(-origin.x, -origin.y);
    return clip;
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (owner) {
        max = owner->size;
    } else {
        // Without an owner nothing limits the size.
        max = {INT_MAX, INT_MAX};
    }
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    // The owner must already have its new size when this runs: `delta` is how much it grew, and s
    // - d below is its old size.
    bounds = GetBounds();
    int s = owner ? owner->size.x : 0;
    int d = delta.x;
    auto grow = [&](int& i) {
        if (growMode & gfGrowRel) {
            // Scales the edge by new size over old, rounded to nearest. When the owner goes from
            // 80 to 100 columns (d = 20), an edge at 30 becomes (3000 + 40) / 80 = 38. An old size
            // of zero would divide by zero, so the edge then stays.
            if (s != d) i = (i * s + ((s - d) >> 1)) / (s - d);
        } else {
            i += d;
        }
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x);
    s = owner ? owner->size.y : 0;
    d = delta.y;
    if (growMode & gfGrowLoY) grow(bounds.a.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y);
    TPoint min, max;
    SizeLimits(min, max);
    // The limits are applied by moving the far edge, so the top-left corner holds. std::clamp
    // needs its low bound not above its high one, hence the inner max: when the two conflict, the
    // minimum wins.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    // A centred view stays centred in its owner's new size, as it was put.
    if (owner && (options & ofCenterX))
        bounds.Move((owner->size.x - (bounds.b.x - bounds.a.x)) / 2 - bounds.a.x, 0);
    // The row is left to the owner, which may centre by another rule than plain halving, as the
    // program does.
    if (owner && (options & ofCenterY))
        bounds.Move(0, owner->CenteredRow(bounds.b.y - bounds.a.y) - bounds.a.y);
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
    // Compared after the limits are applied, so a request that they cancel out causes no redraw.
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    // ChangeBounds draws the view alone; the owner must repaint the cells that the view has just
    // left.
    if (owner && (state & sfVisible)) owner->DrawView();
}

TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v; v = v->owner) local += v->origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v; v = v->owner) global -= v->origin;
    return global;
}

bool TView::MouseInView(TPoint global) const {
    return GetExtent().Contains(MakeLocal(global));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return (state & sfVisible) && MouseInView(event.mouse.where);
}

void TView::MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                     uint8_t mode) {
    // The size is settled first because the position limits below depend on it.
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    // At least one column stays within the limits: with limits 0 to 80 and a width of 20, p.x may
    // run from -19 to 79. The dmLimit flags tighten this to 0 at the left and 60 at the right. The
    // high limits come last, so a view wider than the limits keeps its right edge inside and
    // sticks out at the left.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    Locate(TRect(p, p + s));
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    // While this flag is set, GetHelpCtx reports the dragging context. The call returns only when
    // the drag is over.
    SetState(sfDragging, true);
    const DragLimits d{mode, limits, minSize, maxSize};
    if (event.what == evMouseDown) {
        DragWithMouse(event, d);
    } else {
        DragWithKeys(event, d);
    }
    SetState(sfDragging, false);
}

// The view follows the mouse until the button is released: moved by its
// grip, or grown by its bottom-right corner.
void TView::DragWithMouse(TEvent& event, const DragLimits& d) {
    const bool move = d.mode & dmDragMove;
    // The distance from the mouse to the origin (or to the size, when growing) is kept for the
    // whole drag. With the origin at 10 and the press at 13 it is -3, so a mouse at 20 puts the
    // origin at 17. Being a difference, it also absorbs the gap between screen and owner
    // coordinates.
    const TPoint offset = (move ? origin : size) - event.mouse.where;
    do {
        const TPoint at = event.mouse.where + offset;
        MoveGrow(move ? at : origin, move ? size : at, d.limits, d.minSize, d.maxSize, d.mode);
    } while (MouseEvent(event, evMouseMove));
}

// Keys until Enter keeps the place or Esc goes back to where it was.
void TView::DragWithKeys(TEvent& event, const DragLimits& d) {
    // Each key takes effect at once, so going back on Esc needs the bounds from before the first
    // one.
    const TRect saved = GetBounds();
    do {
        KeyEvent(event);
        TPoint p = origin, s = size;
        DragKey(event.keyDown, d, p, s);
        MoveGrow(p, s, d.limits, d.minSize, d.maxSize, d.mode);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    if (event.keyDown.keyCode == kbEsc) Locate(saved);
}

// Arrows move (with Shift, grow) by one cell, Ctrl+Left and Ctrl+Right by
// eight columns; Home, End, PgUp and PgDn go to an edge of the limits.
void TView::DragKey(const KeyDownEvent& key, const DragLimits& d, TPoint& p, TPoint& s) {
    // Ctrl+Left and Ctrl+Right have codes of their own and carry the Ctrl
    // bit too: the code alone says "eight columns".
    constexpr int kCtrlStep = 8;
    const struct {
        uint16_t key;
        TPoint by;
    } steps[] = {{kbLeft, {-1, 0}},
                 {kbRight, {1, 0}},
                 {kbUp, {0, -1}},
                 {kbDown, {0, 1}},
                 {kbCtrlLeft, {-kCtrlStep, 0}},
                 {kbCtrlRight, {kCtrlStep, 0}}};
    // Shift without permission to grow leaves the arrows moving the view.
    const bool grow = (d.mode & dmDragGrow) && (key.controlKeyState & kbShift) != 0;
    for (const auto& step : steps) {
        if (step.key != key.keyCode) continue;
        if (grow) {
            s = s + step.by;
        } else if (d.mode & dmDragMove) {
            p = p + step.by;
        }
        return;
    }
    if (key.keyCode == kbHome) p.x = d.limits.a.x;
    // The right edge meets the limit: a width of 30 within 80 columns starts at 50.
    if (key.keyCode == kbEnd) p.x = d.limits.b.x - s.x;
    if (key.keyCode == kbPgUp) p.y = d.limits.a.y;
    if (key.keyCode == kbPgDn) p.y = d.limits.b.y - s.y;
}

// ----------------------------------------------------------------- drawing

void TView::Draw() {
    TDrawBuffer b;
    // One row of blanks is enough, since WriteLine repeats it for the whole height.
    b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

CellGrid* TView::Screen() const {
    return owner ? owner->Screen() : nullptr;
}

bool TView::Exposed() const {
    // Says whether drawing could reach the screen at all: every view up to the root must be
    // visible and some area must survive clipping. Siblings in front are not considered here;
    // WriteRow deals with them.
    if (size.x <= 0 || size.y <= 0) return false;
    const TView* v = this;
    for (; v->owner; v = v->owner)
        if (!(v->state & sfVisible)) return false;
    // The loop stops at the root without testing it, so its flag is checked here.
    if (!(v->state & sfVisible)) return false;
    return Screen() != nullptr && !GetClipRect().Empty();
}

void TView::DrawView() {
    if (Exposed()) Draw();
}

namespace {

// A run of cells of one row in the coordinates of some group.
struct Segment {
    // x1 is one past the last cell.
    int x0, x1;
    bool shadow;
};

// Removes [x0, x1) from the run: 0-20 without 5-10 leaves 0-5 and 10-20. The pieces keep their
// shadow mark.
void Subtract(std::vector<Segment>& segs, int x0, int x1) {
    std::vector<Segment> out;
    for (const Segment& s : segs) {
        if (x1 <= s.x0 || x0 >= s.x1) {
            out.push_back(s);
            continue;
        }
        if (s.x0 < x0) out.push_back({s.x0, x0, s.shadow});
        if (x1 < s.x1) out.push_back({x1, s.x1, s.shadow});
    }
    segs.swap(out);
}

// Splits each run it meets into up to three pieces and marks the middle one. A run already in
// shadow is kept whole, so overlapping shadows don't add up.
void MarkShadow(std::vector<Segment>& segs, int x0, int x1) {
    std::vector<Segment> out;
    for (const Segment& s : segs) {
        if (x1 <= s.x0 || x0 >= s.x1 || s.shadow) {
            out.push_back(s);
            continue;
        }
        int m0 = std::max(s.x0, x0), m1 = std::min(s.x1, x1);
        if (s.x0 < m0) out.push_back({s.x0, m0, false});
        out.push_back({m0, m1, true});
        if (m1 < s.x1) out.push_back({m1, s.x1, false});
    }
    segs.swap(out);
}

void ClipSegments(std::vector<Segment>& segs, int x0, int x1) {
    std::vector<Segment> out;
    for (Segment s : segs) {
        s.x0 = std::max(s.x0, x0);
        s.x1 = std::min(s.x1, x1);
        if (s.x0 < s.x1) out.push_back(s);
    }
    segs.swap(out);
}

// The parts of row `y` (in `group` coordinates) that `view`'s siblings in
// front of it leave uncovered; cells under their shadows are marked.
void CutBySiblings(const TGroup* group, const TView* view, int y, std::vector<Segment>& segs) {
    const auto& subs = group->SubViews();
    int i = group->IndexOf(view);
    // Later entries in the list stand in front, so the walk starts just after the view itself.
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < subs.size() && !segs.empty(); ++j) {
        const TView* s = subs[j];
        if (!(s->state & sfVisible)) continue;
        TRect r = s->GetBounds();
        if (y >= r.a.y && y < r.b.y) Subtract(segs, r.a.x, r.b.x);
        if (s->state & sfShadow) {
            // Two columns to the right and one row below, offset by one row
            // and two columns.
            if (y >= r.a.y + 1 && y < r.b.y + 1) MarkShadow(segs, r.b.x, r.b.x + 2);
            if (y == r.b.y) MarkShadow(segs, r.a.x + 2, r.b.x);
        }
    }
}

}  // namespace

void TView::WriteRow(int x, int y, int w, const TCell* cells) {
    if (y < 0 || y >= size.y || w <= 0) return;
    // `cells` starts at column x of this view. Parts outside the view are cut off here, and the
    // index computed at the end skips the matching cells.
    std::vector<Segment> segs{{std::max(x, 0), std::min(x + w, size.x), false}};
    if (segs[0].x0 >= segs[0].x1) return;
    // Walk up to the root, in the coordinates of each owner in turn.
    int dx = 0, yy = y;
    const TView* v = this;
    while (v->owner) {
        if (!(v->state & sfVisible)) return;
        const TGroup* g = v->owner;
        // dx adds up the origins passed so far, to lead from a screen column back to a column of
        // this view.
        dx += v->origin.x;
        yy += v->origin.y;
        for (Segment& s : segs) {
            s.x0 += v->origin.x;
            s.x1 += v->origin.x;
        }
        if (yy < 0 || yy >= g->size.y) return;
        ClipSegments(segs, 0, g->size.x);
        // Must run at every level: a window in front of the owner hides this view just as a direct
        // sibling does.
        CutBySiblings(g, v, yy, segs);
        if (segs.empty()) return;
        v = g;
    }
    CellGrid* grid = v->Screen();
    if (!grid || !(v->state & sfVisible)) return;
    dx += v->origin.x;
    yy += v->origin.y;
    if (yy < 0 || yy >= grid->Height()) return;
    TCell* row = grid->Row(yy);
    for (Segment s : segs) {
        // The runs are still in the root's coordinates, while dx already includes the root's
        // origin.
        int g0 = std::max(s.x0 + v->origin.x, 0), g1 = std::min(s.x1 + v->origin.x, grid->Width());
        for (int gx = g0; gx < g1; ++gx) {
            // For a view at screen column 10 writing from x = 2, screen column 12 takes cells[0]
            // and column 15 takes cells[3].
            TCell c = cells[gx - dx - x];
            if (s.shadow) {
                // The character shows through a shadow; only its colour is replaced.
                row[gx].ch = c.ch;
                row[gx].attr = kShadowAttr;
            } else {
                row[gx] = c;
            }
        }
    }
}

bool TView::IsCellVisible(TPoint local) const {
    if (!GetExtent().Contains(local)) return false;
    // The same climb as in WriteRow, for a single cell. A cell in shadow counts as visible, since
    // shadows mark runs without removing them.
    std::vector<Segment> segs{{local.x, local.x + 1, false}};
    int yy = local.y;
    const TView* v = this;
    while (v->owner) {
        if (!(v->state & sfVisible)) return false;
        const TGroup* g = v->owner;
        yy += v->origin.y;
        for (Segment& s : segs) {
            s.x0 += v->origin.x;
            s.x1 += v->origin.x;
        }
        if (yy < 0 || yy >= g->size.y) return false;
        ClipSegments(segs, 0, g->size.x);
        CutBySiblings(g, v, yy, segs);
        if (segs.empty()) return false;
        v = g;
    }
    return Screen() != nullptr && (v->state & sfVisible);
}

void TView::WriteBuf(int x, int y, int w, int h, const TCell* cells) {
    for (int i = 0; i < h; ++i) WriteRow(x, y + i, w, cells + static_cast<std::ptrdiff_t>(i) * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // Keeps WriteRow from reading past the end of the buffer.
    if (w > buf.Size()) w = buf.Size();
    for (int i = 0; i < h; ++i) WriteRow(x, y + i, w, buf.Data());
}

void TView::WriteStr(int x, int y, std::string_view s, uint8_t color) {
    TDrawBuffer b;
    int n = b.MoveStr(0, s, MapColor(color));
    WriteRow(x, y, n, b.Data());
}

// ------------------------------------------------------------------ colours

uint8_t TView::MapColor(uint8_t color) const {
    if (color == 0) return kErrorAttr;
    // The number is an index, counted from 1, into this view's palette; what it finds there is an
    // index into the next owner's palette, and so on. The value left after the root is the screen
    // attribute. A view with an empty palette passes the index on unchanged, while an index beyond
    // a palette, or a zero entry, gives the error attribute.
    int index = color;
    for (const TView* v = this; v; v = v->owner) {
        TPalette p = v->GetPalette();
        if (p.Empty()) continue;
        if (index > p.Size()) return kErrorAttr;
        index = p[index];
        if (index == 0) return kErrorAttr;
    }
    return static_cast<uint8_t>(index);
}

uint16_t TView::GetColor(uint16_t color) const {
    // Two colours travel in one word: 0x0201 maps colour 1 into the low byte and colour 2 into the
    // high byte. A zero high byte means a single colour and stays zero.
    uint16_t r = MapColor(static_cast<uint8_t>(color & 0xFF));
    if (color >> 8) r |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
    return r;
}

// ------------------------------------------------------------ cursor, state

void TView::SetCursor(int x, int y) {
    cursor = {x, y};
}

void TView::SetState(uint16_t flags, bool enable) {
    if (enable) {
        state |= flags;
    } else {
        state &= static_cast<uint16_t>(~flags);
    }
    // Everything below informs the owner; a view without one just keeps the bits.
    if (!owner) return;
    if (flags & sfVisible) {
        // The owner has to choose its current view again, as this one may have become available or
        // ceased to be.
        if (options & ofSelectable) owner->ResetCurrent();
        owner->DrawView();
    }
    // A shadow falls on cells outside the view, so the owner has to redraw.
    if (flags & sfShadow) owner->DrawView();
    if (flags & sfFocused) {
        Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void TView::Show() {
    // The test avoids a needless redraw of the owner.
    if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (state & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(options & ofSelectable) || !owner) return;
    if (options & ofTopSelect) MakeFirst();
    owner->SetCurrent(this, SelectMode::kNormal);
}

bool TView::Focus() {
    bool result = true;
    if (!(state & (sfSelected | sfModal))) {
        if (owner) {
            // Owners take the focus first, from the top down. A refusal higher up therefore leaves
            // the current view of this group as it was.
            result = owner->Focus();
            if (result) {
                TView* cur = owner->current;
                // The view about to lose the focus can hold on to it, for example over bad input,
                // by failing Valid.
                if (!cur || !(cur->options & ofValidate) || cur->Valid(cmReleasedFocus)) {
                    Select();
                } else {
                    result = false;
                }
            }
        }
    }
    return result;
}

void TView::MakeFirst() {
    if (owner) owner->PutInFrontOf(this, nullptr);
}

// ------------------------------------------------------------------- events

void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        if (!(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
            // The click that selects a view is used up by that, unless ofFirstClick lets it act as
            // well. If the focus was refused it is dropped in either case.
            if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
        }
    }
}

void TView::GetEvent(TEvent& event) {
    if (owner) {
        owner->GetEvent(event);
    } else {
        event = TEvent{};
    }
}

void TView::PutEvent(const TEvent& event) {
    if (owner) owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    // Message returns this pointer, so the sender learns which view took the event.
    event.message.infoPtr = this;
}

bool TView::EventAvail() {
    // A look, not a wait: the loop would otherwise sleep until input came.
    TProgram::WakeWithin(0);
    TEvent event;
    GetEvent(event);
    // The look has already removed the event from the queue, so it goes back for the next
    // GetEvent.
    if (event.what != evNothing) PutEvent(event);
    return event.what != evNothing;
}

void TView::KeyEvent(TEvent& event) {
    // Other events that arrive meanwhile are dropped. The owner chain must lead to a source of
    // events: without an owner GetEvent yields only empty ones, and this would not return.
    do {
        GetEvent(event);
    } while (event.what != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    // A button release ends the wait whatever the mask, so loops that follow the mouse can stop.
    // Events that don't match are dropped.
    do {
        GetEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

// ------------------------------------------------------------ modal, data

bool TView::Valid(uint16_t) {
    return true;
}

void TView::EndModal(uint16_t command) {
    // Passes the request to the modal view. The comparison with `this` stops endless recursion
    // when the modal view itself lands here.
    if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

uint16_t TView::Execute() {
    // A plain view has no modal loop, so it ends at once as if cancelled.
    return cmCancel;
}

TView* TView::TopView() {
    // An explicitly set top view goes before the nearest modal view at or above this one.
    if (TheTopView) return TheTopView;
    for (TView* v = this; v; v = v->owner)
        if (v->state & sfModal) return v;
    return nullptr;
}

void TView::GetData(std::span<uint8_t>) {}
void TView::SetData(std::span<const uint8_t>) {}

uint16_t TView::GetHelpCtx() const {
    return (state & sfDragging) ? static_cast<uint16_t>(hcDragging) : helpCtx;
}

// ----------------------------------------------------------------- commands

bool TView::CommandEnabled(uint16_t command) {
    return CurCommands().Has(command);
}

void TView::EnableCommand(uint16_t command) {
    // Tested before the change, so enabling a command twice causes no second broadcast.
    if (!CurCommands().Has(command)) commandSetChanged = true;
    CurCommands().EnableCmd(command);
}

void TView::DisableCommand(uint16_t command) {
    if (CurCommands().Has(command)) commandSetChanged = true;
    CurCommands().DisableCmd(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
    // Sets are compared whole, before and after, because some of the commands may already be
    // enabled.
    TCommandSet before = CurCommands();
    CurCommands().EnableCmd(commands);
    if (!(before == CurCommands())) commandSetChanged = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet before = CurCommands();
    CurCommands().DisableCmd(commands);
    if (!(before == CurCommands())) commandSetChanged = true;
}

// Returns a copy, which a caller can keep and later hand to SetCommands to restore the state.
TCommandSet TView::GetCommands() {
    return CurCommands();
}

void TView::SetCommands(const TCommandSet& commands) {
    if (!(CurCommands() == commands)) commandSetChanged = true;
    CurCommands() = commands;
}

// ---------------------------------------------------------------- helpers

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->HandleEvent(event);
    // A result comes back only if the receiver cleared the event. After ClearEvent it is the view
    // that answered; nullptr means that nobody did.
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

uint16_t GetRecordWord(std::span<const uint8_t> rec, std::size_t offset) {
    if (offset + 2 > rec.size()) throw std::length_error("data record too short for a word");
    // Words are stored low byte first, whatever the machine: bytes 0x34 0x12 read as 0x1234.
    return static_cast<uint16_t>(rec[offset] | rec[offset + 1] << 8);
}

void PutRecordWord(std::span<uint8_t> rec, std::size_t offset, uint16_t value) {
    // Checked before the first write, so a record that is too short is left unchanged.
    if (offset + 2 > rec.size()) throw std::length_error("data record too short for a word");
    rec[offset] = static_cast<uint8_t>(value & 0xFF);
    rec[offset + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace mtw
