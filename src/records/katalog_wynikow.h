#pragma once
// The results folder at start-up: an installed program (in /usr/bin) with no
// results folder set would write its results beside itself, where a student
// may not write, and every result of the lesson would be lost. It says so
// before the lesson starts.

#include <optional>
#include <string>

namespace mtw {

// The warning (Mazovia) for a program in `katalog_programu` whose results
// folder setting is `ustawienie` (MTW_RESULTS_DIR; unset or empty: the
// program's folder), when the results would go to the program's own folder
// and `zapisywalny` says it cannot be written; nullopt otherwise.
std::optional<std::string> OstrzezenieWynikow(const std::optional<std::string>& ustawienie,
                                              const std::string& katalog_programu,
                                              bool zapisywalny);

// The same for the running program and its settings.
std::optional<std::string> OstrzezenieWynikow();

}  // namespace mtw
