// The setting file's reader on arbitrary bytes: it reports at most one line
// for each line it skips, takes settings of known names only, each value of
// one line, and the settings written out as NAME='value' lines read back the
// same without a word.

#include "fuzz_target.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t reports = 0;
    const auto count = [&](const std::string&) { ++reports; };
    const std::map<std::string, std::string> settings =
        mtw::ParseSettingFile(text, "mtw.conf", count);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (reports > lines || settings.size() + reports > lines) std::abort();
    std::string again;
    for (const auto& [name, value] : settings) {
        if (!mtw::IsSettingName(name)) std::abort();
        if (value.find_first_of(std::string_view("\n\0", 2)) != std::string::npos) std::abort();
        // Quoted, so that blanks and quotes at its ends come back as they are.
        again += name + "='" + value + "'\n";
    }
    reports = 0;
    if (mtw::ParseSettingFile(again, "mtw.conf", count) != settings || reports != 0) std::abort();
    return 0;
}
