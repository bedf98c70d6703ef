#pragma once
// The charts of the page a teacher looks at rather than reads, drawn as SVG
// in the page itself: the questions of a test by difficulty and
// discrimination, and a line through the year (a test's mean or a
// student's results, day by day).

#include <cstdint>
#include <string>
#include <vector>

#include "results/statystyka.h"

namespace mtw {

// The questions of `t` as points: facility across (0 to 100 %), the 27 %
// index up (-1 to 1); those `flagi` marks (one per question) drawn apart.
// "" when no question has an index.
std::string WykresTrudnosciHtml(const StatTestu& t, const std::vector<bool>& flagi);

struct PunktRoku {
    uint16_t dzien = 0;    // the packed date's upper half
    double procent = 0;    // 0..100
    std::string opis;      // Mazovia, the point's title
};

// A line of percentages through the year, the days spaced as the calendar
// spaces them; `tytul` (UTF-8) under it. "" without points.
std::string LiniaRokuHtml(const std::string& tytul, const std::vector<PunktRoku>& punkty);

// The days since 1 January 1980 of a packed date.
int64_t DniOd1980(uint16_t dzien);

// The style of both charts, for the page's style sheet.
extern const char* const kStylWykresow;

}  // namespace mtw
