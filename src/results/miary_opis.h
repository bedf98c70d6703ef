#pragma once
// The figures of a test as a whole and the further figures of each question
// as lines of the --items listing (Mazovia, for DoKonsoli) and as HTML.

#include <string>
#include <vector>

#include "results/statystyka.h"

namespace mtw {

// "name  figure" lines of the test as a whole, a missing figure with why.
std::vector<std::string> MiaryTestuLinie(const MiaryTestu& m);

// The same as an HTML table.
std::string MiaryTestuHtml(const MiaryTestu& m);

// The question's standard deviation, guess score, weights and efficiency.
std::string MiaryPytaniaLinia(const StatPytania& p);

// The distractors nobody or almost nobody chose, "" when there are none.
std::string MartweLinia(const StatPytania& p);

// The figures of MiaryPytaniaLinia as table cells, in the order of
// MiaryPytaniaNaglowek.
std::string MiaryPytaniaKomorki(const StatPytania& p);
std::string MiaryPytaniaNaglowek();

}  // namespace mtw
