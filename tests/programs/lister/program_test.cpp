// The WYNIKI program run on a results file, its output going to a file.

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/linia.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

// The column header as the teacher sees it, written out here rather than
// taken from the lister, so that a wrong header fails these runs.
const std::string kHeader =
    "Imie            Nazwisko        Klasa      Nr  NazwaPliku   Pkt WszystkiePkt";

class WynikiProgram : public testing::FileTest {
  protected:
    // Runs the lister in the test's directory; what it printed is in `out`.
    int Run(const std::string& input) {
        testing::ProgramResult r =
            testing::RunProgram({MTW_WYNIKI}, {.input = input, .dir = Dir()});
        out = r.out;
        return r.exit_code;
    }
    std::string out;
};

TEST_F(WynikiProgram, ListsPagesAsPlainTextWhenNotOnATerminal) {
    std::string file;
    for (int i = 1; i <= 24; ++i) {
        RUczen r;
        r.Imie = MZ("Józef") + std::to_string(i);
        r.Nazwisko = "Nowak";
        r.NrDziennik = static_cast<uint8_t>(i);
        r.DataSystemowa = 0x24AD7044;
        r.NazwaPliku = "T.MTW";
        r.Pkt = static_cast<uint16_t>(i);
        r.AllPkt = 30;
        file += SzyfrujRekord(r, CurrentSettings().results_key);
    }
    WriteFile(Path("Prs310_T.Wyn"), file + "tail");
    ASSERT_EQ(Run(""), 0);  // the end of the input ends every wait
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    const std::string header = kHeader + "\n";
    const std::string prompt = "Wcisnij <ENTER> aby obejzec dalsza czesc listy!\n";
    ASSERT_EQ(out.rfind(header, 0), 0u);
    const std::size_t at = out.find(prompt);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.substr(at + prompt.size()), header + "Józef24" + std::string(9, ' ') + "Nowak" +
                                                  std::string(10 + 1 + 10 + 1 + 1, ' ') + "24" +
                                                  std::string(1 + 7, ' ') +
                                                  "T.MTW  24  30\n\nWcisnij <ENTER>\n");
    EXPECT_NE(out.find("Józef1          Nowak"), std::string::npos);
}

TEST_F(WynikiProgram, WithoutAResultsFileShowsOnlyTheFrame) {
    ASSERT_EQ(Run("\n"), 0);
    EXPECT_EQ(out, kHeader + "\n\nWcisnij <ENTER>\n");
}

}  // namespace
}  // namespace mtw
