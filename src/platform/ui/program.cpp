#include "platform/ui/program.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/base/clock.h"
#include "platform/term/curses_terminal.h"
#include "platform/ui/desktop.h"

namespace mtw {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TView* TProgram::statusLine = nullptr;
TView* TProgram::menuBar = nullptr;
int TProgram::appPalette = apColor;
TPoint TProgram::mouseWhere{0, 0};
uint64_t TProgram::wakeAt = UINT64_MAX;
uint64_t TProgram::inputCount = 0;

namespace {

// While a mouse button is held the views get evMouseAuto this often, for
// scroll bar arrows and such.
constexpr int kMouseRepeatMs = 50;
// The largest value, so that std::min in WakeWithin lets any real request win over it.
constexpr uint64_t kNoWake = UINT64_MAX;
// Two presses this close in time and place make a double click.
constexpr uint64_t kDoubleClickMs = 400;

}  // namespace

// Entries: 1 desktop; 2-7 menus (normal, disabled, shortcut, selected,
// selected disabled, selected shortcut); 8-15 blue, 16-23 cyan, 24-31 grey
// windows (passive frame, active frame, frame icons, scroll bar page, scroll
// bar arrows, text, selected text, reserved); 32-63 dialogs (passive frame,
// active frame, frame icons, scroll bar page, scroll bar arrows, static text,
// label, selected label, label shortcut, button, default button, selected
// button, disabled button, button shortcut, button shadow, cluster, selected
// cluster, cluster shortcut, input line, selected input text, input arrows,
// history arrow, history sides, history scroll bar page and arrows, list,
// focused list item, selected list item, list divider, information pane,
// disabled cluster item, reserved).
const TPalette CAppColor{
    0x71,                                            // desktop
    0x70, 0x78, 0x74, 0x20, 0x28, 0x24,              // menus
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,  // blue window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,  // cyan window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7F,  // grey window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F,  // dialog: frame ... label
    0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30,  // shortcut, buttons, cluster
    0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x31, 0x21, 0x13,  // cluster, input, history
    0x13, 0x30, 0x2F, 0x3E, 0x31, 0x30, 0x38, 0x70,  // lists, info pane, disabled
};

// The same 63 positions as CAppColor, so a colour number means the same thing in all three
// palettes; an entry added to one must be added to the others.
const TPalette CAppBlackWhite{
    0x70, 0x70, 0x78, 0x7F, 0x07, 0x08, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x0F, 0x70,
    0x7F, 0x7F, 0x07, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x70, 0x07, 0x0F,
    0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x08, 0x70,
};

// Some states share an attribute here: entries 2 and 3, normal and disabled menu items, are both
// 0x70.
const TPalette CAppMonochrome{
    0x70, 0x70, 0x70, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x0F, 0x70,
    0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x0F, 0x01, 0x07, 0x0F, 0x70, 0x07, 0x01, 0x70, 0x07, 0x0F,
    0x01, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x70,
};

std::unique_ptr<Terminal> OpenUserTerminal() {
    return CursesTerminal::Open();
}

namespace {
std::unique_ptr<Terminal> RequireTerminal() {
    std::unique_ptr<Terminal> t = OpenUserTerminal();
    if (!t) throw std::runtime_error("standard input and output must be a terminal");
    return t;
}
}  // namespace

TProgram::TProgram() : TProgram(RequireTerminal()) {}

// The base is built before the body can check the pointer, hence the 80 by 25 stand-by size for a
// null terminal. Bases are initialised before members, so the size is read before the terminal is
// moved away.
TProgram::TProgram(std::unique_ptr<Terminal> terminal)
    : TGroup(TRect(0, 0, terminal ? terminal->Width() : 80, terminal ? terminal->Height() : 25)),
      terminal_(std::move(terminal)) {
    if (!terminal_) throw std::invalid_argument("a program needs a terminal");
    // Thrown before `application` is assigned: a constructor that throws does not run its own
    // destructor, so the existing program's pointers stay as they are.
    if (application) throw std::logic_error("only one program may run");
    application = this;
    wakeAt = kNoWake;
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    grid_.Resize(size.x, size.y);
    switch (terminal_->Colors()) {
        case ColorMode::kColor:
            appPalette = apColor;
            break;
        case ColorMode::kBlackWhite:
            appPalette = apBlackWhite;
            break;
        case ColorMode::kMonochrome:
            appPalette = apMonochrome;
            break;
    }
}

// The list is read afresh on each round because Remove changes it.
TProgram::~TProgram() {
    disposed_.clear();
    // The views go before the pointers that name them are cleared, so that
    // a view tearing down can still see the program.
    while (!SubViews().empty()) Remove(SubViews().back()).reset();
    deskTop = nullptr;
    statusLine = nullptr;
    menuBar = nullptr;
    application = nullptr;
    TheTopView = nullptr;
}

void TProgram::Init() {
    if (initialized_) return;
    // Set before the hooks run, so a hook that reaches Init again returns at once instead of
    // building the views twice.
    initialized_ = true;
    TRect r = GetExtent();
    std::unique_ptr<TView> status = InitStatusLine(r);
    std::unique_ptr<TView> menu = InitMenuBar(r);
    // Rectangles exclude their lower edge. On an 80 by 25 screen, a menu bar in row 0 has b.y = 1
    // and a status line in row 24 has a.y = 24, which leaves the desktop rows 1 to 23. A hook that
    // returns nullptr leaves its row to the desktop.
    TRect desk = r;
    if (menu) desk.a.y = menu->GetBounds().b.y;
    if (status) desk.b.y = status->GetBounds().a.y;
    std::unique_ptr<TDeskTop> desktop = InitDeskTop(desk);
    if (desktop) deskTop = Insert(std::move(desktop));
    if (status) statusLine = Insert(std::move(status));
    if (menu) menuBar = Insert(std::move(menu));
    DrawView();
}

std::unique_ptr<TView> TProgram::InitStatusLine(TRect) {
    return nullptr;
}
std::unique_ptr<TView> TProgram::InitMenuBar(TRect) {
    return nullptr;
}
std::unique_ptr<TDeskTop> TProgram::InitDeskTop(TRect r) {
    return std::make_unique<TDeskTop>(r);
}

// GetEvent flushes just before it waits, so the last Flush sends what was drawn after the final
// wait.
void TProgram::Run() {
    Init();
    Execute();
    Flush();
}

// Returns false when the input yields no event for the views. A resize is carried out here, and
// GetEvent then treats it like a wait that ended empty.
bool TProgram::TranslateInput(const InputEvent& in, TEvent& event) {
    event = TEvent{};
    switch (in.kind) {
        case InputEvent::Kind::kKey:
            event.what = evKeyDown;
            event.keyDown.keyCode = in.key;
            event.keyDown.controlKeyState = in.modifiers;
            return true;
        case InputEvent::Kind::kResize:
            SetScreenSize(in.x, in.y);
            return false;
        default:
            break;
    }
    TPoint where{in.x, in.y};
    event.mouse.where = where;
    event.mouse.controlKeyState = in.modifiers;
    switch (in.kind) {
        case InputEvent::Kind::kMouseDown: {
            // The buttons that are newly down: with 1 held and 3 reported, `pressed` is 2. If
            // nothing is new, the whole reported set counts as the press.
            uint8_t pressed = static_cast<uint8_t>(in.buttons & ~buttons_);
            if (!pressed) pressed = in.buttons;
            uint64_t now = MonotonicMs();
            if (where == last_down_where_ && pressed == last_down_buttons_ &&
                now - last_down_ms_ <= kDoubleClickMs) {
                event.mouse.eventFlags |= meDoubleClick;
                // Forgetting the time makes a third quick press a single click again, given a
                // clock already past 400 ms, so three presses do not give two double clicks.
                last_down_ms_ = 0;
            } else {
                last_down_ms_ = now;
            }
            last_down_where_ = where;
            last_down_buttons_ = pressed;
            event.what = evMouseDown;
            break;
        }
        case InputEvent::Kind::kMouseUp:
            event.what = evMouseUp;
            break;
        case InputEvent::Kind::kMouseMove:
            event.what = evMouseMove;
            event.mouse.eventFlags |= meMouseMoved;
            break;
        case InputEvent::Kind::kMouseWheel:
            event.what = evMouseWheel;
            event.mouse.wheel = in.wheel;
            break;
        default:
            return false;
    }
    // Keeps what is still held after a release, though the release event itself reports 0;
    // GetEvent goes on repeating evMouseAuto while this is non-zero.
    buttons_ = in.buttons;
    event.mouse.buttons = in.kind == InputEvent::Kind::kMouseUp ? 0 : in.buttons;
    mouseWhere = where;
    return true;
}

void TProgram::GetEvent(TEvent& event) {
    if (pending_.what != evNothing) {
        event = pending_;
        pending_ = TEvent{};
    } else {
        disposed_.clear();
        Idle();
        // Keys that are there already go on the screen together, in one
        // write after the last of them.
        if (!terminal_->InputWaiting()) Flush();
        event = TEvent{};
        if (buttons_) WakeWithin(kMouseRepeatMs);
        int timeout = -1;
        if (wakeAt != kNoWake) {
            const uint64_t now = MonotonicMs();
            timeout = wakeAt <= now ? 0 : static_cast<int>(std::min<uint64_t>(wakeAt - now, INT32_MAX));
        }
        wakeAt = kNoWake;
        std::optional<InputEvent> in = terminal_->Wait(timeout);
        if (in) ++inputCount;
        if (in && in->kind == InputEvent::Kind::kKey && in->key == kbCtrlL) {
            // Ctrl-L repaints the whole screen, whatever else wrote on it,
            // in every view of every program; it is no key of theirs.
            terminal_->Redraw();
            Flush();
            in.reset();
        }
        if (!in || !TranslateInput(*in, event)) {
            event = TEvent{};
            if (buttons_) {
                // A button held down repeats, for scroll bar arrows and such.
                event.what = evMouseAuto;
                event.mouse.where = mouseWhere;
                event.mouse.buttons = buttons_;
            }
        }
    }
    if (statusLine) {
        bool to_status = (event.what & evKeyDown) != 0;
        if (event.what & evMouseDown) {
            TView* top = nullptr;
            for (auto it = SubViews().rbegin(); it != SubViews().rend(); ++it) {
                if ((*it)->ContainsMouse(event)) {
                    top = *it;
                    break;
                }
            }
            to_status = top == statusLine;
        }
        if (to_status) statusLine->HandleEvent(event);
    }
}

void TProgram::PutEvent(const TEvent& event) {
    pending_ = event;
}

// Negative times count as 0. Requests for 1000 and 50 ms before the same wait leave the one for
// 50.
void TProgram::WakeWithin(int ms) {
    const uint64_t at = MonotonicMs() + static_cast<uint64_t>(std::max(ms, 0));
    wakeAt = std::min(wakeAt, at);
}

void TProgram::Idle() {
    if (statusLine) statusLine->Update();
    if (commandSetChanged) {
        // Reset before the broadcast, so a change of commands made by a receiver is not lost but
        // broadcast on the next pass.
        commandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

// Alt+1 to Alt+9 are tried before the group sees the key, with the digit itself sent in the
// pointer argument; if nobody answers, the key goes on as usual. cmQuit is checked after the
// group, so a view that clears it keeps the program running.
void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = GetAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9' && deskTop) {
            if (Message(deskTop, evBroadcast, cmSelectWindowNum,
                        reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))))
                ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

TPalette TProgram::GetPalette() const {
    switch (appPalette) {
        case apBlackWhite:
            return CAppBlackWhite;
        case apMonochrome:
            return CAppMonochrome;
        default:
            return CAppColor;
    }
}

bool TProgram::LowMemory() {
    return false;
}
void TProgram::OutOfMemory() {}

// With memory short, the view is not asked at all.
bool TProgram::ViewIsValid(TView* view) {
    if (LowMemory()) {
        OutOfMemory();
        return false;
    }
    return view->Valid(cmValid);
}

CellGrid* TProgram::Screen() const {
    return &grid_;
}

// Follows `current` down to the innermost view, which owns the cursor. It shows only if that view
// is focused, wants it and has that cell visible; with no current view it stays hidden.
void TProgram::PlaceCursor() {
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->current) break;
        v = g->current;
    }
    bool show = v != this && (v->state & sfCursorVis) && (v->state & sfFocused) &&
                v->IsCellVisible(v->cursor);
    TPoint p = v->MakeGlobal(v->cursor);
    terminal_->SetCursor(p.x, p.y, show, (v->state & sfCursorIns) != 0);
}

void TProgram::Flush() {
    PlaceCursor();
    terminal_->Flush(grid_);
}

void TProgram::SetScreenSize(int width, int height) {
    if (width == size.x && height == size.y) return;
    // The grid takes its new size first, because the views redraw into it while the bounds change.
    grid_.Resize(width, height);
    ChangeBounds(TRect(0, 0, width, height));
}

void TProgram::DisposeLater(std::unique_ptr<TView> view) {
    disposed_.push_back(std::move(view));
}

void TProgram::Beep() {
    terminal_->Beep();
}

}  // namespace mtw
