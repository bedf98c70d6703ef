#pragma once
// Settings of the installation, taken from the environment once, at the first
// question. A malformed value is reported on the console and the built-in
// value is used, so a typo never stops a lesson.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mtw {

// The three cipher keys as 32-bit numbers; each variable holds exactly eight
// hexadecimal digits.
struct Settings {
    uint32_t password_key;  // MTW_PASSWORD_KEY: passwords in test file headers
    uint32_t results_key;   // MTW_RESULTS_KEY: records of the results file
    uint32_t program_key;   // MTW_PROGRAM_KEY: texts kept enciphered by the programs
    uint32_t answers_key;   // MTW_ANSWERS_KEY: records of the answers journal
    bool journal;           // MTW_JOURNAL: 1 (default) keeps the answers journal, 0 not
};

// Built-in values; files written under other keys cannot be read under these.
constexpr uint32_t kDefaultPasswordKey = 0x6B3A91C5;
constexpr uint32_t kDefaultResultsKey = 0x2F8D54E3;
constexpr uint32_t kDefaultProgramKey = 0x95C2E17B;
constexpr uint32_t kDefaultAnswersKey = 0x4C1B7A2D;

using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
using SettingsReport = std::function<void(const std::string& utf8_line)>;

// Reads the settings through `lookup`, reporting each malformed value to
// `report`. The program's settings come from this with the environment and
// standard error.
Settings ReadSettings(const EnvLookup& lookup, const SettingsReport& report);

// The program's settings, read on first use.
const Settings& CurrentSettings();

// Reads the settings again (after a test changed the environment).
void ReloadSettings();

// An 8-hex-digit key text, or nullopt when malformed.
std::optional<uint32_t> ParseKey(const std::string& text);

// The value of an environment variable, nullopt when unset.
std::optional<std::string> EnvironmentValue(const std::string& name);

}  // namespace mtw
