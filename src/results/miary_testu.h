#pragma once
// The test as a whole, as the quiz reports of Moodle give it: from the
// totals of the finished runs of one version of a test, the mean, median and
// standard deviation of the score, the skewness and kurtosis of their
// distribution, the coefficient of internal consistency (Cronbach's alpha,
// which for questions scored right or wrong is KR-20), and the error ratio
// and standard error of measurement that follow from it. A figure that
// cannot be had says why instead.
//
// The totals are kept as a count of each total, so that a year of runs
// needs room for its distinct scores only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mtw {

// A figure, or why there is none (Mazovia).
struct Miara {
    std::optional<double> v;
    std::string powod;
    explicit operator bool() const { return v.has_value(); }
    double operator*() const { return *v; }
};

// How many runs reached each total.
using RozkladSum = std::map<uint32_t, int64_t>;

struct MiaryTestu {
    int64_t podejscia = 0;
    uint32_t max = 0;  // the test's maximum points
    int pytania = 0;
    bool kr20 = false;  // every question is scored right or wrong
    Miara srednia, mediana, odchylenie;  // points
    Miara skosnosc, kurtoza;
    Miara alfa;                // 0..1 (below 0 for a test whose questions work against each other)
    Miara wskaznik_bledu;      // 0..1 and beyond
    Miara blad_standardowy;    // points
};

// The figures of the runs whose totals are `sumy`, on a test of `max` points
// whose questions' scores have the sample variances `wariancje` (one per
// question, over the same runs); `kr20` when every question is scored right
// or wrong.
MiaryTestu LiczMiaryTestu(const RozkladSum& sumy, uint32_t max,
                          const std::vector<double>& wariancje, bool kr20);

// `v` with `miejsc` decimals and a decimal comma ("-0,50", "3,1").
std::string Dziesietnie(double v, int miejsc);

}  // namespace mtw
