/*
 * Checks how the bytes of an import file become questions, and when they count as UTF-8. Each
 * table case goes through CzytajDic, is copied into plain Rec values and compared as a whole list.
 * The last test asks DicWUtf8 about the encoding alone.
 */
#include "banks/dic.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

struct Rec {
    std::string q;
    std::array<std::string, 3> a;
    std::array<int, 3> pkt;
};

std::vector<Rec> Read(std::string_view bytes) {
    std::vector<Rec> out;
    for (const RekordDic& r : CzytajDic(bytes))
        out.push_back({r.Pytanie, r.Odp, {r.Pkt[0], r.Pkt[1], r.Pkt[2]}});
    return out;
}

// EXPECT_EQ on the vectors compares element by element with this operator; it must stay in the
// namespace of Rec to be found.
bool operator==(const Rec& a, const Rec& b) {
    return a.q == b.q && a.a == b.a && a.pkt == b.pkt;
}

// GoogleTest finds this by argument type and uses it to show records when a comparison fails, as
// text/points pairs.
void PrintTo(const Rec& r, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(r.q);
    for (int i = 0; i < 3; ++i) *os << ", " << ::testing::PrintToString(r.a[i]) << "/" << r.pkt[i];
    *os << "}";
}

struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string file;
    std::vector<Rec> want;
};

class ImportFile : public ::testing::TestWithParam<Case> {};

TEST_P(ImportFile, GivesTheQuestions) {
    EXPECT_EQ(Read(GetParam().file), GetParam().want);
}

const std::string k300(300, 'x');

// Four lines make a record, and lines absent at the end count as empty. An empty answer still has
// 1 point; only a line that is exactly the byte ED gives 0, so ED, empty, ED gives 0, 1, 0. In a
// UTF-8 file a lone φ acts as that mark too, and a character with no counterpart becomes "?". The
// limit of 255 counts characters after conversion: the last case has 300 bytes but 299 characters,
// and keeps ż and 254 x.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFile,
    ::testing::Values(
        Case{"empty", "", {}},
        Case{"one_record_crlf", "Q\r\nA\r\nB\r\nC\r\n", {{"Q", {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"no_final_line_end", "Q\r\nA\r\nB\r\nC", {{"Q", {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"lone_lf", "Q\nA\nB\nC\n", {{"Q", {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"lone_cr", "Q\rA\rB\rC\r", {{"Q", {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"mixed_ends", "Q\r\nA\nB\rC\r\n", {{"Q", {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"five_lines",
             "Q1\r\nA\r\nB\r\nC\r\nQ2\r\n",
             {{"Q1", {"A", "B", "C"}, {1, 1, 1}}, {"Q2", {"", "", ""}, {1, 1, 1}}}},
        Case{"extra_empty_last_line",
             "Q\r\nA\r\nB\r\nC\r\n\r\n",
             {{"Q", {"A", "B", "C"}, {1, 1, 1}}, {"", {"", "", ""}, {1, 1, 1}}}},
        Case{"mark_fields", "\xED\r\n\xED\r\n\r\n\xED\r\n", {{"", {"", "", ""}, {0, 1, 0}}}},
        Case{"mark_with_more_is_text",
             "\xED"
             "abc\r\nx\xED\r\n \xED\r\n\xED \r\n",
             {{"\xED"
               "abc",
               {"x\xED", " \xED", "\xED "},
               {1, 1, 1}}}},
        Case{"ctrl_z_ends_the_file",
             "Q\r\nA\x1A"
             "B\r\nC\r\nD\r\n",
             {{"Q", {"A", "", ""}, {1, 1, 1}}}},
        Case{"ctrl_z_at_start", "\x1AQ\r\nA\r\n", {}},
        Case{"long_line_is_cut_and_its_rest_skipped",
             k300 + "\r\nA\r\nB\r\nC\r\n",
             {{std::string(255, 'x'), {"A", "B", "C"}, {1, 1, 1}}}},
        Case{"mazovia_bytes_stay",
             "\x86\x8D\x91\r\n\xA2\r\n\r\n\r\n",
             {{"\x86\x8D\x91", {"\xA2", "", ""}, {1, 1, 1}}}},
        Case{"utf8_is_converted",
             "Żółw to\r\nφ\r\nżółw\r\n€uro\r\n",
             {{"\xA1\xA2\x92w to", {"", "\xA7\xA2\x92w", "?uro"}, {0, 1, 1}}}},
        Case{"utf8_with_the_mark_byte",
             "Wisła\r\n\xED\r\nżółw\r\n\xED\r\n",
             {{"Wis\x92" "a", {"", "\xA7\xA2\x92w", ""}, {0, 1, 0}}}},
        Case{"utf8_typographic_punctuation",
             "„Tak” – czy nie…\r\n’a’\r\n\r\n\xED\r\n",
             {{"\"Tak\" - czy nie...", {"'a'", "", ""}, {1, 1, 0}}}},
        Case{"utf8_long_line_counts_characters",
             std::string(300, 'x').replace(0, 2, "ż") + "\n\n\n\n",
             {{"\xA7" + std::string(254, 'x'), {"", "", ""}, {1, 1, 1}}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(ImportFileEncoding, UsesUtf8OnlyForValidTextWithNonAsciiLetters) {
    EXPECT_FALSE(DicWUtf8("plain ascii\r\n"));
    EXPECT_TRUE(DicWUtf8("zażółć\r\n"));
    // BF is a UTF-8 continuation byte and cannot start a character, so the text is invalid as
    // UTF-8.
    EXPECT_FALSE(DicWUtf8("za\xBF\xA2\x88\x86\r\n"));  // Mazovia-looking bytes, not UTF-8
    EXPECT_FALSE(DicWUtf8("ascii\x1Ażółć"));           // after Ctrl-Z nothing counts
    // The empty-field mark is the one byte in either encoding.
    EXPECT_TRUE(DicWUtf8("Wisła\r\n\xED\r\n\xED"));
    // 92 is a continuation byte with no lead byte before it, and unlike ED it gets no exemption.
    EXPECT_FALSE(DicWUtf8("Wis\x92" "a\r\n\xED\r\n"));
    // Marks alone are no evidence for UTF-8: the rest is ASCII, so the answer is false.
    EXPECT_FALSE(DicWUtf8("\xED\r\n\xED\r\nascii\r\n"));
}

}  // namespace
}  // namespace mtw
