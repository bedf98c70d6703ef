#include "platform/ui/menuview.h"

#include "platform/ui/group.h"
#include "platform/ui/menubox.h"

namespace mtw {
namespace {

// Menu colours: normal, disabled and hot-key text, then the same three for
// the selected item.
const TPalette kMenuPalette{2, 3, 4, 5, 6, 7};

bool Selectable(const TMenuItem& item) {
    return !item.IsLine();
}

TMenuItem* FindShortCut(TMenu* menu, uint16_t key_code) {
    if (!menu || key_code == kbNoKey) return nullptr;
    for (TMenuItem& item : menu->items) {
        if (item.IsSubMenu()) {
            if (TMenuItem* found = FindShortCut(item.sub_menu.get(), key_code)) return found;
        } else if (!item.IsLine() && item.key_code == key_code && !item.disabled &&
                   TView::CommandEnabled(item.command)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TView(bounds), menu_(menu), parent_(parent) {
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TView(bounds), owned_(std::move(menu)), menu_(owned_.get()) {
    eventMask |= evBroadcast;
}

TMenuView::~TMenuView() = default;

TPalette TMenuView::GetPalette() const {
    return kMenuPalette;
}

TMenuItem* TMenuView::Current() const {
    if (!menu_ || current_ < 0 || current_ >= static_cast<int>(menu_->items.size())) return nullptr;
    return &menu_->items[static_cast<std::size_t>(current_)];
}

uint16_t TMenuView::GetHelpCtx() const {
    // The innermost open menu whose current item has a context tells it;
    // a menu without one defers to the menu it was opened from.
    for (const TMenuView* m = this; m; m = m->parent_) {
        const TMenuItem* item = m->Current();
        if (item && item->help_ctx != hcNoContext) return item->help_ctx;
    }
    return helpCtx;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* m = this;
    while (m->parent_) m = m->parent_;
    return m;
}

TMenuItem* TMenuView::HotKey(uint16_t key_code) {
    return FindShortCut(menu_, key_code);
}

TMenuItem* TMenuView::FindItem(char ch) {
    if (!menu_ || ch == 0) return nullptr;
    const char want = static_cast<char>(UpCase(static_cast<uint8_t>(ch)));
    for (TMenuItem& item : menu_->items) {
        if (item.IsLine() || item.disabled) continue;
        const char hot = ::mtw::HotKey(item.name);
        if (hot != 0 && hot == want) return &item;
    }
    return nullptr;
}

bool TMenuView::UpdateMenu(TMenu* menu) {
    bool changed = false;
    if (!menu) return false;
    for (TMenuItem& item : menu->items) {
        if (item.IsSubMenu()) {
            changed = UpdateMenu(item.sub_menu.get()) || changed;
        } else if (!item.IsLine()) {
            const bool disabled = !CommandEnabled(item.command);
            if (disabled != item.disabled) {
                item.disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

int TMenuView::ItemAt(TPoint local) const {
    if (!menu_) return -1;
    for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i)
        if (GetItemRect(i).Contains(local)) return i;
    return -1;
}

bool TMenuView::InsideMenus(TPoint global) const {
    for (const TMenuView* m = this; m; m = m->parent_)
        if (m->MouseInView(global)) return true;
    return false;
}

int TMenuView::FirstSelectable() const {
    if (!menu_) return -1;
    for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i)
        if (Selectable(menu_->items[static_cast<std::size_t>(i)])) return i;
    return -1;
}

int TMenuView::Step(int from, int delta) const {
    const int n = menu_ ? static_cast<int>(menu_->items.size()) : 0;
    if (n == 0) return -1;
    int i = from < 0 ? (delta > 0 ? -1 : n) : from;
    for (int tries = 0; tries < n; ++tries) {
        i = ((i + delta) % n + n) % n;
        if (Selectable(menu_->items[static_cast<std::size_t>(i)])) return i;
    }
    return from;
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, TMenu* menu) {
    return std::make_unique<TMenuBox>(bounds, menu, this);
}

// What a running menu keeps from one event to the next.
struct TMenuView::Run {
    // What the event just read asks for: nothing, the current item (its
    // command, or its submenu opened), or the end of this menu.
    enum class Action { kNothing, kSelect, kReturn };

    const bool bar;
    // A bar opens the submenu under its cursor without waiting for Enter
    // once the mouse or Down has opened one.
    bool auto_select = false;
    uint16_t result = 0;
    Action action = Action::kNothing;
    TEvent e;
};

uint16_t TMenuView::Execute() {
    Run run{size.y == 1};
    StartRun();
    do {
        run.action = Run::Action::kNothing;
        GetEvent(run.e);
        const int before = current_;
        HandleRunEvent(run);
        if (before != current_) DrawView();
        SelectCurrent(run);
        TakeResult(run);
    } while (run.action != Run::Action::kReturn);
    EndRun(run.e);
    return run.result;
}

// The cursor starts on the item chosen last, or on the first that can be.
void TMenuView::StartRun() {
    if (menu_) {
        current_ = static_cast<int>(menu_->default_index);
        if (current_ >= static_cast<int>(menu_->items.size()) ||
            !Selectable(menu_->items[static_cast<std::size_t>(current_)]))
            current_ = FirstSelectable();
    }
    DrawView();
}

// What ended the menu without being its business goes on: to the menu it
// came from, or (commands only) to the program.
void TMenuView::EndRun(const TEvent& e) {
    if (e.what != evNothing && (parent_ || e.what == evCommand)) PutEvent(e);
    if (menu_ && current_ >= 0) menu_->default_index = static_cast<std::size_t>(current_);
    current_ = -1;
    DrawView();
}

void TMenuView::HandleRunEvent(Run& run) {
    switch (run.e.what) {
        case evMouseDown:
            RunMouseDown(run);
            break;
        case evMouseMove:
            RunMouseMove(run);
            break;
        case evMouseUp:
            RunMouseUp(run);
            break;
        case evKeyDown:
            RunKeyDown(run);
            break;
        case evCommand:
            RunCommand(run);
            break;
        case evBroadcast:
            if (run.e.message.command == cmCommandSetChanged && UpdateMenu(menu_)) DrawView();
            ClearEvent(run.e);
            break;
        default:
            break;
    }
}

// The mouse over this menu, pressed: the cursor follows it.
void TMenuView::PointAt(Run& run) {
    const int at = ItemAt(MakeLocal(run.e.mouse.where));
    if (at >= 0 && Selectable(menu_->items[static_cast<std::size_t>(at)])) current_ = at;
    if (run.bar) run.auto_select = true;
}

void TMenuView::RunMouseDown(Run& run) {
    if (MouseInView(run.e.mouse.where)) {
        PointAt(run);
        return;
    }
    // Outside this menu: the menu it came from, or the end.
    run.action = Run::Action::kReturn;
    if (!InsideMenus(run.e.mouse.where) && !parent_) ClearEvent(run.e);
}

void TMenuView::RunMouseMove(Run& run) {
    const MouseEventType& m = run.e.mouse;
    if (m.buttons == 0) return;
    if (MouseInView(m.where)) {
        PointAt(run);
    } else if (parent_ && InsideMenus(m.where) &&
               parent_->ItemAt(parent_->MakeLocal(m.where)) != parent_->current_) {
        run.action = Run::Action::kReturn;  // dragged onto another title of the bar
    }
}

// A release chooses the item it was pressed on; a bar's title only opens.
void TMenuView::RunMouseUp(Run& run) {
    if (!MouseInView(run.e.mouse.where)) return;
    const int at = ItemAt(MakeLocal(run.e.mouse.where));
    if (at >= 0 && at == current_ && (!run.bar || !Current()->IsSubMenu()))
        run.action = Run::Action::kSelect;
}

void TMenuView::RunKeyDown(Run& run) {
    const uint16_t key = run.e.keyDown.keyCode;
    switch (key) {
        case kbUp:
        case kbDown:
            RunUpDown(run, key == kbDown);
            break;
        case kbLeft:
        case kbRight:
            RunLeftRight(run, key == kbRight);
            break;
        case kbHome:
            current_ = FirstSelectable();
            break;
        case kbEnd:
            current_ = Step(-1, -1);
            break;
        case kbEnter:
            if (run.bar) run.auto_select = true;
            run.action = Run::Action::kSelect;
            break;
        case kbEsc:
            run.action = Run::Action::kReturn;
            ClearEvent(run.e);
            break;
        default:
            RunLetter(run);
            break;
    }
}

// Up and Down move in a box; on a bar, Down opens the submenu.
void TMenuView::RunUpDown(Run& run, bool down) {
    if (!run.bar) {
        current_ = Step(current_, down ? 1 : -1);
    } else if (down) {
        run.auto_select = true;
    }
}

// Left and Right move along a bar; in a box opened from the bar they close
// it and have the bar open its neighbour.
void TMenuView::RunLeftRight(Run& run, bool right) {
    if (run.bar) {
        current_ = Step(current_, right ? 1 : -1);
    } else if (parent_ && parent_->size.y == 1) {
        parent_->reopen_ = true;
        run.action = Run::Action::kReturn;
    }
}

// A hot letter chooses in this menu; with Alt it belongs to the bar, which
// this menu hands it to; a key that is neither may be a short-cut.
void TMenuView::RunLetter(Run& run) {
    TMenuView* target = this;
    char ch = GetAltChar(run.e.keyDown.keyCode);
    if (ch == 0)
        ch = static_cast<char>(run.e.keyDown.CharCode());
    else
        target = TopMenu();
    TMenuItem* p = target->FindItem(ch);
    if (!p) {
        RunShortCut(run);
    } else if (target == this) {
        current_ = static_cast<int>(p - menu_->items.data());
        if (run.bar) run.auto_select = true;
        run.action = Run::Action::kSelect;
    } else if (parent_ != target || parent_->Current() != p) {
        if (parent_ == target) parent_->reopen_ = true;
        run.action = Run::Action::kReturn;
    }
}

void TMenuView::RunShortCut(Run& run) {
    TMenuItem* hot = TopMenu()->HotKey(run.e.keyDown.keyCode);
    if (!hot) return;
    run.result = hot->command;
    run.action = Run::Action::kReturn;
    ClearEvent(run.e);
}

void TMenuView::RunCommand(Run& run) {
    if (run.e.message.command != cmMenu) {
        run.action = Run::Action::kReturn;
        return;
    }
    run.auto_select = false;
    if (parent_)
        run.action = Run::Action::kReturn;
    else
        ClearEvent(run.e);
}

// The current item asked for: a submenu opens, a command item is chosen.
void TMenuView::SelectCurrent(Run& run) {
    TMenuItem* item = Current();
    if (!item) return;
    const bool wanted = run.action == Run::Action::kSelect ||
                        (run.action == Run::Action::kNothing && run.auto_select);
    if (!wanted) return;
    if (item->IsSubMenu()) {
        RunSubMenu(run, item);
    } else if (run.action == Run::Action::kSelect) {
        run.result = item->disabled ? 0 : item->command;
    }
}

// Runs the submenu of `item`; the menus end when a command was chosen in it.
void TMenuView::RunSubMenu(Run& run, TMenuItem* item) {
    if (run.e.what == evMouseDown) ClearEvent(run.e);
    std::unique_ptr<TMenuView> sub = NewSubView(SubMenuBounds(), item->sub_menu.get());
    reopen_ = false;
    run.result = owner ? owner->ExecView(sub.get()) : 0;
    sub.reset();
    run.auto_select = reopen_;
    reopen_ = false;
    if (run.result == 0) run.action = Run::Action::kNothing;
}

// Below a bar's title; a box's submenu two columns in, one row under the item.
TRect TMenuView::SubMenuBounds() const {
    const TRect item = GetItemRect(current_);
    TRect r = item;
    r.a.x += origin.x;
    r.a.y = origin.y + r.b.y;
    if (size.y != 1) {
        r.a.x += 2;
        r.a.y = origin.y + item.a.y + 1;
    }
    r.b = owner ? owner->size : TPoint{r.a.x + 1, r.a.y + 1};
    return r;
}

// A chosen command whose command is enabled ends the menu; any other is
// dropped and the menu goes on.
void TMenuView::TakeResult(Run& run) {
    if (run.result != 0 && CommandEnabled(run.result)) {
        run.action = Run::Action::kReturn;
        ClearEvent(run.e);
        return;
    }
    run.result = 0;
    if (run.action == Run::Action::kSelect) run.action = Run::Action::kNothing;
}

void TMenuView::DoSelect(TEvent& event) {
    PutEvent(event);
    const uint16_t command = owner ? owner->ExecView(this) : 0;
    if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
    ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
    if (!menu_) return;
    switch (event.what) {
        case evMouseDown:
            DoSelect(event);
            break;
        case evKeyDown:
            if (FindItem(GetAltChar(event.keyDown.keyCode))) {
                DoSelect(event);
            } else if (TMenuItem* p = HotKey(event.keyDown.keyCode)) {
                const uint16_t command = p->command;
                ClearEvent(event);
                PutEvent(TEvent::Command(command));
            }
            break;
        case evCommand:
            if (event.message.command == cmMenu) DoSelect(event);
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged && UpdateMenu(menu_)) DrawView();
            break;
        default:
            break;
    }
}

}  // namespace mtw
