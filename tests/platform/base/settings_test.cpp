/*
 * Checks how settings are gathered from environment variables and from a setting file, and what is
 * reported when a value or a line is wrong. Tests built on Env hand ReadSettings a map in place of
 * the real environment, and the parser tests feed text straight to ParseSettingFile. Others change
 * the variables of the process itself, so they put them back or clear them when done. After a
 * plain setenv, CurrentSettings is checked only once ReloadSettings has run, while SettingValue is
 * expected to see the environment's change without it.
 */
#include "platform/base/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "support/file_test.h"

namespace mtw {
namespace {

// Stands in for the environment: ReadSettings looks names up in vars and its complaints land in
// reports. The reports are not cleared between reads, so a second Read on the same Env adds to
// those of the first.
struct Env {
    std::map<std::string, std::string> vars;
    std::vector<std::string> reports;
    Settings Read() {
        return ReadSettings(
            [this](const std::string& n) -> std::optional<std::string> {
                // A lookup with [] would insert an empty value for a missing name. That would turn
                // "unset" into "set but empty", which for a key is a malformed value with a
                // report.
                auto it = vars.find(n);
                if (it == vars.end()) return std::nullopt;
                return it->second;
            },
            [this](const std::string& line) { reports.push_back(line); });
    }
};

TEST(Settings, UnsetMeansTheBuiltInKeysWithoutAReport) {
    Env env;
    Settings s = env.Read();
    EXPECT_EQ(s.password_key, kDefaultPasswordKey);
    EXPECT_EQ(s.results_key, kDefaultResultsKey);
    EXPECT_EQ(s.program_key, kDefaultProgramKey);
    EXPECT_TRUE(env.reports.empty());
}

TEST(Settings, EightHexDigitsOfEitherCaseAreTaken) {
    Env env;
    // The three values differ, so a key taken from the wrong variable shows. The leading zeros of
    // 00000001 are needed to make up the eight digits, and ffffffff is the top of the 32-bit
    // range.
    env.vars = {{"MTW_PASSWORD_KEY", "DEADbeef"},
                {"MTW_RESULTS_KEY", "00000001"},
                {"MTW_PROGRAM_KEY", "ffffffff"}};
    Settings s = env.Read();
    EXPECT_EQ(s.password_key, 0xDEADBEEFu);
    EXPECT_EQ(s.results_key, 1u);
    EXPECT_EQ(s.program_key, 0xFFFFFFFFu);
    EXPECT_TRUE(env.reports.empty());
}

TEST(Settings, TheTextSettingsAreTakenAsGivenAndEmptyWhenUnset) {
    Env env;
    Settings unset = env.Read();
    EXPECT_EQ(unset.results_dir, "");
    EXPECT_EQ(unset.printer, "");
    EXPECT_EQ(unset.print_standard, "");
    EXPECT_EQ(unset.code_page, "");
    EXPECT_FALSE(unset.no_color);
    // Non-ASCII letters, a leading pipe and spaces inside must come back unchanged, and the code
    // page stays text rather than becoming a number.
    env.vars = {{"MTW_RESULTS_DIR", "/mnt/szkoła/wyniki"},
                {"MTW_PRINTER", "|lpr -P sala"},
                {"MTW_PRINT_STANDARD", "utf8"},
                {"MTW_CODEPAGE", "852"},
                {"NO_COLOR", "1"}};
    Settings s = env.Read();
    EXPECT_EQ(s.results_dir, "/mnt/szkoła/wyniki");
    EXPECT_EQ(s.printer, "|lpr -P sala");
    EXPECT_EQ(s.print_standard, "utf8");
    EXPECT_EQ(s.code_page, "852");
    EXPECT_TRUE(s.no_color);
    // NO_COLOR set but empty asks for nothing, as with other terminal programs.
    env.vars = {{"NO_COLOR", ""}};
    EXPECT_FALSE(env.Read().no_color);
    EXPECT_TRUE(env.reports.empty());
}

TEST(Settings, ASettingChangedForAScopeIsReadAtOnceAndRestoredAfter) {
    // Gives the outer value that the scopes below must restore. This test never calls
    // ReloadSettings: the change alone has to reach CurrentSettings.
    SetEnvironmentSetting("MTW_RESULTS_DIR", "/przed");
    {
        ScopedSetting inner("MTW_RESULTS_DIR", "/w/zakresie");
        EXPECT_EQ(CurrentSettings().results_dir, "/w/zakresie");
        {
            ScopedSetting cleared("MTW_RESULTS_DIR", std::nullopt);
            EXPECT_EQ(CurrentSettings().results_dir, "");
            // An unset folder and an empty one both read as "" in the settings, so only this check
            // shows that nullopt removed the variable.
            EXPECT_FALSE(EnvironmentValue("MTW_RESULTS_DIR"));
        }
        EXPECT_EQ(CurrentSettings().results_dir, "/w/zakresie");
    }
    EXPECT_EQ(CurrentSettings().results_dir, "/przed");
    // The call returns the value it replaced: "/przed" the first time, then nothing, as the
    // variable is already gone. This also leaves the variable unset for later tests.
    EXPECT_EQ(SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt), "/przed");
    EXPECT_EQ(SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt), std::nullopt);
    EXPECT_EQ(CurrentSettings().results_dir, "");
}

TEST(Settings, MalformedValueIsReportedWithoutItsTextAndTheDefaultUsed) {
    // Each value misses the form of exactly eight hex digits in its own way: empty, seven digits,
    // nine digits, then three that are eight characters long but hold an x, a g or a space, and
    // last eight good digits with a space after them.
    const char* bad[] = {"",         "1234567",  "123456789", "0x123456",
                         "1234567g", " 1234567", "12345678 "};
    for (const char* value : bad) {
        Env env;
        // The good key beside the bad one shows that one malformed value neither spoils the others
        // nor adds a report.
        env.vars = {{"MTW_RESULTS_KEY", value}, {"MTW_PROGRAM_KEY", "0BADC0DE"}};
        Settings s = env.Read();
        EXPECT_EQ(s.results_key, kDefaultResultsKey) << '"' << value << '"';
        EXPECT_EQ(s.program_key, 0x0BADC0DEu);
        ASSERT_EQ(env.reports.size(), 1u) << '"' << value << '"';
        EXPECT_NE(env.reports[0].find("MTW_RESULTS_KEY"), std::string::npos);
        // An empty string is found at position 0 of every string, so the check below would fail
        // for the empty value whatever the report says.
        if (*value) {
            EXPECT_EQ(env.reports[0].find(value), std::string::npos);
        }
    }
}

TEST(Settings, TheAnswersJournalHasItsOwnKeyAndCanBeTurnedOff) {
    struct Case {
        std::map<std::string, std::string> vars;
        uint32_t key;
        bool journal;
        // How many reports are expected. Unset variables give none, but an empty MTW_JOURNAL
        // counts as malformed, so together with the key "xyz" it makes 2, and the journal stays
        // on.
        std::size_t reports;
    };
    const std::vector<Case> cases = {
        {{}, kDefaultAnswersKey, true, 0},
        {{{"MTW_ANSWERS_KEY", "0000ABCD"}, {"MTW_JOURNAL", "0"}}, 0xABCDu, false, 0},
        {{{"MTW_JOURNAL", "1"}}, kDefaultAnswersKey, true, 0},
        {{{"MTW_JOURNAL", "nie"}}, kDefaultAnswersKey, true, 1},
        {{{"MTW_JOURNAL", ""}, {"MTW_ANSWERS_KEY", "xyz"}}, kDefaultAnswersKey, true, 2},
    };
    for (const Case& c : cases) {
        Env env;
        env.vars = c.vars;
        Settings s = env.Read();
        EXPECT_EQ(s.answers_key, c.key);
        EXPECT_EQ(s.journal, c.journal);
        EXPECT_EQ(env.reports.size(), c.reports);
        // The answers key must not leak into the results key, which no case sets.
        EXPECT_EQ(s.results_key, kDefaultResultsKey);
    }
}

TEST(Settings, ProgramSettingsFollowTheEnvironmentOnReload) {
    // Written to the real environment, so the reload is what brings it into CurrentSettings. The
    // second reload, after unsetenv, also puts the default back for the tests that follow.
    setenv("MTW_PASSWORD_KEY", "01234567", 1);
    ReloadSettings();
    EXPECT_EQ(CurrentSettings().password_key, 0x01234567u);
    unsetenv("MTW_PASSWORD_KEY");
    ReloadSettings();
    EXPECT_EQ(CurrentSettings().password_key, kDefaultPasswordKey);
}

// What a setting file's text gives: the settings, and a report for each
// line that is wrong, which alone is left out.
TEST(SettingFile, EachLineIsTakenOrNamedAndSkipped) {
    using namespace std::string_literals;
    using Map = std::map<std::string, std::string>;
    // The tail shared by the reports of all skipped lines.
    const std::string skip = "; wiersz pominięto";
    const struct {
        const char* what;
        // A std::string and not a C string, because one case has a NUL byte inside, which would
        // otherwise end the text there.
        std::string text;
        Map settings;
        // Compared whole, so order and number count. Line numbers include blank lines: in
        // "MTW_PRINTER=|lp\n\nwyniki /mnt\n" the wrong line is number 3.
        std::vector<std::string> reports;
    } cases[] = {
        {"names, values, comments and blanks",
         "# pracownia 12\n"
         "\n"
         "  MTW_RESULTS_DIR = /mnt/szkola/wyniki  \r\n"
         "MTW_PRINTER=|lp -d sala12\n"
         "\tMTW_PRINT_STANDARD=utf8\n"
         "MTW_CODEPAGE=\n"
         "MTW_PRINTER=|lp",  // the last line without its line end; a later line wins
         {{"MTW_RESULTS_DIR", "/mnt/szkola/wyniki"},
          {"MTW_PRINTER", "|lp"},
          {"MTW_PRINT_STANDARD", "utf8"},
          {"MTW_CODEPAGE", ""}},
         {}},
        {"a mistyped name leaves the results folder as it is",
         "MTW_RESULTS_DIR=/wyniki\nMTW_PRINTR=|lp\nMTW_JOURNAL=0\n",
         {{"MTW_RESULTS_DIR", "/wyniki"}, {"MTW_JOURNAL", "0"}},
         {"/etc/mtw.conf, wiersz 2: nieznane ustawienie MTW_PRINTR" + skip}},
        {"a line without =", "MTW_PRINTER=|lp\n\nwyniki /mnt\n", {{"MTW_PRINTER", "|lp"}},
         {"/etc/mtw.conf, wiersz 3: oczekiwano wiersza NAZWA=wartość" + skip}},
        {"no name", "=x\nMTW_CODEPAGE=852\n", {{"MTW_CODEPAGE", "852"}},
         {"/etc/mtw.conf, wiersz 1: nieznane ustawienie " + skip}},
        {"a NUL byte", "MTW_PRINTER=|lp\0\nMTW_CODEPAGE=852\n"s, {{"MTW_CODEPAGE", "852"}},
         {"/etc/mtw.conf, wiersz 1: oczekiwano wiersza NAZWA=wartość" + skip}},
        {"no setting of ours", "PATH=/tmp\n", {},
         {"/etc/mtw.conf, wiersz 1: nieznane ustawienie PATH" + skip}},
        {"every wrong line is told", "a\nMTW_X=1\nMTW_JOURNAL=1\nb=2\n", {{"MTW_JOURNAL", "1"}},
         {"/etc/mtw.conf, wiersz 1: oczekiwano wiersza NAZWA=wartość" + skip,
          "/etc/mtw.conf, wiersz 2: nieznane ustawienie MTW_X" + skip,
          "/etc/mtw.conf, wiersz 4: nieznane ustawienie b" + skip}},
        {"quotes of either kind are no part of the value",
         "MTW_RESULTS_DIR=\"/mnt/szkoła/wyniki 2a\"\nMTW_PRINTER = '|lp -d sala'\n",
         {{"MTW_RESULTS_DIR", "/mnt/szkoła/wyniki 2a"}, {"MTW_PRINTER", "|lp -d sala"}},
         {}},
        {"quotes that do not match, or inside, stay",
         "MTW_RESULTS_DIR=\"/wyniki'\nMTW_PRINTER=|lp -t \"a b\"\nMTW_CODEPAGE=\"\n",
         {{"MTW_RESULTS_DIR", "\"/wyniki'"}, {"MTW_PRINTER", "|lp -t \"a b\""}, {"MTW_CODEPAGE", "\""}},
         {}},
        {"empty quotes are an empty value", "MTW_PRINTER=\"\"\n", {{"MTW_PRINTER", ""}}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> reports;
        // The text is given directly, so the path serves here as the name that the reports begin
        // with.
        const Map parsed = ParseSettingFile(c.text, "/etc/mtw.conf",
                                            [&](const std::string& l) { reports.push_back(l); });
        EXPECT_EQ(parsed, c.settings) << c.what;
        EXPECT_EQ(reports, c.reports) << c.what;
    }
}

class SettingFileOnDisk : public testing::FileTest {
  protected:
    std::vector<std::string> reports;
    // Leaves out the last argument of ReadSettingFile, so a missing file passes quietly. A test
    // for a file that was named passes true itself.
    std::map<std::string, std::string> Read(const std::string& path) {
        return ReadSettingFile(path, [this](const std::string& l) { reports.push_back(l); });
    }
    void TearDown() override {
        // Set empty rather than unset: empty means no file at all, while unset would lead the
        // reload below to /etc/mtw.conf of the machine running the tests.
        setenv("MTW_CONFIG", "", 1);
        unsetenv("MTW_PRINTER");
        ReloadSettings();
    }
};

TEST_F(SettingFileOnDisk, AMissingFileIsNoneAndQuietUnlessItWasNamed) {
    EXPECT_TRUE(Read(Path("brak.conf")).empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(ReadSettingFile(Path("brak.conf"),
                                [this](const std::string& l) { reports.push_back(l); }, true)
                    .empty());
    EXPECT_EQ(reports, std::vector<std::string>{"Nie ma pliku ustawień " + Path("brak.conf") +
                                                ", który wskazuje MTW_CONFIG; użyto wartości "
                                                "wbudowanych"});
}

// The reports of a program with a screen wait until it can show them.
TEST_F(SettingFileOnDisk, KeptReportsWaitForTheScreen) {
    WriteFile(Path("mtw.conf"), "MTW_PRINTR=|lp\nMTW_PRINTER=/dev/plik\n");
    setenv("MTW_CONFIG", Path("mtw.conf").c_str(), 1);
    unsetenv("MTW_PRINTER");
    // Comes before the reload, whose reports are the ones to be kept.
    KeepSettingReports();
    ReloadSettings();
    EXPECT_EQ(SettingValue("MTW_PRINTER"), "/dev/plik");
    EXPECT_EQ(TakeSettingReports(),
              std::vector<std::string>{Path("mtw.conf") +
                                       ", wiersz 1: nieznane ustawienie MTW_PRINTR; wiersz pominięto"});
    EXPECT_TRUE(TakeSettingReports().empty()) << "taken once";
    // Keeping still holds after the reports were taken once, so this reload's report is found
    // without another KeepSettingReports.
    setenv("MTW_CONFIG", Path("brak.conf").c_str(), 1);
    ReloadSettings();
    const std::vector<std::string> missing = TakeSettingReports();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("MTW_CONFIG"), std::string::npos) << missing[0];
}

TEST_F(SettingFileOnDisk, WhatIsNoSettingFileIsToldAndGivesNone) {
    std::filesystem::create_directory(Path("katalog"));
    // Three bytes over the limit: "# ", kSettingFileMaxSize letters and a line end. As the text is
    // one comment, its content would draw no report, so the report has to come from the size.
    WriteFile(Path("duzy.conf"), "# " + std::string(kSettingFileMaxSize, 'x') + "\n");
    EXPECT_TRUE(Read(Path("katalog")).empty());
    EXPECT_TRUE(Read(Path("duzy.conf")).empty());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "Nie można odczytać pliku ustawień " + Path("katalog") +
                              ": to nie jest zwykły plik; użyto wartości wbudowanych");
    EXPECT_EQ(reports[1], "Nie można odczytać pliku ustawień " + Path("duzy.conf") +
                              ": plik jest za duży; użyto wartości wbudowanych");
}

TEST_F(SettingFileOnDisk, TheProgramsTakeTheFileOfMtwConfigUnderTheEnvironment) {
    WriteFile(Path("mtw.conf"), "MTW_PRINTER=/dev/plik\nMTW_PASSWORD_KEY=0000ABCD\n");
    setenv("MTW_CONFIG", Path("mtw.conf").c_str(), 1);
    // The environment wins over the file, so a value left in it would hide the file's.
    unsetenv("MTW_PRINTER");
    ReloadSettings();
    EXPECT_EQ(SettingValue("MTW_PRINTER"), "/dev/plik");
    EXPECT_EQ(CurrentSettings().password_key, 0x0000ABCDu) << "the keys come from it too";
    EXPECT_EQ(SettingValue("MTW_RESULTS_DIR"), std::nullopt);
    // No reload follows: SettingValue must look at the environment at the time of the call.
    setenv("MTW_PRINTER", "|lp", 1);
    EXPECT_EQ(SettingValue("MTW_PRINTER"), "|lp") << "the environment comes first";
    setenv("MTW_PRINTER", "", 1);
    EXPECT_EQ(SettingValue("MTW_PRINTER"), "") << "set empty in the environment is set";
    // An empty MTW_CONFIG: no file at all, not even the machine's.
    setenv("MTW_CONFIG", "", 1);
    unsetenv("MTW_PRINTER");
    ReloadSettings();
    EXPECT_EQ(SettingFilePath(), std::nullopt);
    EXPECT_EQ(SettingValue("MTW_PRINTER"), std::nullopt);
    EXPECT_EQ(CurrentSettings().password_key, kDefaultPasswordKey);
    // Unset differs from empty: the path falls back to the machine's file. Nothing is reloaded
    // until TearDown has set the variable empty again, so that file's content does not matter.
    unsetenv("MTW_CONFIG");
    EXPECT_EQ(SettingFilePath(), std::string("/etc/mtw.conf"));
}

// A lab that wants no answers journal, or gives it its own key, says so once
// for every machine in the setting file.
TEST_F(SettingFileOnDisk, TheAnswersJournalIsSetInTheFileToo) {
    WriteFile(Path("mtw.conf"), "MTW_JOURNAL=0\nMTW_ANSWERS_KEY=00C0FFEE\n");
    setenv("MTW_CONFIG", Path("mtw.conf").c_str(), 1);
    // Both must be out of the environment, or they would win over the file's lines.
    unsetenv("MTW_JOURNAL");
    unsetenv("MTW_ANSWERS_KEY");
    ReloadSettings();
    EXPECT_FALSE(CurrentSettings().journal);
    EXPECT_EQ(CurrentSettings().answers_key, 0x00C0FFEEu);
    EXPECT_TRUE(reports.empty());
}

// The commented default that the package ships names only settings the
// programs take: each of its lines, uncommented, is a valid setting file.
TEST(SettingFile, EveryNameOfTheShippedDefaultIsASetting) {
    std::ifstream in(std::string(MTW_SOURCE_DIR) + "/dist/mtw.conf");
    ASSERT_TRUE(in);
    std::string line;
    int names = 0;
    while (std::getline(in, line)) {
        // True only for lines that begin with "#MTW_" exactly. Prose, with a space after the #, is
        // passed over.
        if (line.rfind("#MTW_", 0) != 0) continue;
        ++names;
        std::vector<std::string> reports;
        // Without its # the line must give exactly one setting. An unknown name would give an
        // empty map and a report.
        EXPECT_EQ(ParseSettingFile(line.substr(1) + "\n", "mtw.conf",
                                   [&](const std::string& l) { reports.push_back(l); })
                      .size(),
                  1u)
            << line;
        EXPECT_TRUE(reports.empty()) << line;
    }
    // Without this the test would pass with nothing checked if no line matched the prefix.
    EXPECT_GT(names, 0);
}

}  // namespace
}  // namespace mtw
