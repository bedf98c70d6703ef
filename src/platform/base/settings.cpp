#include "platform/base/settings.h"

#include <cstdio>
#include <cstdlib>

namespace mtw {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

void ConsoleReport(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

Settings& Current() {
    static Settings s = ReadSettings(EnvironmentValue, ConsoleReport);
    return s;
}

}  // namespace

std::optional<uint32_t> ParseKey(const std::string& text) {
    if (text.size() != 8) return std::nullopt;
    uint32_t key = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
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
    return s;
}

const Settings& CurrentSettings() {
    return Current();
}

void ReloadSettings() {
    Current() = ReadSettings(EnvironmentValue, ConsoleReport);
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace mtw
