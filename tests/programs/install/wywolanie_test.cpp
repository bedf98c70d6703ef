// The four programs as a user or a script calls them: --help and --version
// answer in Polish with exit 0 and touch nothing, a wrong call is one Polish
// line, the hint and exit 2, and the programs that draw on a terminal say
// so when started without one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/base/version.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw::testing {
namespace {

std::string Program(const std::string& name) {
    return std::string(MTW_BINARY_DIR) + "/bin/" + name;
}

class CallTest : public FileTest {
  protected:
    ProgramResult Run(const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> argv = {Program(program)};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, {.dir = Dir(), .env = {"LANG=C.UTF-8", "MTW_RESULTS_DIR=" + Dir()}});
    }
    bool DirIsEmpty() const { return std::filesystem::is_empty(Dir()); }
};

TEST(VersionTest, ComesFromTheBuildAsThreeNumbers) {
    // Three runs of digits parted by dots (std::regex is kept out: this
    // compiler warns inside it under the sanitizers).
    const std::string v = ProgramVersion();
    int parts = 1;
    bool digit_before = false, ok = !v.empty();
    for (char c : v) {
        if (c == '.') {
            ok = ok && digit_before;
            ++parts;
            digit_before = false;
        } else {
            ok = ok && c >= '0' && c <= '9';
            digit_before = true;
        }
    }
    EXPECT_TRUE(ok && digit_before && parts == 3) << v;
}

// Every setting the programs take, and the two of the environment that
// steer them, as an administrator looks for them.
std::vector<std::string> EverySetting() {
    std::vector<std::string> names(SettingNames().begin(), SettingNames().end());
    names.push_back("NO_COLOR");
    names.push_back("MTW_CONFIG");
    return names;
}

TEST_F(CallTest, EverySettingIsToldInHelpManualPagesAndTheShippedFile) {
    std::vector<std::pair<std::string, std::string>> places = {
        {"dist/mtw.conf", ReadFile(std::string(MTW_SOURCE_DIR) + "/dist/mtw.conf")}};
    for (const char* p : {"TEST", "ZDAJACY", "WYNIKI", "mtw"}) {
        places.emplace_back(std::string(p) + " --help", Run(p, {"--help"}).out);
        places.emplace_back(std::string("man ") + p,
                            ReadFile(std::string(MTW_BINARY_DIR) + "/man/" + p + ".1"));
    }
    for (const auto& [where, text] : places)
        for (const std::string& name : EverySetting()) {
            EXPECT_NE(text.find(name), std::string::npos) << name << " is not in " << where;
        }
}

TEST_F(CallTest, HelpAndVersionAnswerWithExitZeroAndTouchNothing) {
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string out_begins;
    };
    std::vector<Case> cases;
    for (const char* p : {"TEST", "ZDAJACY", "WYNIKI", "mtw"}) {
        const std::string usage = std::string("Użycie: ") + p;
        const std::string version = std::string(p) + " (MTW) " + ProgramVersion() + "\n";
        cases.push_back({p, {"--help"}, p == std::string("mtw") ? "mtw: pliki" : usage});
        cases.push_back({p, {"-h"}, p == std::string("mtw") ? "mtw: pliki" : usage});
        cases.push_back({p, {"--version"}, version});
        cases.push_back({p, {"-V"}, version});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.args[0]);
        const ProgramResult r = Run(c.program, c.args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, c.out_begins.size()), c.out_begins) << r.out;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(DirIsEmpty()) << "no options file, log or results file";
        if (c.args[0] == "--help") {
            EXPECT_NE(r.out.find("Użycie: " + c.program), std::string::npos) << r.out;
            for (const char* english : {"Usage", "Options", "FILE", "TEXT"})
                EXPECT_EQ(r.out.find(english), std::string::npos) << english << " in " << r.out;
        }
    }
}

TEST_F(CallTest, WrongCallsAreOnePolishLineTheHintAndExitTwo) {
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string first_line;
    };
    std::vector<Case> cases = {
        {"mtw", {}, "mtw: podaj polecenie: show, samples, import, export, print, results, lab, archive"},
        {"mtw", {"pokaz", "a.mtw"},
         "mtw: nieznane polecenie pokaz (polecenia: show, samples, import, export, print, "
         "results, lab, archive)"},
        {"mtw", {"--nic"}, "mtw: nieznana opcja --nic"},
        {"mtw", {"show"}, "mtw show: brak wymaganego argumentu PLIK"},
        {"mtw", {"print", "--standard", "ebcdic", "a.mtw"},
         "mtw print: --standard: niedozwolona wartość ebcdic (dozwolone: "
         "{latin2,mazovia,ascii,cp1250,utf8})"},
    };
    for (const char* p : {"TEST", "ZDAJACY", "WYNIKI"}) {
        const std::string name = p;
        cases.push_back({name, {"--nic"}, name + ": nieznana opcja --nic"});
        cases.push_back({name, {"TEST.MTW"}, name + ": nieoczekiwany argument TEST.MTW"});
        cases.push_back({name, {"--help", "x"}, name + ": nieoczekiwany argument x"});
        cases.push_back({name, {"--version", "--help"}, name + ": nieznana opcja --help"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const ProgramResult r = Run(c.program, c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line) << r.err;
        const std::string hint = "Więcej informacji: " + c.program;
        EXPECT_NE(r.err.find("\n" + hint), std::string::npos) << r.err;
        EXPECT_TRUE(DirIsEmpty());
    }
}

TEST_F(CallTest, TheTerminalProgramsSayInPolishThatTheyNeedATerminal) {
    for (const char* p : {"TEST", "ZDAJACY"}) {
        SCOPED_TRACE(p);
        // Standard input and output are pipes here, in a folder without an
        // options file.
        const ProgramResult r = Run(p, {});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(std::string(p) +
                             ": potrzebny terminal: standardowe wejście i wyjście muszą być "
                             "terminalem\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("must be"), std::string::npos) << r.err;
        // That line alone, before anything else: the missing options file
        // asked for Enter on the pipe (a start through ssh without a
        // terminal waited for ever), and its line went into a run log.
        EXPECT_EQ(r.out + r.err, r.err.substr(0, r.err.find('\n') + 1)) << r.out << r.err;
        EXPECT_TRUE(DirIsEmpty());
    }
}

TEST_F(CallTest, ALocaleThatIsNotGeneratedStillGivesUtf8AndSaysSoOnce) {
    // No machine generates this one.
    const std::vector<std::string> env = {"LANG=xx_YY.UTF-8", "LC_ALL="};
    const ProgramResult r =
        RunProgram({Program("mtw"), "--help"}, {.dir = Dir(), .env = env});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("pokazuje tę pomoc i kończy"), std::string::npos) << "UTF-8 letters";
    EXPECT_EQ(r.err,
              "mtw: locale xx_YY.UTF-8 nie jest wygenerowane w systemie (locale-gen); użyto "
              "C.UTF-8\n");
    const ProgramResult w = RunProgram({Program("WYNIKI"), "--help"}, {.dir = Dir(), .env = env});
    EXPECT_NE(w.out.find("Wypisuje plik wyników"), std::string::npos) << w.out;
    EXPECT_EQ(w.err.find("WYNIKI: locale xx_YY.UTF-8 nie jest wygenerowane"), 0u) << w.err;
}

}  // namespace
}  // namespace mtw::testing
