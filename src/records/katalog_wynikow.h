#pragma once
// The results folder at start-up: with no results folder set, the results
// go to the default one (an installed program's /var/lib/mtw, or PREFIX/
// var/lib/mtw; a program of the build folder's own folder); where a student
// may not write there, every result of the lesson would be lost. The
// program says so before the lesson starts.

#include <optional>
#include <string>

namespace mtw {

// The warning (Mazovia) for a program whose default results folder is
// `katalog` and whose results folder setting is `ustawienie`
// (MTW_RESULTS_DIR; unset or empty: the default), when the results would go
// to the default folder and `zapisywalny` says it cannot be written; nullopt
// otherwise.
std::optional<std::string> OstrzezenieWynikow(const std::optional<std::string>& ustawienie,
                                              const std::string& katalog, bool zapisywalny);

// The same for the running program and its settings.
std::optional<std::string> OstrzezenieWynikow();

}  // namespace mtw
