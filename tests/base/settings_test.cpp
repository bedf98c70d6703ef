/*
 * Checks how keys and the journal switch are taken from environment variables, and what happens
 * when a value is malformed. Most tests go through Env, which hands ReadSettings a lookup in a map
 * and a collector of report lines, so they do not touch the real environment. The last test uses
 * the process environment and the program-wide settings, and has to put both back.
 */
#include "platform/base/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace mtw {
namespace {

struct Env {
    std::map<std::string, std::string> vars;
    std::vector<std::string> reports;
    Settings Read() {
        return ReadSettings(
            [this](const std::string& n) -> std::optional<std::string> {
                // An unset variable gives nullopt and an empty one gives "". The difference
                // matters: the first is silent, the second is reported as malformed.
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
    env.vars = {{"MTW_PASSWORD_KEY", "DEADbeef"},
                {"MTW_RESULTS_KEY", "00000001"},
                {"MTW_PROGRAM_KEY", "ffffffff"}};
    Settings s = env.Read();
    EXPECT_EQ(s.password_key, 0xDEADBEEFu);
    EXPECT_EQ(s.results_key, 1u);
    EXPECT_EQ(s.program_key, 0xFFFFFFFFu);
    EXPECT_TRUE(env.reports.empty());
}

TEST(Settings, MalformedValueIsReportedWithoutItsTextAndTheDefaultUsed) {
    // Exactly eight digits are needed. strtoul alone would not do as a check, since it accepts a
    // 0x prefix and leading spaces.
    const char* bad[] = {"",         "1234567",  "123456789", "0x123456",
                         "1234567g", " 1234567", "12345678 "};
    for (const char* value : bad) {
        Env env;
        // The good key beside the bad one shows that only the malformed variable falls back.
        env.vars = {{"MTW_RESULTS_KEY", value}, {"MTW_PROGRAM_KEY", "0BADC0DE"}};
        Settings s = env.Read();
        EXPECT_EQ(s.results_key, kDefaultResultsKey) << '"' << value << '"';
        EXPECT_EQ(s.program_key, 0x0BADC0DEu);
        ASSERT_EQ(env.reports.size(), 1u) << '"' << value << '"';
        EXPECT_NE(env.reports[0].find("MTW_RESULTS_KEY"), std::string::npos);
        // Searching for an empty string succeeds at position 0, so that row has to skip the check.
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
        std::size_t reports;
    };
    // Last row: an empty switch and a bad key are reported separately, hence 2.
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
        EXPECT_EQ(s.results_key, kDefaultResultsKey);
    }
}

TEST(Settings, ProgramSettingsFollowTheEnvironmentOnReload) {
    setenv("MTW_PASSWORD_KEY", "01234567", 1);
    ReloadSettings();
    EXPECT_EQ(CurrentSettings().password_key, 0x01234567u);
    // Unsetting alone changes nothing in CurrentSettings; the reload brings the default back for
    // later tests.
    unsetenv("MTW_PASSWORD_KEY");
    ReloadSettings();
    EXPECT_EQ(CurrentSettings().password_key, kDefaultPasswordKey);
}

}  // namespace
}  // namespace mtw
