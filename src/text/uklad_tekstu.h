#pragma once
// Word wrapping of question and answer texts for dialogs and printouts. All
// texts are Mazovia byte strings; results longer than 255 characters are cut.

#include <cstdint>
#include <string>

namespace mtw {

// Lines formed by FormatujLinie and FormatujLinie2 since DoLini last began.
extern uint8_t Szer;

// True when the first `Ile` characters of `Lancuch` are all `Znak` (true for
// 0; false when the text is shorter).
bool CzyZnaki(char Znak, const std::string& Lancuch, uint8_t Ile);

// Cuts the next line of at most `DlLini` characters off `Lancuch`, after
// putting `Margines` spaces before it. The line breaks after the last space
// that fits (the space stays at its end), or hard at the width when no space
// past the margin fits. The line ends with CR unless it is the last one. A
// width of 0 is taken as 1, so a text always gets shorter.
std::string FormatujLinie(uint8_t Margines, std::string& Lancuch, uint8_t DlLini);
// The same line without the CR.
std::string FormatujLinie2(uint8_t Margines, std::string& Lancuch, uint8_t DlLini);

// Wraps the whole text in place, the first line with margin `Linia1`, the
// others with `Linia2` (margins above 5 count as 5, widths below 10 as 10),
// lines separated by CR. Lines that would take the text past 255 characters
// are dropped. Returns the number of lines formed, one more than kept when
// the limit cut the text.
uint8_t DoLini(uint8_t Linia1, uint8_t Linia2, std::string& Lancuch, uint8_t DlLini);

// `Co` repeated `Ile` times.
std::string Wypeln(const std::string& Co, uint8_t Ile);

// The string, or an empty one for none.
std::string PStr2Str(const std::string* Pstr);

}  // namespace mtw
