// mtw results --watch: reads the results file whenever the kernel says it
// changed (never on a timer, and never under a lock, so the students'
// programs are not held up), and redraws the clock once a second.

#include "watch.h"

#include "commands.h"
#include "lister/ostatnie_pytanie.h"
#include "lister/podglad.h"
#include "lister/wyniki.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/file_watch.h"
#include "platform/base/key_console.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

// The file's bytes now; nothing while it does not exist (a lab that has not
// begun), which the view shows as an empty file.
std::string Czytaj(const std::string& path) {
    int err = 0;
    std::optional<std::string> bytes = CzytajCalyPlik(path, &err);
    return bytes ? std::move(*bytes) : std::string();
}

}  // namespace

void Obserwuj(const std::string& path, bool ascii) {
    FileWatch watch;
    if (int err = watch.Start(path)) Fail(path + ": " + ErrorText(err));
    std::unique_ptr<KeyConsole> console = KeyConsole::Open();
    if (!console) Fail("podgląd na żywo (--watch) potrzebuje terminala");
    PodgladPracowni view(CurrentSettings().results_key, TestyWKatalogu(DirName(path)));
    // The journal is written before the record it belongs to, so it is read
    // on whenever the results file changes.
    OstatniePytania ostatnie;
    auto dziennik = [&] {
        if (auto found = FindIgnoringCase(DirName(path), kNazwaDziennika)) {
            ostatnie.Doczytaj(JoinPath(DirName(path), *found), CurrentSettings().answers_key);
            view.UstawOstatniePytanie([&ostatnie](uint32_t pos, uint32_t start) {
                return ostatnie.Ostatnie(pos, start);
            });
        }
    };
    dziennik();
    view.Aktualizuj(Czytaj(path), MonotonicMs());
    for (;;) {
        console->Show(view.Ekran(path, console->Height(), Now(), MonotonicMs(), ascii));
        char key = 0;
        // The clock and the times since the last answers move every second.
        switch (console->Wait(&watch, 1000, &key)) {
            case KeyConsole::Woke::kKey:
                if (key == 'q' || key == 'Q') return;
                break;
            case KeyConsole::Woke::kInputEnded:
                return;
            case KeyConsole::Woke::kFileChanged:
                dziennik();
                view.Aktualizuj(Czytaj(path), MonotonicMs());
                break;
            case KeyConsole::Woke::kResized:
            case KeyConsole::Woke::kTimeout:
                break;
        }
    }
}

}  // namespace mtw::tool
