#pragma once
// The figures of each question beside its facility and index, as the quiz
// reports of Moodle give them: the standard deviation of its score, the
// score of a random guess, its intended weight (its share of the test's
// maximum) and effective weight (its share of the spread of the totals),
// the discriminative efficiency (its covariance with the rest of the test
// over the highest that covariance could have been), and the answers of a
// choice question that (almost) nobody chose.
//
// A question's scores are kept as the count of each pair of its points and
// the rest of the run's total, so that the room grows with the distinct
// scores only, never with the runs.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace mtw {

// The points of one question in the counted runs, beside the rest of each
// run's total (the total without this question).
struct SumyPytania {
    int64_t n = 0;
    double x = 0, xx = 0, r = 0, rr = 0, xr = 0;
    std::map<uint32_t, int64_t> punkty;  // the question's points -> runs
    std::map<uint32_t, int64_t> reszty;  // the rest of the total -> runs

    void Dodaj(uint32_t pkt, uint32_t reszta);
    // Sample variance of the question's points; of the rest; sample
    // covariance of the two; of the points with the whole total.
    double WariancjaPunktow() const;
    double WariancjaReszty() const;
    double KowariancjaZReszta() const;
    double KowariancjaZWynikiem() const;
};

// A share of a distractor's choices below which it is said to do no work.
inline constexpr double kMartwyDystraktor = 0.05;

// How far an effective weight may stray from the intended one, as a share of
// the intended, before the question is flagged.
inline constexpr double kOdchylenieWagi = 0.5;

struct MiaryPytania {
    std::optional<double> odchylenie;     // of the points, as a share of the maximum
    double zgadywanie = 0;                // the facility a random pick gives, 0..1
    double waga_zamierzona = 0;           // 0..1
    std::optional<double> waga_efektywna;  // 0..1; none with a negative covariance
    bool ujemna_kowariancja = false;      // the question goes against the total
    std::optional<double> skutecznosc;    // discriminative efficiency, -1..1
    std::vector<int> martwe;              // choice: wrong answers (from 0) chosen by < 5 %
    bool WagaDaleka() const;
};

// The score a random pick gives on a choice question as a share of its
// maximum: the mean of its answers' points; 0 for a written answer, which
// no guess types.
double Zgadywanie(bool wybor, int ile_odp, const std::array<uint8_t, 4>& pkt, uint8_t max);

// The wrong answers (worth less than the maximum) of a choice question that
// fewer than 5 % of `odpowiedzi` chose.
std::vector<int> MartweDystraktory(int ile_odp, const std::array<uint8_t, 4>& pkt, uint8_t max,
                                   const std::array<int, 4>& wybrane, int odpowiedzi);

// The discriminative efficiency of a question: its covariance with the rest
// over the covariance the two would have with the same scores paired in
// order (the highest they can reach); none without spread or with fewer
// than 2 runs.
std::optional<double> Skutecznosc(const SumyPytania& s);

// The effective weights of a test's questions from their covariances with
// the total: sqrt(C) / the sum of sqrt(C) of the questions whose C is not
// negative; none for those whose C is, and none at all when the sum is 0.
std::vector<std::optional<double>> WagiEfektywne(const std::vector<double>& kowariancje);

}  // namespace mtw
