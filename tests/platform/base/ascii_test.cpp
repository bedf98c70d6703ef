#include "platform/base/ascii.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace mtw {
namespace {

// Under a Latin-2 locale the C library's tolower would turn 0xA1 (Ą) into
// 0xB1 (ą); a Mazovia byte (0x86 is ą, 0x8F is Ą) would change meaning. The
// ASCII fold leaves every byte above 0x7F as it is, whatever the locale.
TEST(Ascii, OnlyTheAsciiLettersFoldAndEveryOtherByteStays) {
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_CTYPE, "pl_PL.ISO-8859-2");  // when the machine has it
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
        EXPECT_EQ(AsciiLower(c), upper ? static_cast<char>(b + 32) : c) << b;
        EXPECT_EQ(AsciiUpper(c), lower ? static_cast<char>(b - 32) : c) << b;
        EXPECT_EQ(IsAsciiAlpha(c), upper || lower) << b;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(AsciiLowered("PRS310_T.WYN \x8F\xA1"), "prs310_t.wyn \x8F\xA1");
    EXPECT_EQ(AsciiUppered("beznazwy.mtw \x86\xB1"), "BEZNAZWY.MTW \x86\xB1");
}

TEST(Ascii, NamesCompareIgnoringTheCaseOfAsciiLettersOnly) {
    struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"PRS310_T.WYN", "prs310_t.wyn", true},
        {"Beznazwy.Mtw", "BEZNAZWY.MTW", true},
        {"", "", true},
        {"A.DIC", "A.DI", false},
        {"\x86.MTW", "\x8F.MTW", false},  // Mazovia ą and Ą are different names
        {"a[", "A{", false},              // '[' and '{' are 32 apart but no letters
    };
    for (const auto& c : cases) EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a;
}

}  // namespace
}  // namespace mtw
