/*
 * Checks the text forms of pupils' results: the packed date, the CSV with its quoting and
 * conversion to UTF-8, and the table meant for a terminal.
 */
#include "lister/wyniki_eksport.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "support/per_test_dir.h"

namespace mtw {
namespace {

// The fields are DOS-packed: in 0x24AD7044 the high word holds year 18 (from 1980), month 5, day
// 13, and the low word 14:02 and 4 two-second units, hence :08.
TEST(ResultsExport, DatesShowEveryStoredFieldEvenImpossibleOnes) {
    EXPECT_EQ(DataTekst(0x24AD7044), "1998-05-13 14:02:08");
    EXPECT_EQ(DataTekst(0), "1980-00-00 00:00:00");
    EXPECT_EQ(DataTekst(0xFFFFFFFF), "2107-15-31 31:63:62");
}

// A lone carriage return is enough to need quotes.
TEST(ResultsExport, CsvQuotesCommasQuotesAndLineEnds) {
    RUczen r;
    r.Imie = "a,b";
    r.Nazwisko = "x\"y";
    r.Klasa = "k\rl";
    r.NazwaPliku = MZ("ŻÓŁW.MTW");
    EXPECT_EQ(WynikiCsv({r}),
              "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt\r\n"
              "\"a,b\",\"x\"\"y\",\"k\rl\",0,1980-00-00 00:00:00,ŻÓŁW.MTW,0,0\r\n");
}

TEST(ResultsExport, TableKeepsControlCharactersOffTheTerminal) {
    RUczen r;
    r.Imie = "\x1b[2J";
    const std::string t = WynikiTabela({r});
    EXPECT_EQ(t.find('\x1b'), std::string::npos);
    EXPECT_NE(t.find("?[2J"), std::string::npos);
}

}  // namespace
}  // namespace mtw
