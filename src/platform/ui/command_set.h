#pragma once
// A set of command codes. The views keep one set of enabled commands for the
// whole program: buttons grey themselves, menus grey their items and status
// keys ignore commands that are not in it.

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace mtw {

class TCommandSet {
  public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) bits_.set(c);
    }
    // Every command in the set.
    static TCommandSet All() {
        TCommandSet s;
        s.bits_.set();
        return s;
    }

    bool Has(uint16_t command) const { return bits_.test(command); }
    void EnableCmd(uint16_t command) { bits_.set(command); }
    void DisableCmd(uint16_t command) { bits_.reset(command); }
    void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }

    TCommandSet& operator+=(uint16_t c) {
        EnableCmd(c);
        return *this;
    }
    TCommandSet& operator-=(uint16_t c) {
        DisableCmd(c);
        return *this;
    }
    TCommandSet& operator+=(const TCommandSet& s) {
        EnableCmd(s);
        return *this;
    }
    TCommandSet& operator-=(const TCommandSet& s) {
        DisableCmd(s);
        return *this;
    }
    TCommandSet operator&(const TCommandSet& s) const {
        TCommandSet r;
        r.bits_ = bits_ & s.bits_;
        return r;
    }
    TCommandSet operator|(const TCommandSet& s) const {
        TCommandSet r;
        r.bits_ = bits_ | s.bits_;
        return r;
    }
    bool operator==(const TCommandSet&) const = default;

  private:
    std::bitset<65536> bits_;
};

}  // namespace mtw
