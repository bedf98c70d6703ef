/*
 * Answers how much memory is available, from a replaceable source or else from the system. The
 * system's answer is the parsed /proc/meminfo figure, with a count of free pages as the second
 * choice.
 */
#include "platform/base/meminfo.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/base/file.h"

namespace mtw {
namespace {

// Holds the replacement source; while it is empty, AvailableMemory asks the system.
std::function<uint64_t()>& Source() {
    static std::function<uint64_t()> f;
    return f;
}

// The system's memory table: a few kilobytes, read through the one open of
// files like any other.
constexpr uint64_t kMeminfoMaxSize = 1 << 20;

uint64_t SystemAvailable() {
    uint64_t bytes = 0;
    const Result<std::string> text = ReadWholeFile("/proc/meminfo", kMeminfoMaxSize);
    if (text && ParseMemAvailable(*text, &bytes)) return bytes;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a figure it cannot tell, which must not reach the unsigned product.
    if (pages <= 0 || page <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page);
}

}  // namespace

// Reads the first line starting with the key and leaves `*bytes` untouched on failure.
// "MemAvailable:  2048 kB" gives 2048 * 1024 = 2097152; a number without "kB" is taken as bytes.
bool ParseMemAvailable(std::string_view meminfo, uint64_t* bytes) {
    static constexpr std::string_view kKey = "MemAvailable:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        uint64_t value = 0;
        std::size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            // Below this bound, value * 10 + 9 still fits, so the next step cannot wrap whatever
            // the digit.
            if (value > (UINT64_MAX - 9) / 10) return false;
            value = value * 10 + static_cast<uint64_t>(line[digits] - '0');
            ++digits;
        }
        if (digits == 0) return false;
        std::string_view unit = line.substr(digits);
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        if (unit.substr(0, 2) == "kB") {
            if (value > UINT64_MAX / 1024) return false;
            value *= 1024;
        }
        *bytes = value;
        return true;
    }
    return false;
}

uint64_t AvailableMemory() {
    return Source() ? Source()() : SystemAvailable();
}

// Hands back the previous source, so the caller can put it back.
std::function<uint64_t()> SetMemorySource(std::function<uint64_t()> source) {
    return std::exchange(Source(), std::move(source));
}

}  // namespace mtw
