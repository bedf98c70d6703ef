#pragma once
// Settings of the installation: what a lab's administrator sets once in the
// setting file (/etc/mtw.conf, or that of the install prefix, or the file
// MTW_CONFIG names), each of them
// overridden by the environment variable of the same name. Taken once, at
// the first question. A malformed value or line is reported (on standard
// error, or kept for the program's screen) and the built-in value is used,
// so a typo never stops a lesson.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mtw {

// Every setting the programs take, read at one time. The cipher keys are
// 32-bit numbers (each variable holds exactly eight hexadecimal digits); the
// texts are kept as given (empty when unset), and the floor that uses one
// tells what it means and reports a value it cannot take.
struct Settings {
    uint32_t password_key;       // MTW_PASSWORD_KEY: passwords in test file headers
    uint32_t results_key;        // MTW_RESULTS_KEY: records of the results file
    uint32_t program_key;        // MTW_PROGRAM_KEY: texts kept enciphered by the programs
    uint32_t answers_key;        // MTW_ANSWERS_KEY: records of the answers journal
    bool journal;                // MTW_JOURNAL: 1 (default) keeps the answers journal, 0 not
    std::string results_dir;     // MTW_RESULTS_DIR: folder of the results file
    std::string tests_dir;       // MTW_TESTS_DIR: folder of the test files the results name
    uint32_t idle_minutes;       // MTW_IDLE_MINUTES: a run silent this long looks abandoned (10)
    std::string printer;         // MTW_PRINTER: printer device, file or |command
    std::string print_standard;  // MTW_PRINT_STANDARD: "utf8" prints in UTF-8
    std::string code_page;       // MTW_CODEPAGE: video code page, 437, 852 or 1250
    bool no_color;               // NO_COLOR set and not empty: the screen in black and white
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

// Sets the environment variable `name` to `value` (nullopt: unset) and reads
// the settings again; gives back the variable's value before.
std::optional<std::string> SetEnvironmentSetting(const std::string& name,
                                                 const std::optional<std::string>& value);

// A setting changed for one scope (a test's): the variable and the settings
// read from it are as before when the scope ends.
class ScopedSetting {
  public:
    ScopedSetting(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), old_(SetEnvironmentSetting(name_, value)) {}
    ~ScopedSetting() { SetEnvironmentSetting(name_, old_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// An 8-hex-digit key text, or nullopt when malformed.
std::optional<uint32_t> ParseKey(const std::string& text);

// The value of an environment variable, nullopt when unset.
std::optional<std::string> EnvironmentValue(const std::string& name);

// The file's size limit; a larger one is no setting file.
inline constexpr uint64_t kSettingFileMaxSize = 64 * 1024;

// The settings a setting file may hold (the names of their variables).
std::span<const std::string_view> SettingNames();
bool IsSettingName(std::string_view name);

// The settings of a setting file's text: lines NAME=value (blanks around
// both ignored, a value in matching quotes '...' or "..." taken without
// them), empty lines and lines beginning with # left out. A line of another
// form, or a name that is no setting, is reported to `report` with `path`,
// its line number and why, and skipped: the other lines hold.
std::map<std::string, std::string> ParseSettingFile(std::string_view text, const std::string& path,
                                                    const SettingsReport& report);

// The settings of the file at `path`: none when it does not exist (told
// when `missing_is_told`: a file named by MTW_CONFIG); a file that cannot be
// read is reported and gives none.
std::map<std::string, std::string> ReadSettingFile(const std::string& path,
                                                   const SettingsReport& report,
                                                   bool missing_is_told = false);

// What the settings have to say goes to standard error, unless the program
// keeps it (a program with a screen, which would cover the lines at once):
// from KeepSettingReports on, the reports wait for TakeSettingReports.
void KeepSettingReports();
std::vector<std::string> TakeSettingReports();

// The path of the setting file: MTW_CONFIG when set (empty: no file at
// all), else the machine's (MachineSettingFile: that of the install prefix).
std::optional<std::string> SettingFilePath();

// A setting: the environment variable when set, else the setting file's
// value, else nullopt. The file is read at the first question and again by
// ReloadSettings.
std::optional<std::string> SettingValue(const std::string& name);

}  // namespace mtw
