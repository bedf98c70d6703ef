#pragma once
// Every seam a test may fill (clocks, memory, message boxes, file faults...)
// is a setter that takes the new value and gives back the one it replaces.
// ScopedSeam<&SetX> sets it for one scope and puts the old one back at the
// scope's end, also when an assertion leaves the test early, so that no test
// leaves its stand-in behind for the next.

#include <utility>

namespace mtw {

template <typename Setter>
struct SeamValue;

template <typename Value>
struct SeamValue<Value (*)(Value)> {
    using Type = Value;
};

template <auto Set>
class ScopedSeam {
  public:
    using Value = typename SeamValue<decltype(Set)>::Type;

    explicit ScopedSeam(Value value) : old_(Set(std::move(value))) {}
    ~ScopedSeam() { Set(std::move(old_)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

  private:
    Value old_;
};

}  // namespace mtw
