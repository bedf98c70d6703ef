/*
 * Checks the results listing from the single line up to the whole Wyniki call. Numbered makes
 * predictable records, FileOf encrypts them into file bytes with the key from the settings, and
 * List feeds those bytes to ListujWyniki through string streams. Expected builds the same listing
 * independently of the paging code, so the two can be compared line by line. The ListerProgram
 * tests work on real files in the test's folder instead, some with an injected fault, and look at
 * the exit code and the error text as well.
 */
#include "lister/lista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/linia.h"
#include "results/wyniki.h"
#include "support/file_test.h"

namespace mtw {
namespace {

// Written out as a literal, so a change to the lister's own header makes these tests fail.
const std::string kHeader =
    "Imie            Nazwisko        Klasa      Nr  NazwaPliku   Pkt WszystkiePkt";
const std::string kPagePrompt = "Wcisnij <ENTER> aby obejzec dalsza czesc listy!";

uint32_t Key() {
    return CurrentSettings().results_key;
}

// The name and the points both carry i, so each record's line can be told apart. NrDziennik is one
// byte and wraps: record 300 gets 44.
RUczen Numbered(int i) {
    RUczen r;
    r.Imie = "Imie" + std::to_string(i);
    r.Nazwisko = "Nazwisko";
    r.Klasa = "1a";
    r.NrDziennik = static_cast<uint8_t>(i % 256);
    r.DataSystemowa = 0x24AD7044;  // 1998-05-13 14:02:08
    r.NazwaPliku = "T.MTW";
    r.Pkt = static_cast<uint16_t>(i);
    r.AllPkt = 10;
    return r;
}

// Records 1 to n lie end to end with nothing before or between them, so tests can find record
// offsets by multiplying by 95.
std::string FileOf(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += SzyfrujRekord(Numbered(i), Key());
    return out;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Listing {
    std::vector<std::string> lines;
    int waits;  // lines of input the lister took
};

// Offers eight lines of input and counts those left afterwards; the difference is how many times
// the lister waited. A listing with more than eight waits would still report 8, so inputs must
// stay well below that: 50 records need three.
Listing List(const std::optional<std::string>& file, bool clear = false) {
    std::istringstream in("1\n2\n3\n4\n5\n6\n7\n8\n");
    std::ostringstream out;
    ListujWyniki(file, Key(), in, out, clear);
    int left = 0;
    for (std::string l; std::getline(in, l);) ++left;
    return {Lines(out.str()), 8 - left};
}

// Header, records in pages of 23, a prompt and a new header after every full
// page, then an empty line and the final prompt.
std::vector<std::string> Expected(int n) {
    std::vector<std::string> out{kHeader};
    for (int i = 1; i <= n; ++i) {
        out.push_back(LiniaWyniku(Numbered(i)));
        // A full page brings a new header even when no record follows: for n = 23 the listing ends
        // with prompt, header, empty line and final prompt.
        if (i % 23 == 0) {
            out.push_back(kPagePrompt);
            out.push_back(kHeader);
        }
    }
    out.push_back("");
    out.push_back("Wcisnij <ENTER>");
    return out;
}

class ListerPaging : public ::testing::TestWithParam<int> {};

TEST_P(ListerPaging, PagesHoldTwentyThreeRecords) {
    const int n = GetParam();
    Listing l = List(FileOf(n));
    EXPECT_EQ(l.lines, Expected(n));
    // One wait per full page plus the final one: 22 records give 1, 23 give 2, 46 give 3.
    EXPECT_EQ(l.waits, 1 + n / 23);
}

// The counts sit on both sides of a page boundary, with the empty file and an exact double page
// added.
INSTANTIATE_TEST_SUITE_P(RecordCounts, ListerPaging, ::testing::Values(0, 1, 22, 23, 24, 46, 50));

TEST(Lister, MissingFileShowsHeaderAndFinalPrompt) {
    Listing l = List(std::nullopt);
    EXPECT_EQ(l.lines, (std::vector<std::string>{kHeader, "", "Wcisnij <ENTER>"}));
    EXPECT_EQ(l.waits, 1);
}

// With no input at all the output must equal that of a listing whose prompts were answered, so the
// lister neither hangs nor stops early.
TEST(Lister, EndOfInputEndsEveryWait) {
    std::istringstream in("");
    std::ostringstream out;
    ListujWyniki(FileOf(50), Key(), in, out, false);
    EXPECT_EQ(Lines(out.str()), Expected(50));
}

TEST(Lister, APageFillsATerminalShorterThanTwentyFiveRowsUnderItsTitle) {
    // The title and the prompt take two rows, so 24 rows leave 22 records. The result stays
    // between 1 and 23, and 0 rows gives the full 23.
    struct Case {
        int rows, records;
    } cases[] = {{0, 23}, {25, 23}, {50, 23}, {24, 22}, {10, 8}, {3, 1}, {1, 1}};
    for (const Case& c : cases) EXPECT_EQ(ZapisowNaStronie(c.rows), c.records) << c.rows;
}

// On a terminal of 24 rows every screen of the listing holds its title, the
// records of its page and the prompt, which the Enter typed ends: 24 lines,
// the title still on top.
TEST(Lister, EveryScreenOfATwentyFourRowTerminalKeepsItsTitle) {
    std::istringstream in("");
    std::ostringstream out;
    ListujWyniki(FileOf(50), Key(), in, out, true, ZapisowNaStronie(24));
    const std::string clear = "\x1b[H\x1b[2J";
    std::vector<std::string> screens;
    const std::string s = out.str();
    for (std::size_t p = s.find(clear); p != std::string::npos;) {
        const std::size_t next = s.find(clear, p + 1);
        // For the last screen next is npos; the subtraction then gives a huge count, which substr
        // cuts at the end of the text.
        screens.push_back(s.substr(p + clear.size(), next - p - clear.size()));
        p = next;
    }
    ASSERT_EQ(screens.size(), 3u) << "22, 22 and 6 records";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::vector<std::string> lines = Lines(screens[i]);
        EXPECT_EQ(lines.front(), kHeader) << i;
        EXPECT_LE(lines.size(), 24u) << i;
        EXPECT_EQ(std::count(screens[i].begin(), screens[i].end(), '\n'),
                  static_cast<long>(lines.size()) - 1)
            << "the prompt ends without a line end: " << i;
    }
    EXPECT_EQ(Lines(screens[0]).size(), 24u);
    EXPECT_EQ(Lines(screens[0]).back(), kPagePrompt);
    EXPECT_EQ(Lines(screens[2]).back(), "Wcisnij <ENTER>");
}

// 24 records make two pages, hence two clears, and the first must come before anything else is
// printed.
TEST(Lister, TerminalGetsAClearScreenBeforeEveryPage) {
    std::istringstream in("");
    std::ostringstream out;
    ListujWyniki(FileOf(24), Key(), in, out, true);
    const std::string s = out.str();
    std::size_t clears = 0;
    for (std::size_t p = s.find("\x1b[H\x1b[2J"); p != std::string::npos;
         p = s.find("\x1b[H\x1b[2J", p + 1))
        ++clears;
    EXPECT_EQ(clears, 2u);
    EXPECT_EQ(s.rfind("\x1b[H\x1b[2J" + kHeader, 0), 0u);
    EXPECT_EQ(List(FileOf(24)).lines[0], kHeader);  // no control bytes for a file
}

TEST(Lister, IncompleteLastRecordIsNotShown) {
    // Fifty bytes are less than one 95-byte record, so only the two whole records may appear.
    Listing l = List(FileOf(2) + std::string(50, 'x'));
    EXPECT_EQ(l.lines, Expected(2));
}

TEST(Lister, GarbageNeverCrashesAndNeverReachesTheTerminalRaw) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string garbage(95 * 30 + 17, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    Listing l = List(garbage);
    // The header, 30 records, the prompt and header after the 23rd, then the empty line and final
    // prompt make 35 lines; the 17 spare bytes add none.
    ASSERT_EQ(l.lines.size(), 1 + 30 + 2 + 2u);
    for (const auto& line : l.lines)
        for (unsigned char c : line) EXPECT_GE(c, 0x20) << "control byte in listing";
}

TEST(ListerLine, ColumnsAreCutPaddedAndAligned) {
    RUczen r;
    r.Imie = "Jan";
    r.Nazwisko = "Konstantynopolitanczykiewiczowna";  // 30 bytes stored
    r.Klasa = "3b";
    r.NrDziennik = 7;
    r.NazwaPliku = "HIST.MTW";
    r.Pkt = 12;
    r.AllPkt = 20;
    // The round trip through bytes applies the stored length limit first; the line then cuts the
    // surname again to its 15 columns.
    RUczen stored = RUczenFromBytes(RUczenToBytes(r));
    EXPECT_EQ(LiniaWyniku(stored),
              "Jan             Konstantynopoli 3b           7     HIST.MTW  12  20");
    EXPECT_EQ(LiniaWyniku(stored).size(), 67u);
}

TEST(ListerLine, LargePointsWidenTheirColumns) {
    RUczen r;
    r.Pkt = 1234;
    r.AllPkt = 65535;
    const std::string line = LiniaWyniku(r);
    // Points columns are three wide, so 1234 adds one character and 65535 adds two; the numbers
    // are not cut.
    EXPECT_EQ(line.size(), 67u + 1 + 2);
    EXPECT_EQ(line.substr(line.size() - 10), "1234 65535");
}

TEST(ListerLine, PolishLettersAreDecodedAndCountedAsOneColumn) {
    RUczen r;
    r.Imie = MZ("Łucja");
    r.Nazwisko = MZ("Żółćkiewiczówna-Świętość");
    const std::string line = DoKonsoli(LiniaWyniku(r));
    EXPECT_EQ(line.rfind("Łucja           Żółćkiewiczówna ", 0), 0u);
    // Counted in characters, since the Polish letters take two bytes each in UTF-8 and size()
    // would exceed 67.
    EXPECT_EQ(Utf8Length(line), 67u);
}

class ListerProgram : public testing::FileTest {};

TEST_F(ListerProgram, FindsTheFileWhateverTheCaseOfItsName) {
    WriteFile(Path("prs310_T.wyn"), FileOf(3));
    std::istringstream in("");
    std::ostringstream out;
    EXPECT_EQ(Wyniki(in, out, false), 0);
    EXPECT_EQ(Lines(out.str()), Expected(3));
}

TEST_F(ListerProgram, UnreadableFileSaysWhyAndFails) {
    WriteFile(Path("PRS310_T.WYN"), FileOf(3));
    ScopedFileFault fault(CannotOpen("PRS310_T.WYN"));
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(Wyniki(in, out, false, err), 1);
    // The failure must come before the header is printed, so standard output stays empty.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "Nie można odczytać pliku z wynikami PRS310_T.WYN: brak uprawnień\n");
}

TEST_F(ListerProgram, MissingFileIsNoErrorButNoResultsYet) {
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(Wyniki(in, out, false, err), 0);
    EXPECT_EQ(Lines(out.str()), Expected(0));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ListerProgram, ReadErrorPartWayStopsTheListingWithItsCause) {
    WriteFile(Path("PRS310_T.WYN"), FileOf(600));
    // The first piece is read whole; the second fails.
    ScopedFileFault fault(ReadErrorAt("PRS310_T.WYN", 512 * 95));
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(Wyniki(in, out, false, err), 1);
    EXPECT_NE(out.str().find(DoKonsoli(LiniaWyniku(Numbered(512)))), std::string::npos);
    EXPECT_EQ(out.str().find(DoKonsoli(LiniaWyniku(Numbered(513)))), std::string::npos);
    // The line end right after the bracket matters: page prompts also begin with these words but
    // go on, so only the final prompt would match.
    EXPECT_EQ(out.str().find("Wcisnij <ENTER>\n"), std::string::npos);
    EXPECT_EQ(
        err.str(),
        "Nie można odczytać pliku z wynikami PRS310_T.WYN: błąd wejścia/wyjścia urządzenia\n");
}

TEST_F(ListerProgram, ListsAFileLargerThanOnePieceWhole) {
    WriteFile(Path("PRS310_T.WYN"), FileOf(1100) + "xy");
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(Wyniki(in, out, false, err), 0);
    const std::vector<std::string> lines = Lines(out.str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), DoKonsoli(LiniaWyniku(Numbered(1100)))),
              lines.end());
    // The 47 prompts show that the page count runs on across pieces rather than starting again
    // with each one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kPagePrompt), 1100 / 23);
}

}  // namespace
}  // namespace mtw
