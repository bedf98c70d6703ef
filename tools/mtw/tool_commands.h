#pragma once
// The subcommands of mtw that work on import files, printouts and results.

#include <functional>
#include <string>
#include <string_view>

#include "commands.h"
#include "platform/base/file_result.h"

namespace mtw::tool {

// mtw import [--force] [--format dic|gift|aiken] [--strict] [--points N] IN OUT.MTW
void AddImportCommand(CLI::App& app);
// mtw export --format gift|aiken [--password-stdin] TEST.MTW [OUT]
void AddExportCommand(CLI::App& app);
// mtw print [--standard latin2|mazovia|ascii|cp1250] [--password-stdin] FILE.MTW
void AddPrintCommand(CLI::App& app);
// mtw results [--csv [--raw] | --summary [--ascii] | --html OUT | --watch [--ascii]] [FILE]
void AddResultsCommand(CLI::App& app);
// mtw lab DIR
void AddLabCommand(CLI::App& app);
// mtw archive [--file FILE] [--tests DIR] DIR
void AddArchiveCommand(CLI::App& app);

// Writes `bytes` as the whole file `path`, replacing it only once all is
// written.
Result<void> ZapiszPlikTekstowy(const std::string& path, std::string_view bytes);

// Writes the whole file `path` from what `tresc` hands the writer it is
// given, sent on in pieces of some 64 KiB as they come, so that no text is
// held whole; the file is replaced only once all is written.
using PiszPlik = std::function<void(std::string_view)>;
Result<void> ZapiszPlikKawalkami(const std::string& path,
                                 const std::function<void(const PiszPlik&)>& tresc);

}  // namespace mtw::tool
