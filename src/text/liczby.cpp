/*
 * Converts between numbers and text without shared state; DoCyfry reports a refusal through B,
 * since the 0 it returns then is also a valid number.
 */
#include "text/liczby.h"

#include "platform/base/file.h"

namespace mtw {

std::string DoZnaku(int32_t I) {
    return std::to_string(I);
}

std::string Liczebnik(int64_t N, const std::string& jeden, const std::string& kilka,
                      const std::string& wiele) {
    const int64_t n = N < 0 ? -N : N;
    // The tens digit sets the teens apart: 22 has tens 2 and takes `kilka`, 12 has tens 1 and
    // takes `wiele`.
    const int64_t jednosci = n % 10, dziesiatki = n % 100 / 10;
    const std::string& forma =
        n == 1 ? jeden : (jednosci >= 2 && jednosci <= 4 && dziesiatki != 1 ? kilka : wiele);
    return std::to_string(N) + " " + forma;
}

int32_t DoCyfry(const std::string& S, bool& B) {
    B = true;
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ') ++i;
    bool minus = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) minus = S[i++] == '-';
    const bool hex = i < S.size() && S[i] == '$';
    if (hex) ++i;
    if (i == S.size()) return 0;
    const uint64_t limit = hex ? 0xFFFFFFFFull : (minus ? 0x80000000ull : 0x7FFFFFFFull);
    uint64_t v = 0;
    for (; i < S.size(); ++i) {
        const char c = S[i];
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return 0;
        }
        v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Checked after each digit, so v fits 32 bits before the next multiplication and the
        // 64-bit product cannot overflow.
        if (v > limit) return 0;
    }
    B = false;
    const auto bits = static_cast<uint32_t>(v);
    // Negated as unsigned, so that -2147483648 passes: its bits 0x80000000 negate to themselves,
    // where negating an int32_t would overflow.
    return static_cast<int32_t>(minus ? 0u - bits : bits);
}

std::string NazwaPl(const std::string& S) {
    return BaseName(S).substr(0, 12);
}

}  // namespace mtw
