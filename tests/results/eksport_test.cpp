/*
 * Checks how result records are turned into text: the date, the CSV and the table for the
 * terminal. Texts are held in Mazovia and leave the CSV as UTF-8. The default CSV form puts an
 * apostrophe before a cell that a spreadsheet could take for a formula, while kSurowa only adds
 * the quotes CSV itself needs.
 */
#include "results/wyniki_eksport.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

TEST(ResultsExport, DatesShowEveryStoredFieldEvenImpossibleOnes) {
    EXPECT_EQ(DataTekst(0x24AD7044), "1998-05-13 14:02:08");
    EXPECT_EQ(DataTekst(0), "1980-00-00 00:00:00");
    // With all bits set the year is 1980 + 127 and the seconds are 31 * 2 = 62; nothing is
    // corrected or refused.
    EXPECT_EQ(DataTekst(0xFFFFFFFF), "2107-15-31 31:63:62");
}

TEST(ResultsExport, CsvQuotesCommasQuotesAndLineEnds) {
    RUczen r;
    r.Imie = "a,b";
    r.Nazwisko = "x\"y";
    r.Klasa = "k\rl";
    r.NazwaPliku = MZ("ŻÓŁW.MTW");
    // A carriage return alone is enough to need quotes, and a quote inside a cell is doubled.
    EXPECT_EQ(WynikiCsv({r}),
              "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n"
              "\"a,b\",\"x\"\"y\",\"k\rl\",0,1980-00-00 00:00:00,ŻÓŁW.MTW,0,0,nie\r\n");
}

// The row of one record whose first name is `imie`, without the header.
std::string CsvRow(const std::string& imie, CsvForma forma) {
    RUczen r;
    r.Imie = imie;
    r.NrDziennik = 7;
    r.NazwaPliku = "T.MTW";
    const std::string all = WynikiCsv({r}, forma);
    // The header ends at the first line end, so a carriage return or line end inside a cell cannot
    // be mistaken for it.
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
        {"\tx", "\"'\tx\"", "\tx"},
        {"\rx", "\"'\rx\"", "\"\rx\""},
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
        // A guarded cell is quoted even without a comma or quote in it: +48 becomes "'+48".
        EXPECT_EQ(CsvRow(Utf8ToMazovia(c.imie), CsvForma::kBezpieczna),
                  c.bezpieczna + ",,,7,1980-00-00 00:00:00,T.MTW,0,0,nie\r\n");
        EXPECT_EQ(CsvRow(Utf8ToMazovia(c.imie), CsvForma::kSurowa),
                  c.surowa + ",,,7,1980-00-00 00:00:00,T.MTW,0,0,nie\r\n");
    }
}

TEST(ResultsExport, CsvGuardsEveryTextColumnButNotTheNumbers) {
    RUczen r;
    r.Imie = "-a";
    r.Nazwisko = "=b";
    r.Klasa = "+c";
    r.NazwaPliku = "@D.MTW";
    r.Pkt = 3;
    // The header takes 53 characters and its line end 2, so the row starts at 55.
    EXPECT_EQ(WynikiCsv({r}).substr(55),
              "\"'-a\",\"'=b\",\"'+c\",0,1980-00-00 00:00:00,\"'@D.MTW\",3,0,nie\r\n");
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
