#include "results/wyniki_eksport.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "results_support.h"

namespace mtw {
namespace {

using testing::Csv;
using testing::Tabela;

TEST(ResultsExport, DatesShowEveryStoredFieldEvenImpossibleOnes) {
    EXPECT_EQ(DataTekst(0x24AD7044), "1998-05-13 14:02:08");
    EXPECT_EQ(DataTekst(0), "1980-00-00 00:00:00");
    // With all bits set the year is 1980 + 127 and the seconds are 31 * 2 = 62; nothing is
    // corrected or refused.
    EXPECT_EQ(DataTekst(0xFFFFFFFF), "2107-15-31 31:63:62");
}

TEST(ResultsExport, CsvQuotesCommasAndQuotes) {
    RUczen r;
    r.Imie = "a,b";
    r.Nazwisko = "x\"y";
    r.Klasa = "k l";
    r.NazwaPliku = MZ("ŻÓŁW.MTW");
    EXPECT_EQ(Csv({r}),
              "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n"
              "\"a,b\",\"x\"\"y\",k l,0,1980-00-00 00:00:00,ŻÓŁW.MTW,0,0,nie\r\n");
}

// The row of one record whose first name is `imie`, without the header.
std::string CsvRow(const std::string& imie, CsvForma forma) {
    RUczen r;
    r.Imie = imie;
    r.NrDziennik = 7;
    r.NazwaPliku = "T.MTW";
    const std::string all = Csv({r}, forma);
    return all.substr(all.find("\r\n") + 2);
}

TEST(ResultsExport, CsvCellsThatASpreadsheetWouldRunAreWrittenAsText) {
    struct Case {
        std::string imie, bezpieczna, surowa;
    } cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "\"=HYPERLINK(\"\"x\"\")\""},
        {"+48", "\"'+48\"", "+48"},
        {"-2+3", "\"'-2+3\"", "-2+3"},
        {"@SUM(A1)", "\"'@SUM(A1)\"", "@SUM(A1)"},
        // A leading tab or carriage return is no longer one: it is no
        // longer there.
        {"\tx", "?x", "?x"},
        {"\rx", "?x", "?x"},
        // Polish letters before the character that needs quotes.
        {"Łoś, \"Żak\"", "\"Łoś, \"\"Żak\"\"\"", "\"Łoś, \"\"Żak\"\"\""},
        {"-Łoś", "\"'-Łoś\"", "-Łoś"},
        // Only the first character counts; plain names stay as they were.
        {"Anna=1", "Anna=1", "Anna=1"},
        {"Jan-Paweł", "Jan-Paweł", "Jan-Paweł"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imie);
        EXPECT_EQ(CsvRow(Utf8ToMazovia(c.imie), CsvForma::kBezpieczna),
                  c.bezpieczna + ",,,7,1980-00-00 00:00:00,T.MTW,0,0,nie\r\n");
        EXPECT_EQ(CsvRow(Utf8ToMazovia(c.imie), CsvForma::kSurowa),
                  c.surowa + ",,,7,1980-00-00 00:00:00,T.MTW,0,0,nie\r\n");
    }
}

// A name with an escape sequence planted in it must not reach a terminal
// that shows the CSV, in either form; a line end would split the row.
TEST(ResultsExport, CsvKeepsControlCharactersOffTheTerminalInEitherForm) {
    struct Case {
        std::string imie, komorka;
    } cases[] = {
        {"\x1b[2J", "?[2J"},
        {"a\rb\nc", "a?b?c"},
        {"\x7f\x01,", "\"??,\""},
        {MZ("Łoś\x1b]0;x\x07"), "Łoś?]0;x?"},
    };
    for (CsvForma forma : {CsvForma::kBezpieczna, CsvForma::kSurowa})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.komorka);
            EXPECT_EQ(CsvRow(c.imie, forma), c.komorka + ",,,7,1980-00-00 00:00:00,T.MTW,0,0,nie\r\n");
        }
}

TEST(ResultsExport, CsvGuardsEveryTextColumnButNotTheNumbers) {
    RUczen r;
    r.Imie = "-a";
    r.Nazwisko = "=b";
    r.Klasa = "+c";
    r.NazwaPliku = "@D.MTW";
    r.Pkt = 3;
    EXPECT_EQ(Csv({r}).substr(55),
              "\"'-a\",\"'=b\",\"'+c\",0,1980-00-00 00:00:00,\"'@D.MTW\",3,0,nie\r\n");
}

TEST(ResultsExport, TableKeepsControlCharactersOffTheTerminal) {
    RUczen r;
    r.Imie = "\x1b[2J";
    const std::string t = Tabela({r});
    EXPECT_EQ(t.find('\x1b'), std::string::npos);
    EXPECT_NE(t.find("?[2J"), std::string::npos);
}

}  // namespace
}  // namespace mtw
