#pragma once
// Radio buttons: the value word is the index of the chosen item; moving the
// focus with the arrows chooses as it goes.

#include "platform/ui/cluster.h"

namespace mtw {

class TRadioButtons : public TCluster {
  public:
    using TCluster::TCluster;
    // The small centred dot of the PC character set marks the choice.
    void Draw() override { DrawBox(" ( ) ", 0x07); }
    bool Mark(int item) const override { return item == value; }
    void Press(int item) override { value = static_cast<uint16_t>(item); }
    void MovedTo(int item) override { value = static_cast<uint16_t>(item); }
    void SetData(std::span<const uint8_t> rec) override {
        TCluster::SetData(rec);
        sel = value < ItemCount() ? value : 0;
        DrawView();
    }
};

}  // namespace mtw
