// mtw lab DIR: the teacher prepares a results folder of a closed lab. The
// results file and the answers journal are made there by the teacher, so
// that they are the teacher's, of the folder's group, 0660: a student who
// made them would own them, and a file a student owns is one the student
// can change. Files already there are left as they are.

#include <iostream>
#include <string>

#include "commands.h"
#include "platform/base/file.h"
#include "platform/base/replace.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw lab: " + utf8};
}

void Przygotuj(const std::string& dir, const char* nazwa) {
    if (std::optional<std::string> jest = FindEntryIgnoringCase(dir, nazwa)) {
        std::cout << JoinPath(dir, *jest) << ": jest już, bez zmian\n";
        return;
    }
    const std::string path = JoinPath(dir, nazwa);
    File f;
    int err = CreateForFolderGroup(path, &f);
    // Read and written by the group that the folder gives its files, by
    // nobody else, whatever the teacher's umask.
    if (err == 0) err = f.SetMode(0660);
    if (const int closed = f.Close(); err == 0) err = closed;
    if (err != 0) Fail(path + ": " + ErrorText(err));
    std::cout << path << ": utworzony (0660, grupa katalogu)\n";
}

}  // namespace

void AddLabCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "lab", "Przygotowuje katalog wyników pracowni: plik wyników i dziennik nauczyciela");
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "katalog wyników")->required();
    cmd->callback([dir] {
        if (!IsDirectory(*dir)) Fail(*dir + ": to nie jest katalog");
        Przygotuj(*dir, kNazwaWynikow);
        Przygotuj(*dir, kNazwaDziennika);
    });
}

}  // namespace mtw::tool
