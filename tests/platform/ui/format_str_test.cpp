#include "platform/ui/format_str.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

TEST(FormatStr, DirectivesWidthsAndFlags) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {FormatStr("%d punktów z %d\rOcena: ", {17, 20}), "17 punktów z 20\rOcena: "},
        {FormatStr("Test %S został zmodyfikowany.", {"A.MTW"}), "Test A.MTW został zmodyfikowany."},
        {FormatStr("[%5d|%-5d|%05d]", {42, 42, -42}), "[   42|42   |-0042]"},
        {FormatStr("[%-12s|%3s]", {"PLIK.MTW", "Maj"}), "[PLIK.MTW    |Maj]"},
        {FormatStr("%2d:%02d%cm", {2, 5, 'p'}), " 2:05pm"},
        {FormatStr(" %-12s %-9d %3s %2d, %4d  %2d:%02d%cm",
                   {"A.MTW", 1234, "Maj", 13, 1998, 2, 2, 'p'}),
         " A.MTW        1234      Maj 13, 1998   2:02pm"},
        {FormatStr("100%% %x %X", {255, 255}), "100% ff FF"},
        // Missing arguments give nothing; surplus ones are ignored.
        {FormatStr("a%db%sc", {}), "abc"},
        {FormatStr("%d", {1, 2}), "1"},
        // Typed arguments cross over sensibly.
        {FormatStr("%d %c %s", {'A', 66, 7}), "65 B 7"},
        {FormatStr("%c|%x|%d", {"Ala", "x", 3}), "A||3"},  // %x of a text: nothing
        // Length letters are read over; zero fill is for numbers only.
        {FormatStr("%ld|%hu|%i|%05s|%03c", {5, 6, 7, "ab", 'z'}), "5|6|7|   ab|  z"},
        {FormatStr("%q", {1}), "%q"},
        {FormatStr("a%-5", {1}), "a%-5"},
        {FormatStr("end%", {}), "end%"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace mtw
