#pragma once
// The gallery's dialog of every control of the framework.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/dialog.h"

namespace gallery {

// The dialog's data record, in the order the controls are inserted.
struct ControlsRecord {
    static constexpr std::size_t kSize = 31 + 21 + 2 + 2;
    std::array<uint8_t, kSize> bytes{};
};

// Ends its run with cmQuit when its close icon is clicked: that ends the
// gallery.
class ControlsDialog : public mtw::TDialog {
  public:
    ControlsDialog();
    void HandleEvent(mtw::TEvent& event) override;
};

// A short description of the record's contents (Mazovia).
std::string DescribeRecord(const ControlsRecord& rec);

// Command of the button that switches the "Pokaż" button off and on.
constexpr uint16_t cmToggleShow = 1001;
constexpr uint16_t cmShow = 1002;

}  // namespace gallery
