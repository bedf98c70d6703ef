// mtw results --watch: reads the results file whenever the kernel says it
// changed (on a network client, which reports no other workstation's
// writes, also every second: platform/base/file_watch.h), never under a
// lock, so the students' programs are not held up, and redraws the clock
// once a second.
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
#include "platform/term/key_sequences.h"
#include "platform/term/keys.h"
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
        File f;
        if (f.OpenRegular(path_, OpenMode::kRead, kMaxResultsFileSize) != 0) return false;
        // The size is the server's (a network client may remember an older
        // one, which another workstation has grown since), and the identity
        // the open's own.
        uint64_t size = 0;
        if (f.TrueSize(&size) != 0) return false;
        std::size_t od = 0;
        const bool ten_sam = znany_ && f.id() == id_ && size >= rozmiar_;
        if (ten_sam)
            od = view.OdRekordu(Now());
        else if (znany_)
            view.OdNowa();
        if (!ten_sam) {
            // A file met for the first time is read from the end back to the
            // runs that can still change; its head is checked afterwards.
            od = Glowa(f, size / kRUczenSize, view.Klucz());
            view.Glowa(od);
            glowa_ = File();
            if (od > 0 && f.Seek(0) == 0) std::swap(glowa_, f);
            if (od > 0 && f.OpenRegular(path_, OpenMode::kRead, kMaxResultsFileSize) != 0)
                return false;
        }
        const uint64_t start =
            std::min<uint64_t>(od * kRUczenSize, size / kRUczenSize * kRUczenSize);
        if (f.Seek(start) != 0) return false;
        bufor_.resize(static_cast<std::size_t>(size - start));
        std::size_t got = 0;
        if (f.Read(bufor_.data(), bufor_.size(), &got) != 0) return false;
        bufor_.resize(got);
        znany_ = true;
        id_ = f.id();
        rozmiar_ = start + got;
        view.Aktualizuj(bufor_, static_cast<std::size_t>(start / kRUczenSize), MonotonicMs());
        return true;
    }

    // Whether part of the head is left to check for damaged records.
    bool GlowaCzeka(const PodgladPracowni& view) const {
        return glowa_.IsOpen() && view.GlowaSprawdzona() < view.GlowaRekordy();
    }
    // Checks the next piece of the head; true when the screen changes.
    bool SprawdzGlowe(PodgladPracowni& view) {
        const std::size_t n =
            std::min(kKawalek, view.GlowaRekordy() - view.GlowaSprawdzona());
        bufor_.resize(n * kRUczenSize);
        std::size_t got = 0;
        if (glowa_.Read(bufor_.data(), bufor_.size(), &got) != 0 || got < bufor_.size()) {
            // Cut short or gone: what is left is taken as it was counted.
            glowa_ = File();
            return false;
        }
        return view.SprawdzGlowe(bufor_);
    }

  private:
    static constexpr std::size_t kKawalek = 4096;  // records read at a time
    // How many records from the first need not be read: the file is read
    // back from its end a piece at a time down to the latest record of a run
    // that began a day or more ago, which, unseen to move, is over (as every
    // record before it).
    std::size_t Glowa(File& f, std::size_t ile, uint32_t key) {
        const WallTime teraz = Now();
        RUczen r;
        for (std::size_t hi = ile; hi > 0;) {
            const std::size_t lo = hi > kKawalek ? hi - kKawalek : 0;
            bufor_.resize((hi - lo) * kRUczenSize);
            std::size_t got = 0;
            if (f.Seek(lo * kRUczenSize) != 0 || f.Read(bufor_.data(), bufor_.size(), &got) != 0 ||
                got < bufor_.size())
                return 0;
            for (std::size_t i = hi; i > lo; --i) {
                const std::string_view rec(bufor_.data() + (i - 1 - lo) * kRUczenSize, kRUczenSize);
                if (OdczytajWpis(rec, key, &r) == Wpis::kDobry &&
                    SekundyOd(r.DataSystemowa, teraz) >= 86400)
                    return i;
            }
            hi = lo;
        }
        return 0;
    }
    std::string path_;
    File glowa_;  // the file of the head being checked
    bool znany_ = false;
    FileId id_;
    uint64_t rozmiar_ = 0;
    std::string bufor_;
};

// The rest of a key's sequence after its Esc, as the terminal sends it in
// one go: "[" or "O", then parameters, up to the final letter or "~".
std::string ResztaSekwencji(KeyConsole& console) {
    std::string seq = "\033";
    for (int i = 0; i < 8; ++i) {
        char c = 0;
        if (console.Wait(nullptr, 50, &c) != KeyConsole::Woke::kKey) break;
        seq += c;
        if (seq.size() == 2 && (c == '[' || c == 'O')) continue;
        if (seq.size() > 2 && ((c >= '0' && c <= '9') || c == ';' || (c == '[' && seq.size() == 3)))
            continue;
        break;
    }
    return seq;
}

// Moves the runs in progress of `view` by the key of `seq`: the arrows a
// row, PgUp and PgDn a page, Home and End to the ends. True when it did.
bool Przewin(PodgladPracowni& view, const std::string& seq) {
    const std::optional<InputEvent> e = DecodeKeySequence(seq);
    if (!e || e->kind != InputEvent::Kind::kKey) return false;
    constexpr long kDaleko = 1L << 30;
    switch (e->key) {
        case kbUp: view.Przewin(-1); return true;
        case kbDown: view.Przewin(1); return true;
        case kbPgUp: view.PrzewinStrone(-1); return true;
        case kbPgDn: view.PrzewinStrone(1); return true;
        case kbHome: view.Przewin(-kDaleko); return true;
        case kbEnd: view.Przewin(kDaleko); return true;
        default: return false;
    }
}

}  // namespace

void Obserwuj(const std::string& path, const std::string& tests, bool ascii) {
    FileWatch watch;
    if (int err = watch.Start(path)) Fail(path + ": " + ErrorText(err));
    std::unique_ptr<KeyConsole> console = KeyConsole::Open();
    if (!console) Fail("podgląd na żywo (--watch) potrzebuje terminala");
    PodgladPracowni view(CurrentSettings().results_key, TestyWynikow(path, tests));
    view.UstawCisze(uint64_t{CurrentSettings().idle_minutes} * 60'000);
    // The journal is written before the record it belongs to, so it is read
    // on whenever the results file is.
    OstatniePytania ostatnie;
    auto dziennik = [&] {
        if (auto found = DziennikObok(path)) {
            ostatnie.Doczytaj(*found, CurrentSettings().answers_key);
            view.UstawDziennik(&ostatnie);
        }
    };
    Plik plik(path);
    dziennik();
    plik.Odswiez(view);
    bool rysuj = true, zmiana = false;
    uint64_t narysowano = 0;
    int sekunda = -1;  // of the clock drawn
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
            sekunda = Now().second;
            rysuj = false;
        }
        // The head of a long file is checked a piece at a time between the
        // waits, so that keys and changes are taken meanwhile.
        const bool glowa = plik.GlowaCzeka(view);
        if (glowa && plik.SprawdzGlowe(view)) rysuj = true;
        // The clock and the times since the last answers move every second.
        const WallTime w = Now();
        int czekaj = 1000 - w.hundredths * 10;
        if (zmiana)
            czekaj = static_cast<int>(
                std::min<uint64_t>(static_cast<uint64_t>(czekaj),
                                   narysowano + kZbieraj - std::min(teraz, narysowano + kZbieraj)));
        if (glowa) czekaj = 0;
        char key = 0;
        switch (console->Wait(&watch, std::max(czekaj, 0), &key)) {
            case KeyConsole::Woke::kKey:
                if (key == 'q' || key == 'Q') return;
                // The arrow keys and PgUp/PgDn scroll the runs in progress.
                if (key == '\033' && Przewin(view, ResztaSekwencji(*console))) rysuj = true;
                // Ctrl-L repaints the whole screen, whatever else wrote on it.
                if (key == '\x0C') {
                    console->Repaint();
                    rysuj = true;
                }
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
                if (glowa)
                    rysuj = rysuj || Now().second != sekunda;
                else
                    rysuj = rysuj || !zmiana || MonotonicMs() >= narysowano + 1000;
                break;
        }
    }
}

}  // namespace mtw::tool
