// The columns of the results: the one description that the table and the
// CSV are made from, and the CSV row written into the room it gives, for
// the widest value of every column (run under the sanitizers, a row that
// outgrows its room is caught where it writes).

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/mazovia.h"
#include "results/results_support.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

// The Mazovia byte whose UTF-8 form is longest.
char NajszerszyZnak() {
    char best = 'a';
    for (int b = 0x80; b < 256; ++b)
        if (MazoviaToUtf8(std::string(1, static_cast<char>(b))).size() >
            MazoviaToUtf8(std::string(1, best)).size())
            best = static_cast<char>(b);
    return best;
}

// A text of `n` characters that takes the most room in a cell: a formula's
// first character, a comma that makes it quoted, quotes that are doubled,
// and characters of three bytes.
std::string Najszerszy(std::size_t n, bool cudzyslowy) {
    std::string s = "=,";
    while (s.size() < n) s += cudzyslowy ? '"' : NajszerszyZnak();
    return s.substr(0, n);
}

RUczen Zwykly() {
    RUczen r = testing::Rekord("Ala", "Kot", "3a", "T.MTW", 4, 10, {1998, 5, 13, 14, 2, 8});
    r.NrDziennik = 3;
    return r;
}

// The CSV row of `r` written at the start of a heap block of exactly the
// room a row is given.
std::string WierszWMiejscu(const RUczen& r, CsvForma forma) {
    const auto buf = std::make_unique<char[]>(WierszeCsv::kNajdluzszy);
    const char* end = WierszeCsv(forma).Dopisz(buf.get(), r, Ukonczenie::kNieWiadomo);
    EXPECT_LE(static_cast<std::size_t>(end - buf.get()), WierszeCsv::kNajdluzszy);
    return std::string(static_cast<const char*>(buf.get()), end);
}

// The record's field that text column `k` shows.
std::string& Pole(const KolumnaWynikow& k, RUczen& r) {
    for (std::string RUczen::*m : {&RUczen::Imie, &RUczen::Nazwisko, &RUczen::Klasa,
                                   &RUczen::NazwaPliku})
        if (k.tekst(r).data() == (r.*m).data()) return r.*m;
    ADD_FAILURE() << k.csv << " shows no text field";
    return r.Imie;
}

// The row written into its room in either form; the row ends with its
// line end, so nothing of it was cut.
void SprawdzWiersz(const RUczen& r, const std::string& opis) {
    for (CsvForma f : {CsvForma::kBezpieczna, CsvForma::kSurowa}) {
        const std::string w = WierszWMiejscu(r, f);
        EXPECT_TRUE(w.ends_with("\r\n")) << opis;
    }
}

TEST(ResultsColumns, TheWidestValueOfEveryColumnFitsTheRow) {
    for (bool cudzyslowy : {false, true}) {
        RUczen all = Zwykly();
        all.NrDziennik = 255;
        all.Pkt = all.AllPkt = 65535;
        all.DataSystemowa = 0xFFFFFFFF;
        for (const KolumnaWynikow& k : kKolumnyWynikow) {
            if (k.rodzaj != RodzajKolumny::kTekst) continue;
            RUczen r = Zwykly();
            Pole(k, r) = Najszerszy(k.znaki, cudzyslowy);
            SprawdzWiersz(r, k.csv);
            Pole(k, all) = Pole(k, r);
            // Beyond its field (a record made in memory): cut to the field,
            // as the stored record would be.
            RUczen dluzszy = r;
            Pole(k, dluzszy) += Najszerszy(3 * k.znaki, cudzyslowy);
            EXPECT_EQ(WierszWMiejscu(dluzszy, CsvForma::kSurowa),
                      WierszWMiejscu(r, CsvForma::kSurowa))
                << k.csv;
        }
        SprawdzWiersz(all, "every column at its widest");
        const std::string w = WierszWMiejscu(all, CsvForma::kBezpieczna);
        EXPECT_NE(w.find(",255,2107-15-31 31:63:62,"), std::string::npos) << w;
        EXPECT_NE(w.find(",65535,65535,?\r\n"), std::string::npos) << w;
    }
}

TEST(ResultsColumns, TheHeaderAndTheTitleLineComeFromTheColumns) {
    EXPECT_EQ(NaglowekCsv(), "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n");
    TabelaWynikow t;
    std::string out;
    t.Naglowek(out);
    EXPECT_EQ(out, "Imie Nazwisko Klasa Nr Data NazwaPliku Pkt WszystkiePkt Ukonczony\n");
    // A column grows to its widest value; numbers stand right, texts left.
    RUczen r = Zwykly();
    r.Imie = MZ("Małgorzata");
    r.Pkt = 12345;
    t.Zmierz(r);
    out.clear();
    t.Naglowek(out);
    t.Wiersz(out, Zwykly(), Ukonczenie::kTak);
    EXPECT_EQ(out,
              "Imie       Nazwisko Klasa Nr Data                NazwaPliku   Pkt WszystkiePkt "
              "Ukonczony\n"
              "Ala        Kot      3a     3 1998-05-13 14:02:08 T.MTW          4           10 "
              "tak\n");
}

}  // namespace
}  // namespace mtw
