/*
 * Checks how integers are read from text and written back, which Polish noun form follows a count,
 * and what file name is taken from a path.
 */
#include "text/liczby.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

struct NumberCase {
    const char* text;
    int32_t value;
    bool error;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, ReadsTheIntegerSyntax) {
    // Starts as the opposite of the expected flag, so a DoCyfry that left it untouched would fail
    // in every case.
    bool b = !GetParam().error;
    EXPECT_EQ(DoCyfry(GetParam().text, b), GetParam().value) << GetParam().text;
    EXPECT_EQ(b, GetParam().error) << GetParam().text;
}

// Leading spaces pass but trailing ones do not, and an error gives 0. Decimals must fit int32_t,
// while hex may fill all 32 bits as two's complement: $FFFFFFFF is -1, and $100000000 needs a 33rd
// bit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Numbers,
    ::testing::Values(NumberCase{"42", 42, false}, NumberCase{" 42", 42, false},
                      NumberCase{"-17", -17, false}, NumberCase{"+5", 5, false},
                      NumberCase{"$1F", 31, false}, NumberCase{"-$10", -16, false},
                      NumberCase{"$FFFFFFFF", -1, false},
                      NumberCase{"2147483647", INT32_MAX, false},
                      NumberCase{"-2147483648", INT32_MIN, false}, NumberCase{"12a", 0, true},
                      NumberCase{"42 ", 0, true}, NumberCase{"", 0, true},
                      NumberCase{"  ", 0, true}, NumberCase{"-", 0, true}, NumberCase{"$", 0, true},
                      NumberCase{"2147483648", 0, true}, NumberCase{"$100000000", 0, true},
                      NumberCase{"99999999999999999999", 0, true}, NumberCase{"1.5", 0, true}));

TEST(Numbers, DecimalTextHasNoPadding) {
    EXPECT_EQ(DoZnaku(0), "0");
    EXPECT_EQ(DoZnaku(-305), "-305");
    EXPECT_EQ(DoZnaku(INT32_MIN), "-2147483648");
}

TEST(Liczebnik, TakesTheNounFormThatThePolishCountNeeds) {
    // Only 1 itself takes the singular, so 21 and 101 take "pytań". A last digit of 2 to 4 takes
    // "pytania" unless the last two digits are 12 to 14: 22 against 112.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 pytań"},     {1, "1 pytanie"},   {2, "2 pytania"},     {4, "4 pytania"},
        {5, "5 pytań"},     {11, "11 pytań"},   {12, "12 pytań"},     {14, "14 pytań"},
        {21, "21 pytań"},   {22, "22 pytania"}, {101, "101 pytań"},   {112, "112 pytań"},
        {1004, "1004 pytania"}, {16380, "16380 pytań"}, {-2, "-2 pytania"},
    };
    for (const auto& [n, want] : cases)
        EXPECT_EQ(Liczebnik(n, "pytanie", "pytania", "pytań"), want) << n;
}

TEST(NazwaPl, KeepsNameAndExtensionCutTo12) {
    EXPECT_EQ(NazwaPl("/home/nauczyciel/TESTY/GEOGRAF1.MTW"), "GEOGRAF1.MTW");
    EXPECT_EQ(NazwaPl("GEOGRAF1.MTW"), "GEOGRAF1.MTW");
    // The cut does not spare the extension: the first 12 characters end before "_nazwa.mtw".
    EXPECT_EQ(NazwaPl("testy/bardzo_dluga_nazwa.mtw"), "bardzo_dluga");
    EXPECT_EQ(NazwaPl("katalog/"), "");
}

}  // namespace
}  // namespace mtw
