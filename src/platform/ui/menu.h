#pragma once
// The data of menus: items with their commands, short-cut keys and help
// contexts, separators and submenus. Menu views (bar and boxes) draw and run
// these; the program builds them once, for example:
//
//   auto bar = std::make_unique<TMenu>(
//       TSubMenu("~T~est", kbAltT, hcTest)
//           .Item("~O~dczytaj...", cmOdczytaj, kbF3, hcTOpen, "F3")
//           .Line()
//           .Item("W~y~jście", cmWyjscie, kbAltQ, hcTExit, "Alt-Q")
//       + TSubMenu("~P~ytania", kbAltP, hcPytania)
//           .Item("~D~opisz...", cmDodaj, kbNoKey, hcPDopisanie));

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mtw {

class TMenu;

struct TMenuItem {
    std::string name;       // text with the hot key between tildes; empty for a separator
    uint16_t command = 0;   // 0 for a submenu or a separator
    bool disabled = false;  // follows the command set for command items
    uint16_t key_code = 0;  // short-cut key, 0 for none
    uint16_t help_ctx = 0;
    std::string param;  // the short-cut's shown text, such as "F3" or "Alt-Q"
    std::unique_ptr<TMenu> sub_menu;

    bool IsLine() const { return name.empty(); }
    bool IsSubMenu() const { return sub_menu != nullptr; }
};

class TMenu {
  public:
    TMenu() = default;
    explicit TMenu(std::vector<TMenuItem> menu_items) : items(std::move(menu_items)) {}
    explicit TMenu(TMenuItem single) { items.push_back(std::move(single)); }

    // Appends an item; returns the menu so that calls chain.
    TMenu& Add(TMenuItem item) {
        items.push_back(std::move(item));
        return *this;
    }

    std::vector<TMenuItem> items;
    std::size_t default_index = 0;  // the item a box selects when it opens
};

// A command item.
TMenuItem NewItem(std::string name, uint16_t command, uint16_t key_code = 0, uint16_t help_ctx = 0,
                  std::string param = {});

// A separator line.
TMenuItem NewLine();

// Builds a submenu item by item; it turns into a menu item where one is
// wanted, and `a + b` puts two submenus side by side (a menu bar's list).
class TSubMenu {
  public:
    TSubMenu(std::string name, uint16_t key_code = 0, uint16_t help_ctx = 0);

    TSubMenu& Item(std::string name, uint16_t command, uint16_t key_code = 0, uint16_t help_ctx = 0,
                   std::string param = {}) &;
    TSubMenu& Line() &;
    TSubMenu& Sub(TSubMenu sub) &;  // a nested submenu
    // The same on a temporary, so that a whole menu is one expression.
    TSubMenu&& Item(std::string name, uint16_t command, uint16_t key_code = 0,
                    uint16_t help_ctx = 0, std::string param = {}) && {
        return std::move(Item(std::move(name), command, key_code, help_ctx, std::move(param)));
    }
    TSubMenu&& Line() && { return std::move(Line()); }
    TSubMenu&& Sub(TSubMenu sub) && { return std::move(Sub(std::move(sub))); }

    operator TMenuItem() &&;

  private:
    TMenuItem item_;
};

// A list of submenus for a menu bar.
std::vector<TMenuItem> operator+(TSubMenu&& a, TSubMenu&& b);
std::vector<TMenuItem> operator+(std::vector<TMenuItem>&& list, TSubMenu&& b);

}  // namespace mtw
