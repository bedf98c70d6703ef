// mtw import IN.DIC OUT.MTW: a new test of written-answer questions from an
// import file, with default headers, saved as the teacher program saves it.

#include <iostream>

#include "commands.h"
#include "model/plik_testu.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "teacher/import.h"
#include "text/messages.h"
#include "tool_commands.h"
#include "views/info.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw import: " + utf8};
}

void Run(const std::string& in, const std::string& out, bool force) {
    if (FileExists(out) && !force) Fail(out + " już istnieje (nadpisanie: --force)");
    // Refused before the import file is even read: OUT would be its own
    // backup, and the old test would be gone.
    if (const std::string bak = BackupName(out); SameFile(out, bak))
        Fail(out + ": " + MazoviaToUtf8(CauseText(kErrSameAsBackup)) +
             " (test nie może mieć rozszerzenia .BAK)");
    RegisterTestTypes();
    TTest test = NowyTest();
    // The reader reports as the teacher program does; here the report is
    // the command's error line.
    std::string report;
    MessageHandler old = SetMessageHandler([&](const std::string& text, uint16_t) {
        report = text;
        return uint16_t{cmOK};
    });
    SetApplicationExists(true);
    const bool ok = OdczytajImport(in, *test.TestKol);
    SetApplicationExists(false);
    SetMessageHandler(std::move(old));
    if (!ok) Fail(MazoviaToUtf8(report));
    // The previous contents of OUT go to the same name with the extension
    // .BAK, as when the teacher saves over a test; both are replaced whole.
    const FileResult r = ZapiszTestDoPliku(out, test, BackupName(out));
    if (!r.ok()) {
        const std::string what =
            !r.backup ? OpisBledu(BladTestu::kZapis) : MZ("Błąd zapisu kopi pliku ") + out;
        Fail(r.path + ": " + MazoviaToUtf8(what + ": " + r.Cause()));
    }
    std::cout << test.TestKol->Count() << " pytań zapisano w " << out << '\n';
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("import", "Test z pliku importu (*.DIC)");
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    cmd->add_option("IN", *in, "plik importu")->required();
    cmd->add_option("OUT", *out, "plik testu do zapisania")->required();
    cmd->add_flag("--force", *force, "zastąp istniejący plik (poprzedni trafia do .BAK)");
    cmd->callback([=] { Run(*in, *out, *force); });
}

}  // namespace mtw::tool
