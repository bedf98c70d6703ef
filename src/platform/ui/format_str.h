#pragma once
// Message formatting with the directives the program's texts use: %d
// (signed decimal), %s and %S (a string), %c (a character), %x (hex), %%,
// each with an optional '-' (left-align), '0' (zero fill) and width.
// Arguments are typed values, not a raw parameter block: a missing argument
// formats as nothing, a number given to %s as its decimal text, a character
// given to %d as its code.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mtw {

class FormatArg {
  public:
    FormatArg(int v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(unsigned v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(long v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::kInt), int_(static_cast<long long>(v)) {}
    FormatArg(long long v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(short v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(unsigned short v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(unsigned char v) : kind_(Kind::kInt), int_(v) {}
    FormatArg(char v) : kind_(Kind::kChar), int_(static_cast<unsigned char>(v)) {}
    FormatArg(std::string_view v) : kind_(Kind::kString), str_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::kString), str_(v) {}
    FormatArg(const char* v) : kind_(Kind::kString), str_(v ? v : "") {}

    enum class Kind { kInt, kChar, kString };
    Kind kind() const { return kind_; }
    long long Int() const { return int_; }
    const std::string& Str() const { return str_; }

  private:
    Kind kind_;
    long long int_ = 0;
    std::string str_;
};

std::string FormatStr(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace mtw
