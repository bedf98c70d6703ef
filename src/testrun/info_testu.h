#pragma once
// The information box of an open test, the same in both programs: its name,
// when it was made and last changed, how long it has been worked on, how many
// questions it has, which passwords are set and whether it is saved.

#include <cstdint>
#include <string>

namespace mtw {

class TCollection;
class TNagTst;

// Seconds as hours:minutes:seconds, two digits each (more for hours from
// 100 on).
std::string Data2Str(int32_t sekundy);
// "TAK" when password Nr of the header is set, else "NIE".
std::string DHasla(const TNagTst* TstNag, int Nr);
// "Zapisane" or "Modyfikowane".
std::string CZapisano(bool CzyZapisano);

// The box's text (Mazovia, CR between lines, at most 255 characters). Any of
// the pointers may be null: a missing header shows no dates and no
// passwords, a missing collection no questions, a missing name an empty one.
// The name is a path as spelt on disk.
std::string TekstInfo(const TNagTst* TstNag, const TCollection* TestKol,
                      const std::string* NazwaPliku, bool CzyZapisano);

// Shows the box and waits for its button.
void InfoTestu(const TNagTst* TstNag, const TCollection* TestKol, const std::string* NazwaPliku,
               bool CzyZapisano);

}  // namespace mtw
