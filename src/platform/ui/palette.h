#pragma once
// A palette maps a view's colour numbers (1-based) into its owner's palette;
// the application's palette gives the attribute bytes. An empty palette
// passes colour numbers through unchanged.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mtw {

class TPalette {
  public:
    TPalette() = default;
    TPalette(std::initializer_list<uint8_t> entries) : data_(entries.begin(), entries.end()) {}
    explicit TPalette(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

    int Size() const { return static_cast<int>(data_.size()); }
    bool Empty() const { return data_.empty(); }
    // Entry `index`, counted from 1.
    uint8_t operator[](int index) const { return static_cast<uint8_t>(data_[index - 1]); }
    // This palette followed by `tail` (the program's palette extends the
    // framework's with entries of its own).
    TPalette operator+(const TPalette& tail) const {
        TPalette r = *this;
        r.data_ += tail.data_;
        return r;
    }
    bool operator==(const TPalette&) const = default;

  private:
    std::basic_string<char> data_;
};

}  // namespace mtw
