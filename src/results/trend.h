#pragma once
// A test lesson by lesson: for each day that finished runs of it were
// taken, how many, their mean and the facility of each question, to show a
// question that got easier or a class that fell behind.

#include <cstdint>
#include <string>
#include <vector>

namespace mtw {

struct StatystykaPytan;

struct DzienTestu {
    uint16_t dzien = 0;  // the packed date's upper half
    int64_t podejscia = 0;
    double srednia = 0;            // mean points
    std::vector<double> latwosc;   // per question, 0..1
};

// The days as UTF-8 text for a terminal, one table per test.
std::string TrendTekst(const StatystykaPytan& s, bool ascii);

// The day of a packed date as "YYYY-MM-DD".
std::string DzienTekst(uint16_t dzien);

}  // namespace mtw
