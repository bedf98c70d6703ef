/*
 * Builds the start-up warning about a results folder that cannot be written: the overload without
 * arguments gathers the setting, the default folder and its writability under the set-id group's
 * rights, and the one with arguments decides from these whether there is a text to show.
 */
#include "records/katalog_wynikow.h"

#include "platform/base/file.h"
#include "platform/base/install_places.h"
#include "platform/base/mazovia.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"

namespace mtw {

std::optional<std::string> OstrzezenieWynikow(const std::optional<std::string>& ustawienie,
                                              const std::string& katalog, bool zapisywalny) {
    if ((ustawienie && !ustawienie->empty()) || zapisywalny) return std::nullopt;
    return Utf8ToMazovia("Wyniki nie zostaną zapisane: katalog wyników " + katalog +
                         " jest bez prawa zapisu. Ustaw katalog wyników MTW_RESULTS_DIR w " +
                         MachineSettingFile() +
                         " (albo w pliku MTW_CONFIG, albo w środowisku) albo daj uczniom prawo "
                         "zapisu do niego.");
}

std::optional<std::string> OstrzezenieWynikow() {
    const GroupRights group;  // the results folder is the set-id group's
    const std::string& ustawienie = CurrentSettings().results_dir;
    if (!ustawienie.empty()) return std::nullopt;
    const std::string dir = DefaultResultsDir();
    // An empty `dir` counts as writable: DirectoryWritable is not asked, and no warning goes out
    // with a blank where the folder's name belongs.
    return OstrzezenieWynikow(ustawienie, dir, dir.empty() || DirectoryWritable(dir));
}

}  // namespace mtw
