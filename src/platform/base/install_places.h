#pragma once
// Where an installed program finds what its installation gives it. A
// program installed under PREFIX runs as PREFIX/bin/NAME beside
// PREFIX/share/mtw; its setting file is PREFIX/etc/mtw.conf (/etc/mtw.conf
// for the prefix /usr, as Debian's package has it) and its results go by
// default to PREFIX/var/lib/mtw (/var/lib/mtw for /usr), never into its own
// folder. A program of the build folder (build/bin, beside CMakeCache.txt)
// or one that cannot tell where it is counts as not installed: it reads
// /etc/mtw.conf and keeps its results beside itself, as it always did.

#include <optional>
#include <string>

namespace mtw {

// The install prefix of a program in `program_dir`, nullopt when it is not
// installed there (no PREFIX/share/mtw beside its bin, or a build folder).
std::optional<std::string> InstallPrefixOf(const std::string& program_dir);

// The setting file and the default results folder of the prefix `prefix`.
std::string SettingFileOfPrefix(const std::string& prefix);
std::string ResultsDirOfPrefix(const std::string& prefix);

// The same for the running program.
std::optional<std::string> InstallPrefix();
// Its setting file when MTW_CONFIG names none.
std::string MachineSettingFile();
// The folder its results go to when MTW_RESULTS_DIR is not set: the
// prefix's, or (not installed) the program's own folder; empty when the
// program cannot tell where it is.
std::string DefaultResultsDir();
// The folder of its shipped data (PREFIX/share/mtw), nullopt when not
// installed.
std::optional<std::string> ShippedDataDir();

}  // namespace mtw
