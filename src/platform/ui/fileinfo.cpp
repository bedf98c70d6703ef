#include "platform/ui/fileinfo.h"

#include <cstdio>

#include "platform/ui/uitexts.h"

namespace mtw {

std::string FormatFileInfo(const TSearchRec& rec, const std::string& shown_name) {
    std::string size = rec.IsDirectory() ? UiText(UiTextId::kDirectory) : std::to_string(rec.size);
    const int hour = rec.time.hour % 12 == 0 ? 12 : rec.time.hour % 12;
    const char half = rec.time.hour >= 12 ? 'p' : 'a';
    char when[64];
    std::snprintf(when, sizeof when, " %3s %2d, %4d  %2d:%02d%cm",
                  UiMonth(rec.time.month).c_str(), rec.time.day, rec.time.year, hour,
                  rec.time.minute, half);
    std::string line = " " + shown_name;
    if (shown_name.size() < 12) line.append(12 - shown_name.size(), ' ');
    line += ' ';
    line += size;
    if (size.size() < 9) line.append(9 - size.size(), ' ');
    return line + when;
}

}  // namespace mtw
