#pragma once
// The results in forms for scripts and spreadsheets: a plain table with
// every field, or CSV (RFC 4180) with a header row. Both in UTF-8.

#include <string>
#include <vector>

#include "records/ruczen.h"

namespace mtw {

// A packed date and time as "YYYY-MM-DD HH:MM:SS".
std::string DataTekst(uint32_t packed);

enum class CsvForma {
    // A text cell that begins with "=", "+", "-", "@", a tab or a carriage
    // return is quoted with an apostrophe in front of its text, so that a
    // spreadsheet shows it as text instead of running it as a formula.
    kBezpieczna,
    // The texts exactly as stored (for scripts that read the CSV themselves).
    kSurowa,
};

// The header row "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt" and one row
// per record, each ended by CR LF; fields holding a comma, a quote or a line
// end are quoted, with their quotes doubled.
std::string WynikiCsv(const std::vector<RUczen>& rekordy, CsvForma forma = CsvForma::kBezpieczna);

// A table with a title line, one line per record, columns as wide as their
// widest text in characters.
std::string WynikiTabela(const std::vector<RUczen>& rekordy);

}  // namespace mtw
