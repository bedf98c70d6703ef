#pragma once
// How the teacher adds and corrects questions: the add and correct dialogs
// of both kinds (declared with the kinds) and the popup that asks which kind
// a new question is.

#include <cstdint>

namespace mtw {

// The kinds PodajRodzajPytan offers.
enum : uint16_t {
    kRodzajWyboru = 1,   // a choice question
    kRodzajWpisu = 2,    // a written-answer question
};

// Asks for the kind of a new question in a small menu box: kRodzajWyboru,
// kRodzajWpisu, or 0 when the teacher left the box (Esc, a click outside).
uint16_t PodajRodzajPytan();

}  // namespace mtw
