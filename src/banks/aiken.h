#pragma once
// Aiken, the multiple-choice bank format of learning platforms: the question
// on one line, lettered answers (`A.` or `A)`), then `ANSWER: X`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "banks/bank.h"

namespace mtw {

// A lettered answer line: a capital letter, "." or ")", a blank ("B) Kraków").
bool LiniaOdpowiedziAiken(std::string_view linia);

// True when a text reads as Aiken: an `ANSWER:` line straight after a
// lettered answer line (blank lines between them aside).
bool WygladaNaAiken(std::string_view tekst);

// Reads an Aiken bank (UTF-8) into choice questions: the named answer gets
// the full points, the others none.
WynikBanku CzytajAiken(std::string_view utf8, const OpcjeBanku& opcje = {});

// The choice questions as Aiken. Aiken holds one right answer and no points,
// so a question with partial points, with several best answers, with
// none worth points, or a written-answer question, is left out with a line
// in `uwagi` (UTF-8); so is a text that would break the format (a line end,
// or a question text that reads as an answer line).
void ZapiszAiken(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                 const PiszBank& pisz);
// The same text as one string.
std::string ZapiszAiken(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi);

// The note of written-answer question `nr` left out (Aiken has no form for
// them), and the number of the question such a note is about (nothing for
// any other note), so that a caller can count them instead.
std::string NotaWpisu(int nr);
std::optional<int> NumerNotyWpisu(std::string_view nota);

}  // namespace mtw
