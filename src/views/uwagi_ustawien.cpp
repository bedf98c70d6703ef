/*
 * Hands the kept setting reports to ShowBlad one at a time, each converted from UTF-8 to Mazovia.
 */
#include "views/uwagi_ustawien.h"

#include <string>

#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "views/info.h"

namespace mtw {

void PokazUwagiUstawien() {
    for (const std::string& uwaga : TakeSettingReports()) ShowBlad(Utf8ToMazovia(uwaga));
}

}  // namespace mtw
