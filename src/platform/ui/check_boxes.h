#pragma once
// Check boxes: bit i of the value word is item i, ticked or not.

#include "platform/ui/cluster.h"

namespace mtw {

class TCheckBoxes : public TCluster {
  public:
    using TCluster::TCluster;
    void Draw() override { DrawBox(" [ ] ", 'X'); }
    bool Mark(int item) const override { return item < 16 && ((value >> item) & 1); }
    void Press(int item) override {
        if (item < 16) value ^= static_cast<uint16_t>(1u << item);
    }
};

}  // namespace mtw
