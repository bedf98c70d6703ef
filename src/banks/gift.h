#pragma once
// GIFT, the question bank format of learning platforms: reading a bank into
// questions and writing questions out.

#include <string>
#include <string_view>
#include <vector>

#include "banks/bank.h"

namespace mtw {

// True when a pair of braces of the text holds GIFT answers: a right or
// wrong answer, a number, true or false ({=...}, {~...}, {#...}, {T}, {F}).
// Nothing less counts: an import file's question may well hold "{}" or start
// a line with "::", and taking such a file for a bank would drop every
// question in it.
bool WygladaNaGift(std::string_view tekst);

// Reads a GIFT bank (UTF-8). Multiple choice becomes a choice question,
// short answer a written-answer one, true/false a choice question of
// "Prawda" and "Fałsz"; a missing-word question keeps its text with a blank
// where the answers stood. A comment `// mtw: punkty N` inside a question
// gives that question's full points (export writes it, so that an import of
// an export gives back the same points).
WynikBanku CzytajGift(std::string_view utf8, const OpcjeBanku& opcje = {});

// The questions as GIFT: choice questions as multiple choice with percentage
// weights from the points, written-answer ones as short answer, each with
// its points in a `// mtw: punkty N` comment. A question GIFT cannot carry
// (no answer in play) is left out with a line in `uwagi` (UTF-8). Each
// question goes to `pisz` as soon as it is written.
void ZapiszGift(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                const PiszBank& pisz);
// The same text as one string.
std::string ZapiszGift(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi);

}  // namespace mtw
