#pragma once
// Numbers to texts and back, and the name part of a path.

#include <cstdint>
#include <string>

namespace mtw {

// Decimal text of I, "-" before a negative one, no padding.
std::string DoZnaku(int32_t I);

// N followed by the Polish form of a noun that a count takes: `jeden` after
// 1 ("1 pytanie"), `kilka` after a number ending in 2, 3 or 4 but not in 12,
// 13 or 14 ("2 pytania", "23 pytania"), `wiele` after every other ("5 pytań",
// "12 pytań", "0 pytań").
std::string Liczebnik(int64_t N, const std::string& jeden, const std::string& kilka,
                      const std::string& wiele);

// The number in S: leading spaces, an optional sign, then decimal digits or
// "$" and hexadecimal digits. Anything else, nothing at all or a value beyond
// 32 bits sets B and gives 0. Hexadecimal values up to $FFFFFFFF are taken as
// the 32-bit pattern ($FFFFFFFF is -1).
int32_t DoCyfry(const std::string& S, bool& B);

// The file name and extension of a path, without its directory, cut to 12
// characters.
std::string NazwaPl(const std::string& S);

}  // namespace mtw
