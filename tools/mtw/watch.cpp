// mtw results --watch: reads the results file whenever the kernel says it
// changed (never on a timer, and never under a lock, so the students'
// programs are not held up), and redraws the clock once a second.
//
// A change costs what changed, not what the file holds: only the records
// from the first one that may still change are read again (the runs of
// today that have not ended, and what was added), and changes that come
// close together are taken in one read and one redraw. A file replaced by
// another (archived between lessons) or made shorter is read again whole.

#include "watch.h"

#include <algorithm>

#include "commands.h"
#include "platform/base/clock.h"
#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/file_watch.h"
#include "platform/base/key_console.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/ostatnie_pytanie.h"
#include "results/podglad.h"
#include "results/wyniki.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

// Changes closer together than this are shown together.
constexpr uint64_t kZbieraj = 100;

// The results file as the view last read it.
class Plik {
  public:
    explicit Plik(std::string path) : path_(std::move(path)) {}

    // Reads what may have changed into `view`; true when the screen may
    // need redrawing.
    bool Odswiez(PodgladPracowni& view) {
        FileListEntry e;
        const bool jest = StatEntry(path_, &e) && !e.directory;
        view.PlikJest(jest);
        if (!jest) {
            // Moved away or not made yet: what it held is no longer there.
            const bool bylo = view.Rekordy() > 0;
            if (bylo) view.OdNowa();
            znany_ = false;
            return true;
        }
        std::size_t od = 0;
        if (znany_ && e.device == device_ && e.inode == inode_ && e.size >= rozmiar_)
            od = view.OdRekordu(Now());
        else if (znany_)
            view.OdNowa();
        File f;
        if (f.OpenRegular(path_, OpenMode::kRead, kMaxResultsFileSize) != 0) return false;
        uint64_t size = 0;
        if (f.Size(&size) != 0) return false;
        const uint64_t start =
            std::min<uint64_t>(od * kRUczenSize, size / kRUczenSize * kRUczenSize);
        if (f.Seek(start) != 0) return false;
        bufor_.resize(static_cast<std::size_t>(size - start));
        std::size_t got = 0;
        if (f.Read(bufor_.data(), bufor_.size(), &got) != 0) return false;
        bufor_.resize(got);
        znany_ = true;
        device_ = e.device;
        inode_ = e.inode;
        rozmiar_ = start + got;
        view.Aktualizuj(bufor_, static_cast<std::size_t>(start / kRUczenSize), MonotonicMs());
        return true;
    }

  private:
    std::string path_;
    bool znany_ = false;
    uint64_t device_ = 0, inode_ = 0, rozmiar_ = 0;
    std::string bufor_;
};

}  // namespace

void Obserwuj(const std::string& path, const std::string& tests, bool ascii) {
    FileWatch watch;
    if (int err = watch.Start(path)) Fail(path + ": " + ErrorText(err));
    std::unique_ptr<KeyConsole> console = KeyConsole::Open();
    if (!console) Fail("podgląd na żywo (--watch) potrzebuje terminala");
    PodgladPracowni view(CurrentSettings().results_key, TestyWKatalogu(tests));
    // The journal is written before the record it belongs to, so it is read
    // on whenever the results file is.
    OstatniePytania ostatnie;
    auto dziennik = [&] {
        if (auto found = DziennikObok(path)) {
            ostatnie.Doczytaj(*found, CurrentSettings().answers_key);
            view.UstawOstatniePytanie([&ostatnie](uint32_t pos, uint32_t start) {
                return ostatnie.Ostatnie(pos, start);
            });
        }
    };
    Plik plik(path);
    dziennik();
    plik.Odswiez(view);
    bool rysuj = true, zmiana = false;
    uint64_t narysowano = 0;
    for (;;) {
        const uint64_t teraz = MonotonicMs();
        if (zmiana && teraz >= narysowano + kZbieraj) {
            dziennik();
            plik.Odswiez(view);
            zmiana = false;
            rysuj = true;
        }
        if (rysuj) {
            console->Show(
                view.Ekran(path, console->Height(), Now(), teraz, ascii, console->Width()));
            narysowano = teraz;
            rysuj = false;
        }
        // The clock and the times since the last answers move every second.
        const WallTime w = Now();
        int czekaj = 1000 - w.hundredths * 10;
        if (zmiana)
            czekaj = static_cast<int>(
                std::min<uint64_t>(static_cast<uint64_t>(czekaj),
                                   narysowano + kZbieraj - std::min(teraz, narysowano + kZbieraj)));
        char key = 0;
        switch (console->Wait(&watch, std::max(czekaj, 0), &key)) {
            case KeyConsole::Woke::kKey:
                if (key == 'q' || key == 'Q') return;
                break;
            case KeyConsole::Woke::kInputEnded:
                return;
            case KeyConsole::Woke::kFileChanged:
                zmiana = true;
                break;
            case KeyConsole::Woke::kResized:
                rysuj = true;
                break;
            case KeyConsole::Woke::kTimeout:
                rysuj = rysuj || !zmiana || MonotonicMs() >= narysowano + 1000;
                break;
        }
    }
}

}  // namespace mtw::tool
