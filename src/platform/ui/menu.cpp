/*
 * Builds the tree of menu items that menu views show. TSubMenu gathers entries in the TMenu of its
 * own item, then gives that item away when converted to a TMenuItem, which is how Sub and both `+`
 * operators store it.
 */
#include "platform/ui/menu.h"

namespace mtw {

TMenuItem NewItem(std::string name, uint16_t command, uint16_t key_code, uint16_t help_ctx,
                  std::string param) {
    TMenuItem item;
    item.name = std::move(name);
    item.command = command;
    item.key_code = key_code;
    item.help_ctx = help_ctx;
    item.param = std::move(param);
    return item;
}

TMenuItem NewLine() {
    return TMenuItem{};
}

TSubMenu::TSubMenu(std::string name, uint16_t key_code, uint16_t help_ctx) {
    item_.name = std::move(name);
    item_.key_code = key_code;
    item_.help_ctx = help_ctx;
    // Created at once so that Item, Line and Sub can append without a null check. Conversion moves
    // it out, so a converted builder can't be added to.
    item_.sub_menu = std::make_unique<TMenu>();
}

TSubMenu& TSubMenu::Item(std::string name, uint16_t command, uint16_t key_code, uint16_t help_ctx,
                         std::string param) & {
    item_.sub_menu->items.push_back(
        NewItem(std::move(name), command, key_code, help_ctx, std::move(param)));
    return *this;
}

TSubMenu& TSubMenu::Line() & {
    item_.sub_menu->items.push_back(NewLine());
    return *this;
}

TSubMenu& TSubMenu::Sub(TSubMenu sub) & {
    item_.sub_menu->items.push_back(std::move(sub));
    return *this;
}

TSubMenu::operator TMenuItem() && {
    return std::move(item_);
}

std::vector<TMenuItem> operator+(TSubMenu&& a, TSubMenu&& b) {
    std::vector<TMenuItem> list;
    // Items own their submenus through unique_ptr and can't be copied, which rules out an
    // initializer list here.
    list.push_back(std::move(a));
    list.push_back(std::move(b));
    return list;
}

std::vector<TMenuItem> operator+(std::vector<TMenuItem>&& list, TSubMenu&& b) {
    list.push_back(std::move(b));
    return std::move(list);
}

}  // namespace mtw
