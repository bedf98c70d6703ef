// The charts of the page: the questions placed by facility and index, the
// flagged ones apart, and a line whose days are spaced as the calendar
// spaces them (leap days and month ends included).

#include "results/wykresy.h"

#include <gtest/gtest.h>

#include "platform/base/dostime.h"

namespace mtw {
namespace {

uint16_t Dzien(uint16_t y, uint16_t m, uint16_t d) {
    return static_cast<uint16_t>(PackTime({y, m, d, 0, 0, 0}) >> 16);
}

TEST(Wykresy, DaysAreCountedByTheCalendar) {
    EXPECT_EQ(DniOd1980(Dzien(1980, 1, 1)), 0);
    EXPECT_EQ(DniOd1980(Dzien(1980, 3, 1)), 31 + 29);
    EXPECT_EQ(DniOd1980(Dzien(1981, 1, 1)), 366);
    EXPECT_EQ(DniOd1980(Dzien(2000, 3, 1)) - DniOd1980(Dzien(2000, 2, 28)), 2) << "2000 leaps";
    EXPECT_EQ(DniOd1980(Dzien(2100, 3, 1)) - DniOd1980(Dzien(2100, 2, 28)), 1) << "2100 does not";
    EXPECT_EQ(DniOd1980(Dzien(2027, 1, 1)) - DniOd1980(Dzien(2026, 9, 1)), 122);
}

TEST(Wykresy, QuestionsStandWhereTheirFiguresPutThem) {
    StatTestu t;
    t.nazwa = "T.MTW";
    StatPytania a, b, c;
    a.nr = 1;
    a.odpowiedzi = 4;
    a.latwosc = 0.5;
    a.moc = 0.0;
    b.nr = 2;
    b.odpowiedzi = 4;
    b.latwosc = 1.0;
    b.moc = -1.0;
    c.nr = 3;  // no index: not drawn
    c.odpowiedzi = 1;
    t.pytania = {a, b, c};
    const std::string svg = WykresTrudnosciHtml(t, {false, true, false});
    // The plot is 360 wide from x 44 and 220 high from y 12.
    EXPECT_NE(svg.find("<circle class=\"punkt\" cx=\"224\" cy=\"122\" r=\"5\">"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<circle class=\"flaga\" cx=\"404\" cy=\"232\" r=\"6\">"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("Pytanie 2: łatwość 100 %, moc -1,00, do sprawdzenia"), std::string::npos);
    EXPECT_EQ(svg.find("Pytanie 3"), std::string::npos);
    t.pytania = {c};
    EXPECT_EQ(WykresTrudnosciHtml(t, {}), "") << "nothing to draw";
}

TEST(Wykresy, ALineThroughTheYearSpacesItsDays) {
    // 1, 2 and 11 January: a tenth and the whole of the width.
    const std::string svg = LiniaRokuHtml(
        "T", {{Dzien(2027, 1, 11), 100, "c"}, {Dzien(2027, 1, 1), 0, "a"},
              {Dzien(2027, 1, 2), 50, "b"}});
    EXPECT_NE(svg.find("<polyline class=\"linia\" points=\"44,232 80,122 404,12 \"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find(">2027-01-01<"), std::string::npos);
    EXPECT_NE(svg.find(">2027-01-11<"), std::string::npos);
    // One day stands in the middle; no day, no chart.
    EXPECT_NE(LiniaRokuHtml("T", {{Dzien(2027, 1, 1), 50, "a"}}).find("points=\"224,122 \""),
              std::string::npos);
    EXPECT_EQ(LiniaRokuHtml("T", {}), "");
}

}  // namespace
}  // namespace mtw
