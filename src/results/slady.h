#pragma once
// Signs that the results file of a lab whose files the students can write
// was tampered with, as the answers journal beside it tells them: every
// answered question of a run leaves a journal record that names the run's
// record by its place and start time, so the two must agree. Told are
//
// - a results file shorter than the journal says (the journal knows a run
//   whose record lies past the file's end: records were cut off);
// - runs whose record disagrees with their answers in the journal (points
//   or maximum other than the sums of the answers: a record changed);
// - records with points and no answer at all in the journal (a record
//   appended by hand);
// - runs of the journal whose record is not in the file (a record removed
//   or overwritten).
//
// A run going on at the moment of the reading may be told once by mistake:
// its record and its answer are two writes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace mtw {

struct SladyManipulacji {
    bool dziennik = false;      // a journal was found beside the file
    uint64_t rozmiar = 0;       // the results file's size
    uint64_t koniec_dziennika = 0;  // past the last record the journal knows
    std::size_t niezgodne = 0;      // records that disagree with the journal
    std::size_t bez_dziennika = 0;  // records with points and no answer
    std::size_t bez_zapisu = 0;     // runs of the journal with no record
    std::vector<std::string> przyklady;  // some of those runs, "Imię Nazwisko (nr N)"

    bool Krotszy() const { return koniec_dziennika > rozmiar; }
    bool Sa() const { return Krotszy() || niezgodne || bez_dziennika || bez_zapisu; }
};

// The signs of the results file `wyniki` (records under `klucz_wynikow`)
// against the journal beside it (under `klucz_dziennika`). A failure of
// reading either file is its error.
Result<SladyManipulacji> SzukajSladow(const std::string& wyniki, uint32_t klucz_wynikow,
                                      uint32_t klucz_dziennika);

// The lines (UTF-8) that tell them, one a sign; none when there are none.
std::vector<std::string> OpisSladow(const SladyManipulacji& s);

}  // namespace mtw
