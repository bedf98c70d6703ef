// mtw archive DIR: the teacher archives the lesson between two classes:
// the results file and its answers journal go together into DIR under the
// day's name, and the runs still in progress go on whole in the lab's new
// files (results/archiwum.h).

#include <iostream>
#include <string>

#include "commands.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/archiwum.h"
#include "results/wyniki.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw archive: " + utf8};
}

struct Opcje {
    std::string dir, file, tests;
};

void Archiwizuj(const Opcje& o) {
    std::string wyniki = o.file;
    if (wyniki.empty()) {
        const std::string dir = CurrentSettings().results_dir;
        const std::optional<std::string> found = ZnajdzPlikWynikow(dir);
        if (!found)
            Fail(std::string("brak pliku ") + kNazwaWynikow +
                 (dir.empty() ? std::string(" w bieżącym katalogu") : " w katalogu " + dir));
        wyniki = *found;
    }
    const Result<Archiwum> a = mtw::Archiwizuj(wyniki, o.dir, o.tests, Now());
    if (!a) Fail(a.error().path + ": " + MazoviaToUtf8(a.error().detail));
    std::cout << wyniki << " -> " << a->wyniki << ": " << a->przebiegi << " podejść";
    if (!a->dziennik.empty()) std::cout << ", " << a->odpowiedzi << " odpowiedzi w " << a->dziennik;
    std::cout << "\n";
    if (a->w_toku > 0)
        std::cout << "W toku (zostają w " << wyniki << ", z odpowiedziami): " << a->w_toku << "\n";
}

}  // namespace

void AddArchiveCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "archive",
        "Archiwizuje lekcję: plik wyników razem z dziennikiem odpowiedzi do KATALOGU "
        "pod nazwą dnia, podejścia w toku zostają całe w plikach pracowni");
    auto o = std::make_shared<Opcje>();
    cmd->add_option("DIR", o->dir, "katalog archiwum")->required();
    cmd->add_option("--file", o->file,
                    "plik wyników (domyślnie PRS310_T.WYN z MTW_RESULTS_DIR albo bieżącego katalogu)");
    cmd->add_option("--tests", o->tests, "katalog testów (by odróżnić ukończone podejścia)");
    cmd->callback([o] { Archiwizuj(*o); });
}

}  // namespace mtw::tool
