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

uint16_t TMenuView::Execute() {
    enum class Action { kNothing, kSelect, kReturn };
    const bool bar = size.y == 1;
    bool auto_select = false;
    uint16_t result = 0;
    TEvent e;
    if (menu_) {
        current_ = static_cast<int>(menu_->default_index);
        if (current_ >= static_cast<int>(menu_->items.size()) ||
            !Selectable(menu_->items[static_cast<std::size_t>(current_)]))
            current_ = FirstSelectable();
    }
    DrawView();
    Action action;
    do {
        action = Action::kNothing;
        GetEvent(e);
        const int before = current_;
        switch (e.what) {
            case evMouseDown:
                if (MouseInView(e.mouse.where)) {
                    const int at = ItemAt(MakeLocal(e.mouse.where));
                    if (at >= 0 && Selectable(menu_->items[static_cast<std::size_t>(at)]))
                        current_ = at;
                    if (bar) auto_select = true;
                } else {
                    // Outside this menu: the menu it came from, or the end.
                    action = Action::kReturn;
                    if (!InsideMenus(e.mouse.where) && !parent_) ClearEvent(e);
                }
                break;
            case evMouseMove:
                if (e.mouse.buttons != 0 && MouseInView(e.mouse.where)) {
                    const int at = ItemAt(MakeLocal(e.mouse.where));
                    if (at >= 0 && Selectable(menu_->items[static_cast<std::size_t>(at)]))
                        current_ = at;
                    if (bar) auto_select = true;
                } else if (e.mouse.buttons != 0 && parent_ && InsideMenus(e.mouse.where) &&
                           parent_->ItemAt(parent_->MakeLocal(e.mouse.where)) !=
                               parent_->current_) {
                    action = Action::kReturn;  // dragged onto another title of the bar
                }
                break;
            case evMouseUp:
                if (MouseInView(e.mouse.where)) {
                    const int at = ItemAt(MakeLocal(e.mouse.where));
                    if (at >= 0 && at == current_) {
                        if (!bar || !Current()->IsSubMenu()) action = Action::kSelect;
                    }
                }
                break;
            case evKeyDown:
                switch (e.keyDown.keyCode) {
                    case kbUp:
                    case kbDown:
                        if (!bar) {
                            current_ = Step(current_, e.keyDown.keyCode == kbDown ? 1 : -1);
                        } else if (e.keyDown.keyCode == kbDown) {
                            auto_select = true;
                        }
                        break;
                    case kbLeft:
                    case kbRight:
                        if (bar) {
                            current_ = Step(current_, e.keyDown.keyCode == kbRight ? 1 : -1);
                        } else if (parent_ && parent_->size.y == 1) {
                            parent_->reopen_ = true;
                            action = Action::kReturn;
                        }
                        break;
                    case kbHome:
                        current_ = FirstSelectable();
                        break;
                    case kbEnd:
                        current_ = Step(-1, -1);
                        break;
                    case kbEnter:
                        if (bar) auto_select = true;
                        action = Action::kSelect;
                        break;
                    case kbEsc:
                        action = Action::kReturn;
                        ClearEvent(e);
                        break;
                    default: {
                        TMenuView* target = this;
                        char ch = GetAltChar(e.keyDown.keyCode);
                        if (ch == 0)
                            ch = static_cast<char>(e.keyDown.CharCode());
                        else
                            target = TopMenu();
                        TMenuItem* p = target->FindItem(ch);
                        if (!p) {
                            TMenuItem* hot = TopMenu()->HotKey(e.keyDown.keyCode);
                            if (hot) {
                                result = hot->command;
                                action = Action::kReturn;
                                ClearEvent(e);
                            }
                        } else if (target == this) {
                            current_ = static_cast<int>(p - menu_->items.data());
                            if (bar) auto_select = true;
                            action = Action::kSelect;
                        } else if (parent_ != target || parent_->Current() != p) {
                            if (parent_ == target) parent_->reopen_ = true;
                            action = Action::kReturn;
                        }
                        break;
                    }
                }
                break;
            case evCommand:
                if (e.message.command == cmMenu) {
                    auto_select = false;
                    if (parent_)
                        action = Action::kReturn;
                    else
                        ClearEvent(e);
                } else {
                    action = Action::kReturn;
                }
                break;
            case evBroadcast:
                if (e.message.command == cmCommandSetChanged && UpdateMenu(menu_)) DrawView();
                ClearEvent(e);
                break;
            default:
                break;
        }
        if (before != current_) DrawView();

        TMenuItem* item = Current();
        if ((action == Action::kSelect || (action == Action::kNothing && auto_select)) && item) {
            if (item->IsSubMenu()) {
                if (e.what == evMouseDown) ClearEvent(e);
                TRect r = GetItemRect(current_);
                r.a.x += origin.x;
                r.a.y = origin.y + r.b.y;
                if (!bar) {
                    r.a.x += 2;
                    r.a.y = origin.y + GetItemRect(current_).a.y + 1;
                }
                r.b = owner ? owner->size : TPoint{r.a.x + 1, r.a.y + 1};
                std::unique_ptr<TMenuView> sub = NewSubView(r, item->sub_menu.get());
                reopen_ = false;
                result = owner ? owner->ExecView(sub.get()) : 0;
                sub.reset();
                auto_select = reopen_;
                reopen_ = false;
                if (result == 0) action = Action::kNothing;
            } else if (action == Action::kSelect) {
                result = item->disabled ? 0 : item->command;
            }
        }
        if (result != 0 && CommandEnabled(result)) {
            action = Action::kReturn;
            ClearEvent(e);
        } else {
            result = 0;
            if (action == Action::kSelect) action = Action::kNothing;
        }
    } while (action != Action::kReturn);

    // What ended the menu without being its business goes on: to the menu
    // it came from, or (commands only) to the program.
    if (e.what != evNothing && (parent_ || e.what == evCommand)) PutEvent(e);
    if (menu_ && current_ >= 0) menu_->default_index = static_cast<std::size_t>(current_);
    current_ = -1;
    DrawView();
    return result;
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
