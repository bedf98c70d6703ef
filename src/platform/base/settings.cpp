#include "platform/base/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/install_places.h"
#include "platform/base/set_id.h"

namespace mtw {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An unset name gives the fallback silently; a name set to an empty text is reported, since
// ParseKey wants eight digits.
uint32_t Key(const EnvLookup& lookup, const SettingsReport& report, const char* name,
             uint32_t fallback) {
    std::optional<std::string> text = lookup(name);
    if (!text) return fallback;
    if (std::optional<uint32_t> key = ParseKey(*text)) return *key;
    // The value itself is not repeated: it may be a mistyped key.
    report(std::string("Błędna wartość ") + name +
           ": oczekiwano 8 cyfr szesnastkowych; użyto wartości wbudowanej");
    return fallback;
}

// Only the exact texts "0" and "1" count. File values arrive trimmed, environment values do not,
// so " 1" from the environment is reported.
bool OnOff(const EnvLookup& lookup, const SettingsReport& report, const char* name,
           bool fallback) {
    std::optional<std::string> text = lookup(name);
    if (!text) return fallback;
    if (*text == "0") return false;
    if (*text == "1") return true;
    report(std::string("Błędna wartość ") + name +
           ": oczekiwano 0 lub 1; użyto wartości wbudowanej");
    return fallback;
}

// A whole number of minutes from 1 to a day.
uint32_t Minutes(const EnvLookup& lookup, const SettingsReport& report, const char* name,
                 uint32_t fallback) {
    std::optional<std::string> text = lookup(name);
    if (!text) return fallback;
    uint32_t v = 0;
    bool ok = !text->empty() && text->size() <= 4;
    for (char c : *text) {
        ok = ok && c >= '0' && c <= '9';
        if (ok) v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (ok && v >= 1 && v <= 1440) return v;
    report(std::string("Błędna wartość ") + name +
           ": oczekiwano liczby minut od 1 do 1440; użyto wartości wbudowanej");
    return fallback;
}

// The reports kept for a program with a screen, which shows them once its
// screen is up, while Keeping(); otherwise they go to standard error.
std::vector<std::string>& KeptReports() {
    static std::vector<std::string> kept;
    return kept;
}

bool& Keeping() {
    static bool keeping = false;
    return keeping;
}

void ConsoleReport(const std::string& line) {
    if (Keeping())
        KeptReports().push_back(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::map<std::string, std::string> FileOfTheMachine() {
    const std::optional<std::string> path = SettingFilePath();
    if (!path) return {};
    // A file that MTW_CONFIG names is wanted: its absence is said. The
    // machine's file is there only where a lab set one up.
    return ReadSettingFile(*path, ConsoleReport, EnvironmentValue("MTW_CONFIG").has_value());
}

// Each read once until ReloadSettings empties them, so that a reload reads
// (and reports) once, not twice.
std::optional<std::map<std::string, std::string>>& FileCache() {
    static std::optional<std::map<std::string, std::string>> s;
    return s;
}

const std::map<std::string, std::string>& FileSettings() {
    std::optional<std::map<std::string, std::string>>& s = FileCache();
    if (!s) s = FileOfTheMachine();
    return *s;
}

std::optional<Settings>& SettingsCache() {
    static std::optional<Settings> s;
    return s;
}

const Settings& Current() {
    std::optional<Settings>& s = SettingsCache();
    if (!s) s = ReadSettings(SettingValue, ConsoleReport);
    return *s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The '\r' goes too, so a file with CRLF line ends gives the same values.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A value in matching quotes, as a shell's profile would write it, is the
// text between them.
std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<uint32_t> ParseKey(const std::string& text) {
    if (text.size() != 8) return std::nullopt;
    uint32_t key = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "0000001F" gives 1, then 1 * 16 + 15 =
        // 31. Eight digits fill the 32 bits exactly, so none is shifted out.
        key = key << 4 | static_cast<uint32_t>(d);
    }
    return key;
}

Settings ReadSettings(const EnvLookup& lookup, const SettingsReport& report) {
    Settings s;
    s.password_key = Key(lookup, report, "MTW_PASSWORD_KEY", kDefaultPasswordKey);
    s.results_key = Key(lookup, report, "MTW_RESULTS_KEY", kDefaultResultsKey);
    s.program_key = Key(lookup, report, "MTW_PROGRAM_KEY", kDefaultProgramKey);
    s.answers_key = Key(lookup, report, "MTW_ANSWERS_KEY", kDefaultAnswersKey);
    s.journal = OnOff(lookup, report, "MTW_JOURNAL", true);
    s.results_dir = lookup("MTW_RESULTS_DIR").value_or("");
    s.tests_dir = lookup("MTW_TESTS_DIR").value_or("");
    s.idle_minutes = Minutes(lookup, report, "MTW_IDLE_MINUTES", 10);
    s.printer = lookup("MTW_PRINTER").value_or("");
    s.print_standard = lookup("MTW_PRINT_STANDARD").value_or("");
    s.code_page = lookup("MTW_CODEPAGE").value_or("");
    // The common convention of terminal programs: any value but empty.
    s.no_color = !lookup("NO_COLOR").value_or("").empty();
    return s;
}

const Settings& CurrentSettings() {
    return Current();
}

void ReloadSettings() {
    FileCache().reset();
    SettingsCache().reset();
    (void)Current();
}

std::optional<std::string> SetEnvironmentSetting(const std::string& name,
                                                 const std::optional<std::string>& value) {
    // Taken before the variable changes, as the caller needs it to restore the old state.
    std::optional<std::string> old = EnvironmentValue(name);
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
    ReloadSettings();
    return old;
}

std::span<const std::string_view> SettingNames() {
    // The build reads this list too: every test runs with these variables
    // cleared, so keep each name a plain "MTW_..." literal.
    static constexpr std::string_view kNames[] = {
        "MTW_RESULTS_DIR",  "MTW_PRINTER",     "MTW_PRINT_STANDARD", "MTW_CODEPAGE",
        "MTW_PASSWORD_KEY", "MTW_RESULTS_KEY", "MTW_PROGRAM_KEY",    "MTW_ANSWERS_KEY",
        "MTW_JOURNAL",      "MTW_TESTS_DIR",   "MTW_IDLE_MINUTES",
    };
    return kNames;
}

bool IsSettingName(std::string_view name) {
    for (std::string_view n : SettingNames())
        if (n == name) return true;
    return false;
}

std::map<std::string, std::string> ParseSettingFile(std::string_view text, const std::string& path,
                                                    const SettingsReport& report) {
    std::map<std::string, std::string> out;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        const std::string_view name = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        std::string why;
        if (eq == std::string_view::npos || line.find('\0') != std::string_view::npos)
            why = "oczekiwano wiersza NAZWA=wartość";
        else if (!IsSettingName(name))
            why = "nieznane ustawienie " + std::string(name);
        if (!why.empty()) {
            // Only this line is left out: the lab's other settings (its
            // results folder above all) still hold.
            report(path + ", wiersz " + std::to_string(number) + ": " + why + "; wiersz pominięto");
            continue;
        }
        out[std::string(name)] = std::string(Unquoted(Trim(line.substr(eq + 1))));
    }
    return out;
}

std::map<std::string, std::string> ReadSettingFile(const std::string& path,
                                                   const SettingsReport& report,
                                                   bool missing_is_told) {
    // The lab's setting file may be the set-id group's alone (its keys).
    const Result<std::string> text = [&] {
        const GroupRights group;
        return ReadWholeFile(path, kSettingFileMaxSize);
    }();
    if (!text) {
        const int err = text.error().err;
        if (err == ENOENT && !missing_is_told) return {};
        if (err == ENOENT) {
            report("Nie ma pliku ustawień " + path + ", który wskazuje MTW_CONFIG; użyto wartości wbudowanych");
            return {};
        }
        report("Nie można odczytać pliku ustawień " + path + ": " + ErrorText(err) +
               "; użyto wartości wbudowanych");
        return {};
    }
    return ParseSettingFile(*text, path, report);
}

void KeepSettingReports() {
    Keeping() = true;
}

std::vector<std::string> TakeSettingReports() {
    std::vector<std::string> out;
    out.swap(KeptReports());
    return out;
}

std::optional<std::string> SettingFilePath() {
    std::optional<std::string> named = EnvironmentValue("MTW_CONFIG");
    if (!named) return MachineSettingFile();
    if (named->empty()) return std::nullopt;
    return named;
}

std::optional<std::string> SettingValue(const std::string& name) {
    // The file is read even when the environment answers, so that a wrong
    // file is told at the first question whatever the question is.
    const auto& file = FileSettings();
    // A variable set to empty still counts as set and hides the file's value.
    if (std::optional<std::string> v = EnvironmentValue(name)) return v;
    auto it = file.find(name);
    if (it == file.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
    // Nothing for a set-id program (set_id.h): a student must not move its
    // folders, keys or setting file.
    const char* v = secure_getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace mtw
