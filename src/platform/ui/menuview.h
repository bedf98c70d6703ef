#pragma once
// What the menu bar and the menu boxes share: the item under the cursor, the
// keys and the mouse while a menu runs modally, short-cut keys, and the
// greying of items whose commands are disabled.
//
// A menu run (Execute) returns the command of the chosen item, or 0 when the
// menu is left (Esc, a click outside). A command event that reaches a
// running menu ends it like Esc and is passed on to the program, except
// cmMenu, which a menu without a parent menu ignores.

#include <memory>

#include "platform/ui/menu.h"
#include "platform/ui/view.h"

namespace mtw {

class TMenuView : public TView {
  public:
    // A view that shows `menu` without owning it; `parent` is the menu this
    // one was opened from (nullptr for a bar or a box of its own).
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent);
    // A view that owns its menu.
    TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu);
    ~TMenuView() override;

    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    uint16_t GetHelpCtx() const override;
    TPalette GetPalette() const override;

    TMenu* Menu() const { return menu_; }
    // The item under the cursor while the menu runs; nullptr otherwise.
    TMenuItem* Current() const;

    // The command item anywhere in this menu or its submenus whose
    // short-cut is `key_code` and whose command is enabled.
    TMenuItem* HotKey(uint16_t key_code);
    // The enabled item of this menu whose hot key is `ch`.
    TMenuItem* FindItem(char ch);

    // Greys or un-greys the items of `menu` from the enabled command set;
    // true when any item changed.
    static bool UpdateMenu(TMenu* menu);

    // The cells of item `index` in this view's coordinates.
    virtual TRect GetItemRect(int index) const = 0;

  protected:
    // The box that shows the submenu of the current item.
    virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu);

    // Runs the menu from an event that opens it (a click, Alt+letter, cmMenu)
    // and posts the chosen command.
    void DoSelect(TEvent& event);

    int current_ = -1;

  private:
    // A modal run, step by step: each kind of event read has its handler.
    struct Run;
    void StartRun();
    void EndRun(const TEvent& e);
    void HandleRunEvent(Run& run);
    void PointAt(Run& run);
    void RunMouseDown(Run& run);
    void RunMouseMove(Run& run);
    void RunMouseUp(Run& run);
    void RunKeyDown(Run& run);
    void RunUpDown(Run& run, bool down);
    void RunLeftRight(Run& run, bool right);
    void RunLetter(Run& run);
    void RunShortCut(Run& run);
    void RunCommand(Run& run);
    void SelectCurrent(Run& run);
    void RunSubMenu(Run& run, TMenuItem* item);
    TRect SubMenuBounds() const;
    void TakeResult(Run& run);

    TMenuView* TopMenu();
    int ItemAt(TPoint local) const;
    bool InsideMenus(TPoint global) const;
    int Step(int from, int delta) const;
    int FirstSelectable() const;
    std::unique_ptr<TMenu> owned_;
    TMenu* menu_;
    TMenuView* parent_ = nullptr;
    // Set by a box when it closes on Left or Right, so that the bar it came
    // from opens the neighbouring submenu at once.
    bool reopen_ = false;
};

}  // namespace mtw
