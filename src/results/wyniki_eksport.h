#pragma once
// The results in forms for scripts and spreadsheets: a plain table with
// every field, or CSV (RFC 4180) with a header row. Both in UTF-8, both with
// a last column that says whether the run was finished (tak / nie / ?).
// Both are made record by record, so that a file of any size streams.

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "records/ruczen.h"
#include "results/ukonczenie.h"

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

// What a column of the results holds.
enum class RodzajKolumny {
    kTekst,   // a text of the record (Mazovia), written in UTF-8
    kLiczba,  // a number of the record
    kData,    // the packed date and time, as DataTekst writes it
    kStan,    // whether the run was finished (UkonczenieTekst)
};

// One column of the results, which both the table and the CSV are made from:
// its title in the table, its name in the CSV header, how the table aligns
// it, the most characters of its value and where the value comes from
// (`tekst` for a text, `liczba` for a number or the date).
struct KolumnaWynikow {
    const char* tytul = nullptr;
    const char* csv = nullptr;
    bool do_prawej = false;
    RodzajKolumny rodzaj = RodzajKolumny::kTekst;
    std::size_t znaki = 0;
    std::string_view (*tekst)(const RUczen&) = nullptr;
    uint32_t (*liczba)(const RUczen&) = nullptr;

    // The most bytes of its CSV cell: a text quoted (two quotes and the
    // apostrophe in front of a formula), each character at most three bytes
    // of UTF-8 or a doubled quote; anything else as many bytes as characters.
    constexpr std::size_t BajtyCsv() const {
        return rodzaj == RodzajKolumny::kTekst ? 3 + 3 * znaki : znaki;
    }
};

// The columns, in their order. Texts longer than their field in the stored
// record are cut to it, as the record would be.
inline constexpr KolumnaWynikow kKolumnyWynikow[] = {
    {"Imie", "imie", false, RodzajKolumny::kTekst, kImieMax,
     [](const RUczen& r) { return std::string_view(r.Imie); }},
    {"Nazwisko", "nazwisko", false, RodzajKolumny::kTekst, kNazwiskoMax,
     [](const RUczen& r) { return std::string_view(r.Nazwisko); }},
    {"Klasa", "klasa", false, RodzajKolumny::kTekst, kKlasaMax,
     [](const RUczen& r) { return std::string_view(r.Klasa); }},
    {"Nr", "nr", true, RodzajKolumny::kLiczba, 3, nullptr,
     [](const RUczen& r) { return uint32_t{r.NrDziennik}; }},
    {"Data", "data", false, RodzajKolumny::kData, 19, nullptr,
     [](const RUczen& r) { return r.DataSystemowa; }},
    {"NazwaPliku", "plik", false, RodzajKolumny::kTekst, kNazwaPlikuMax,
     [](const RUczen& r) { return std::string_view(r.NazwaPliku); }},
    {"Pkt", "pkt", true, RodzajKolumny::kLiczba, 5, nullptr,
     [](const RUczen& r) { return uint32_t{r.Pkt}; }},
    {"WszystkiePkt", "allpkt", true, RodzajKolumny::kLiczba, 5, nullptr,
     [](const RUczen& r) { return uint32_t{r.AllPkt}; }},
    {"Ukonczony", "ukonczony", false, RodzajKolumny::kStan, 3},
};
inline constexpr std::size_t kIleKolumn = std::size(kKolumnyWynikow);

namespace detail {
constexpr bool KolumnyPelne() {
    for (const KolumnaWynikow& k : kKolumnyWynikow) {
        // (Whether a column has its value function cannot be asked here: a
        // sanitizing build does not compare function addresses at compile
        // time. The test of the columns writes every one.)
        if (!k.tytul || !k.csv || k.znaki == 0) return false;
    }
    return true;
}
constexpr std::size_t NajdluzszyCsv() {
    std::size_t n = 0;
    for (const KolumnaWynikow& k : kKolumnyWynikow) n += k.BajtyCsv();
    return n + (kIleKolumn - 1) + 2;  // the commas and the line end
}
}  // namespace detail
static_assert(detail::KolumnyPelne(), "every column of the results needs its title, name and width");

// The CSV header row "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony"
// ended by CR LF.
std::string NaglowekCsv();

// The CSV row of one record, ended by CR LF; fields holding a comma, a quote
// or a line end are quoted, with their quotes doubled.
class WierszeCsv {
  public:
    // The most bytes one row can take, every column at its widest.
    static constexpr std::size_t kNajdluzszy = detail::NajdluzszyCsv();

    explicit WierszeCsv(CsvForma forma) : forma_(forma) {}
    // The row written at `p`, which has room for kNajdluzszy bytes; returns
    // the end of the row.
    char* Dopisz(char* p, const RUczen& r, Ukonczenie u) const;

  private:
    char* Pole(char* p, std::string_view mazovia) const;
    CsvForma forma_;
};

// A table with a title line, one line per record, columns as wide as their
// widest text in characters. Made in two passes: every record is measured
// first, then written.
class TabelaWynikow {
  public:
    TabelaWynikow();
    void Zmierz(const RUczen& r);
    void Naglowek(std::string& out) const;
    void Wiersz(std::string& out, const RUczen& r, Ukonczenie u) const;
    // The line of the `nr`-th record (from 1), which is damaged: marked,
    // with none of its bytes.
    void Uszkodzony(std::string& out, std::size_t nr) const;

  private:
    std::array<std::size_t, kIleKolumn> szer_{};
    std::size_t suma_szer_ = 0;
};

}  // namespace mtw
