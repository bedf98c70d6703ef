#pragma once
// The status line at the bottom of the program: key items chosen by the help
// context of what has the focus, a hint for that context after them, and
// mouse clicks on the items. The program hands it every key before anything
// else sees it, so its keys work in every window and dialog.

#include <string>
#include <vector>

#include "platform/ui/view.h"

namespace mtw {

struct TStatusItem {
    std::string text;  // the key's name between tildes; empty for a hidden key
    uint16_t key_code = 0;
    uint16_t command = 0;
};

// The items shown while the help context lies in [min, max].
struct TStatusDef {
    TStatusDef(uint16_t min_ctx, uint16_t max_ctx) : min(min_ctx), max(max_ctx) {}

    // A visible item.
    TStatusDef& Item(std::string text, uint16_t key_code, uint16_t command) {
        items.push_back({std::move(text), key_code, command});
        return *this;
    }
    // A key without text: bound, but not shown.
    TStatusDef& Key(uint16_t key_code, uint16_t command) { return Item({}, key_code, command); }

    uint16_t min, max;
    std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
  public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // Follows the help context of the modal view's focus (or the selected
    // menu item), called from the program's idle passes.
    void Update() override;

    // The hint shown after the items for `help_ctx`; none by default.
    virtual std::string Hint(uint16_t help_ctx);

    // The items in force for the current help context.
    const std::vector<TStatusItem>& Items() const;

  private:
    void FindItems();
    const TStatusItem* ItemAt(int x) const;
    void DrawSelect(const TStatusItem* selected);

    std::vector<TStatusDef> defs_;
    const TStatusDef* current_def_ = nullptr;
};

}  // namespace mtw
