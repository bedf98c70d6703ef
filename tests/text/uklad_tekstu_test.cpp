#include "text/uklad_tekstu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace mtw {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    out.push_back(line);
    return out;
}

struct LineCase {
    uint8_t margin;
    const char* text;
    uint8_t width;
    const char* line;  // without the CR
    const char* rest;
};

class OneLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLine, CutsAfterTheLastSpaceThatFitsOrHardAtTheWidth) {
    const LineCase& c = GetParam();
    std::string text = c.text;
    Szer = 0;
    const std::string line = FormatujLinie(c.margin, text, c.width);
    EXPECT_EQ(Szer, 1);
    EXPECT_EQ(text, c.rest);
    const bool last = std::string(c.rest).empty();
    EXPECT_EQ(line, std::string(c.line) + (last ? "" : "\r"));
    std::string again = c.text;
    EXPECT_EQ(FormatujLinie2(c.margin, again, c.width), c.line);
    EXPECT_EQ(again, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneLine,
                         ::testing::Values(LineCase{2, "abc def ghi", 8, "  abc ", "def ghi"},
                                           LineCase{0, "abc def ghi", 11, "abc def ghi", ""},
                                           LineCase{0, "abcdefghijkl", 5, "abcde", "fghijkl"},
                                           LineCase{3, "abcdefghijkl", 6, "   abc", "defghijkl"},
                                           LineCase{0, "abc  def", 4, "abc ", " def"},
                                           LineCase{0, "", 10, "", ""},
                                           LineCase{4, "", 10, "    ", ""},
                                           // A width of 0 still moves on.
                                           LineCase{0, "ab", 0, "a", "b"},
                                           // A margin as wide as the line leaves
                                           // room for one character, so the rest
                                           // always gets shorter.
                                           LineCase{6, "abc", 6, "     a", "bc"},
                                           LineCase{9, "abc", 4, "   a", "bc"}));

TEST(FormatujLinie, WideMarginsStillEndTheText) {
    std::string text(200, 'x');
    int lines = 0;
    while (!text.empty() && lines < 1000) {
        FormatujLinie2(20, text, 10);
        ++lines;
    }
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(lines, 200);
}

TEST(DoLini, WrapsTheWholeTextWithItsTwoMargins) {
    std::string text = "Ala ma kota a kot ma Ale";
    EXPECT_EQ(DoLini(4, 0, text, 12), 3);
    EXPECT_EQ(text, "    Ala ma \rkota a kot \rma Ale");
    EXPECT_EQ(Szer, 3);
}

TEST(DoLini, NarrowWidthsAreRaisedTo10AndWideMarginsLoweredTo5) {
    std::string narrow = "aaaaaaaaaaaaaaa";
    EXPECT_EQ(DoLini(0, 0, narrow, 5), 2);
    EXPECT_EQ(narrow, "aaaaaaaaaa\raaaaa");
    std::string indented = "xx yy";
    DoLini(7, 7, indented, 40);
    EXPECT_EQ(indented, "     xx yy");
}

TEST(DoLini, EmptyTextIsOneLine) {
    std::string text;
    EXPECT_EQ(DoLini(0, 3, text, 20), 1);
    EXPECT_EQ(text, "");
}

TEST(DoLini, LinesBeyond255CharactersAreDroppedAndCountedOnce) {
    std::string text;
    for (int i = 0; i < 28; ++i) text += "abcdefgh ";  // 252 characters
    const uint8_t n = DoLini(0, 5, text, 10);
    // The first line breaks after its word; every later word is cut hard
    // (its margin leaves no room) into "     abcde" and "     fgh ". Eleven
    // words fit after the first line and the twelfth's first half too
    // (252 characters); its second half would pass 255 and is refused.
    std::string want = "abcdefgh \r";
    for (int i = 0; i < 11; ++i) want += "     abcde\r     fgh \r";
    want += "     abcde\r";
    EXPECT_EQ(text, want);
    EXPECT_EQ(n, 25);  // 24 lines kept, and the refused one counted
    for (const std::string& l : Lines(text)) EXPECT_LE(l.size(), 10u);
}

TEST(CzyZnaki, LooksAtTheFirstCharactersOnly) {
    EXPECT_TRUE(CzyZnaki(' ', "abc", 0));
    EXPECT_TRUE(CzyZnaki(' ', "  a", 2));
    EXPECT_FALSE(CzyZnaki(' ', "  a", 3));
    EXPECT_FALSE(CzyZnaki(' ', " ", 2));
}

TEST(Wypeln, RepeatsUpTo255Characters) {
    EXPECT_EQ(Wypeln("-", 0), "");
    EXPECT_EQ(Wypeln("ab", 3), "ababab");
    EXPECT_EQ(Wypeln("abc", 200).size(), 255u);
}

TEST(PStr2Str, NoneIsEmpty) {
    const std::string s = "x";
    EXPECT_EQ(PStr2Str(&s), "x");
    EXPECT_EQ(PStr2Str(nullptr), "");
}

}  // namespace
}  // namespace mtw
