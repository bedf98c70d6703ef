#pragma once
// The results in forms for scripts and spreadsheets: a plain table with
// every field, or CSV (RFC 4180) with a header row. Both in UTF-8, both with
// a last column that says whether the run was finished (tak / nie / ?).
// Both are made record by record, so that a file of any size streams.

#include <array>
#include <string>
#include <vector>

#include "records/ruczen.h"
#include "results/skala_testu.h"

namespace mtw {

// A packed date and time as "YYYY-MM-DD HH:MM:SS".
std::string DataTekst(uint32_t packed);

enum class CsvForma {
    // A text cell that begins with "=", "+", "-" or "@" is quoted with an
    // apostrophe in front of its text, so that a spreadsheet shows it as
    // text instead of running it as a formula.
    kBezpieczna,
    // The texts as stored (for scripts that read the CSV themselves).
    kSurowa,
};

// The CSV header row "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony"
// ended by CR LF.
std::string NaglowekCsv();

// The CSV row of one record, ended by CR LF; fields holding a comma or a
// quote are quoted, with their quotes doubled. In either form a control
// character of a text (a tab, a line end, an escape) becomes "?", as on the
// table and the listing: only a damaged or planted record holds one.
class WierszeCsv {
  public:
    // The most bytes one row can take: four texts of 82 characters in all,
    // each at most three bytes of UTF-8 or a doubled quote, their quotes and
    // apostrophes, three numbers, the date, the commas, the state and the
    // line end.
    static constexpr std::size_t kNajdluzszy = 82 * 3 + 4 * 3 + 3 + 5 + 5 + 19 + 8 + 3 + 2;

    explicit WierszeCsv(CsvForma forma) : forma_(forma) {}
    void Dopisz(std::string& out, const RUczen& r, Ukonczenie u) const;
    // The same written at `p`, which has room for kNajdluzszy bytes; returns
    // the end of the row.
    char* Dopisz(char* p, const RUczen& r, Ukonczenie u) const;

  private:
    char* Pole(char* p, const std::string& mazovia) const;
    CsvForma forma_;
};

// The header and the rows of `rekordy`, each run judged by its test from
// `szukaj`.
std::string WynikiCsv(const std::vector<RUczen>& rekordy, CsvForma forma = CsvForma::kBezpieczna,
                      const SzukajTestu& szukaj = BezTestow());

// A table with a title line, one line per record, columns as wide as their
// widest text in characters. Made in two passes: every record is measured
// first, then written.
class TabelaWynikow {
  public:
    static constexpr std::size_t kKolumny = 9;
    TabelaWynikow();
    void Zmierz(const RUczen& r);
    void Naglowek(std::string& out) const;
    void Wiersz(std::string& out, const RUczen& r, Ukonczenie u) const;
    // The line of the `nr`-th record (from 1), which is damaged: marked,
    // with none of its bytes.
    void Uszkodzony(std::string& out, std::size_t nr) const;

  private:
    void Linia(std::string& out, const std::array<std::string, kKolumny>& pola) const;
    std::array<std::size_t, kKolumny> szer_{};
};

std::string WynikiTabela(const std::vector<RUczen>& rekordy,
                         const SzukajTestu& szukaj = BezTestow());

}  // namespace mtw
