#include "results/archiwum.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/base/settings.h"
#include "records/blokada.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/podglad.h"
#include "results/ukonczenie.h"
#include "results/wyniki.h"

namespace mtw {
namespace {

std::function<void(int)>& Krok() {
    static std::function<void(int)> hook;
    return hook;
}

void Po(int krok) {
    if (Krok()) Krok()(krok);
}

// The whole of an open file, read from its start.
int CzytajCaly(File& f, std::string* out) {
    out->clear();
    if (int err = f.Seek(0)) return err;
    char buf[65536];
    for (;;) {
        std::size_t got = 0;
        if (int err = f.Read(buf, sizeof buf, &got)) return err;
        if (got == 0) return 0;
        out->append(buf, got);
    }
}

// One piece of the journal: a record of a run of the results file (its
// index there), or bytes that belong to none (damage, a record of no run
// found, one under another key), kept as they are.
struct Kawalek {
    std::string bajty;
    std::optional<RDziennik> rekord;
    std::size_t bieg = 0;
};

// The journal in pieces, each record given to the run whose place and
// start it names.
std::vector<Kawalek> Podziel(const std::string& path, const std::string& bajty,
                             const std::vector<std::optional<RUczen>>& biegi, uint32_t key,
                             Error* blad) {
    std::vector<Kawalek> out;
    CzytnikDziennika c;
    if (Result<void> otwarty = c.Otworz(path); !otwarty) {
        *blad = otwarty.error();
        return out;
    }
    uint64_t bylo = 0;
    RDziennik r;
    auto surowe = [&](uint64_t od, uint64_t do_) {
        if (do_ > od) out.push_back({bajty.substr(od, do_ - od), std::nullopt, 0});
    };
    while (c.Nastepny(&r, key)) {
        const uint64_t koniec = c.Miejsce();
        const uint64_t dlugosc = ZapisDziennika(r, key).size();
        const uint64_t poczatek = koniec - dlugosc;
        surowe(bylo, poczatek);
        Kawalek k{bajty.substr(poczatek, dlugosc), std::nullopt, 0};
        const auto nr = static_cast<std::size_t>(r.PozWyniku / static_cast<int32_t>(kRUczenSize));
        if (r.PozWyniku >= 0 && r.PozWyniku % static_cast<int32_t>(kRUczenSize) == 0 &&
            nr < biegi.size() && biegi[nr] && biegi[nr]->DataSystemowa == r.DataStartu) {
            k.rekord = r;
            k.bieg = nr;
        }
        out.push_back(std::move(k));
        bylo = koniec;
    }
    if (!c.Stan()) *blad = c.Stan().error();
    surowe(bylo, bajty.size());
    return out;
}

// The first name "RRRR-MM-DD[-N]" free in `dir` for both files.
std::string WolnaNazwa(const std::string& dir, const WallTime& t) {
    char dzien[16];
    std::snprintf(dzien, sizeof dzien, "%04d-%02d-%02d", t.year % 10000, t.month % 100,
                  t.day % 100);
    for (int n = 1;; ++n) {
        const std::string nazwa = n == 1 ? dzien : std::string(dzien) + "-" + std::to_string(n);
        if (!FindIgnoringCase(dir, nazwa + ".WYN") && !FindIgnoringCase(dir, nazwa + ".ODP"))
            return JoinPath(dir, nazwa);
    }
}

Result<void> Zapisz(const std::string& path, const std::string& bajty) {
    return ReplaceFileContents(path, bajty);
}

// The lesson as read under the lock, and what becomes of each part.
class Lekcja {
  public:
    Lekcja(const std::string& wyniki, const std::string& tests, const WallTime& teraz)
        : wyniki_(wyniki), tests_(tests), teraz_(teraz) {}

    Result<Archiwum> Archiwizuj(const std::string& dir);

  private:
    Result<void> Zablokuj();
    Result<void> Czytaj();
    void Osadz();
    // The records of the results file `r` without the runs carried over,
    // and the place each keeps there.
    std::string Archiwalne(const std::string& r);
    std::string Nowe(const std::string& r) const;
    std::string DziennikArchiwum() const;
    std::string DziennikNowy() const;
    // What the runs wrote into the old file meanwhile: a run in progress's
    // record goes into the new file (where that still holds what was
    // carried), another's into the archive.
    void Dopisz(const std::string& teraz_w_starym, const std::string& archiwum);

    std::string wyniki_, tests_;
    WallTime teraz_;
    std::optional<std::string> dziennik_;
    File fw_, fd_;
    BlokadaKonca blokada_w_, blokada_d_;
    std::string w_, d_;
    std::vector<std::optional<RUczen>> biegi_;
    std::vector<bool> w_toku_;
    std::vector<std::size_t> nowe_miejsce_, stare_miejsce_;
    std::vector<Kawalek> kawalki_;
};

Result<void> Lekcja::Zablokuj() {
    uint64_t size = 0;
    MTW_TRY(OtworzDoDopisania(fw_, wyniki_, &blokada_w_, &size));
    dziennik_ = DziennikObok(wyniki_);
    if (!dziennik_) return {};
    // The folder's lock file covers the journal too; on a local disk the
    // journal has a byte-range lock of its own.
    if (blokada_w_.PlikBlokady()) {
        if (int err = fd_.OpenRegular(*dziennik_, OpenMode::kReadWrite))
            return FileError(err, *dziennik_);
        return {};
    }
    return OtworzDoDopisania(fd_, *dziennik_, &blokada_d_, &size);
}

Result<void> Lekcja::Czytaj() {
    if (int err = CzytajCaly(fw_, &w_)) return FileError(err, wyniki_);
    if (dziennik_)
        if (int err = CzytajCaly(fd_, &d_)) return FileError(err, *dziennik_);
    const uint32_t key = CurrentSettings().results_key;
    biegi_.clear();
    for (std::size_t at = 0; at + kRUczenSize <= w_.size(); at += kRUczenSize) {
        RUczen r;
        if (OdczytajWpis(std::string_view(w_).substr(at, kRUczenSize), key, &r) == Wpis::kDobry)
            biegi_.emplace_back(std::move(r));
        else
            biegi_.emplace_back(std::nullopt);
    }
    if (dziennik_) {
        Error blad;
        kawalki_ = Podziel(*dziennik_, d_, biegi_, CurrentSettings().answers_key, &blad);
        if (blad.err != 0) return blad;
    }
    return {};
}

void Lekcja::Osadz() {
    const Sedzia sedzia = Sedzia::DlaPliku(wyniki_, tests_);
    w_toku_.assign(biegi_.size(), false);
    nowe_miejsce_.assign(biegi_.size(), 0);
    stare_miejsce_.assign(biegi_.size(), 0);
    std::size_t nowe = 0, stare = 0;
    for (std::size_t i = 0; i < biegi_.size(); ++i) {
        const std::optional<RUczen>& r = biegi_[i];
        w_toku_[i] = r && sedzia(*r, i).stan != Ukonczenie::kTak &&
                     SekundyOd(r->DataSystemowa, teraz_) < 86400;
        if (w_toku_[i])
            nowe_miejsce_[i] = nowe++;
        else
            stare_miejsce_[i] = stare++;
    }
}

std::string Lekcja::Archiwalne(const std::string& r) {
    std::string out;
    for (std::size_t i = 0; i < biegi_.size(); ++i)
        if (!w_toku_[i]) out += r.substr(i * kRUczenSize, kRUczenSize);
    // A damaged tail stays as it was, behind the records.
    out += r.substr(biegi_.size() * kRUczenSize);
    return out;
}

std::string Lekcja::Nowe(const std::string& r) const {
    std::string out;
    for (std::size_t i = 0; i < biegi_.size(); ++i)
        if (w_toku_[i]) out += r.substr(i * kRUczenSize, kRUczenSize);
    return out;
}

std::string Lekcja::DziennikArchiwum() const {
    const uint32_t key = CurrentSettings().answers_key;
    std::string out;
    for (const Kawalek& k : kawalki_) {
        if (!k.rekord) {
            out += k.bajty;
        } else if (!w_toku_[k.bieg]) {
            RDziennik r = *k.rekord;
            r.PozWyniku = static_cast<int32_t>(stare_miejsce_[k.bieg] * kRUczenSize);
            out += r.PozWyniku == k.rekord->PozWyniku ? k.bajty : ZapisDziennika(r, key);
        }
    }
    return out;
}

std::string Lekcja::DziennikNowy() const {
    const uint32_t key = CurrentSettings().answers_key;
    std::string out;
    for (const Kawalek& k : kawalki_) {
        if (!k.rekord || !w_toku_[k.bieg]) continue;
        RDziennik r = *k.rekord;
        r.PozWyniku = static_cast<int32_t>(nowe_miejsce_[k.bieg] * kRUczenSize);
        out += ZapisDziennika(r, key);
    }
    return out;
}

// The record at `pos` of `f` becomes `jest` where it still holds `bylo`.
void Popraw(File& f, uint64_t pos, const std::string& bylo, const std::string& jest) {
    std::string tam(kRUczenSize, '\0');
    std::size_t got = 0;
    if (f.Seek(pos) != 0 || f.Read(tam.data(), tam.size(), &got) != 0 || tam != bylo) return;
    if (f.Seek(pos) == 0) f.Write(jest.data(), jest.size());
}

void Lekcja::Dopisz(const std::string& teraz_w_starym, const std::string& archiwum) {
    File nowy, arch;
    nowy.OpenRegular(wyniki_, OpenMode::kReadWrite);
    arch.OpenRegular(archiwum, OpenMode::kReadWrite);
    for (std::size_t i = 0; i < biegi_.size(); ++i) {
        const std::string bylo = w_.substr(i * kRUczenSize, kRUczenSize);
        const std::string jest = teraz_w_starym.substr(i * kRUczenSize, kRUczenSize);
        if (jest.size() < kRUczenSize || jest == bylo) continue;
        // The student's program may have found its place in the new file
        // already and written there: only what the archive put there is
        // replaced. A run not carried over has its latest in the archive.
        File& f = w_toku_[i] ? nowy : arch;
        const std::size_t nr = w_toku_[i] ? nowe_miejsce_[i] : stare_miejsce_[i];
        if (f.IsOpen()) Popraw(f, nr * kRUczenSize, bylo, jest);
    }
    nowy.Sync();
    arch.Sync();
}

Result<Archiwum> Lekcja::Archiwizuj(const std::string& dir) {
    MTW_TRY(Zablokuj());
    MTW_TRY(Czytaj());
    Osadz();
    Archiwum a;
    const std::string baza = WolnaNazwa(dir, teraz_);
    a.wyniki = baza + ".WYN";
    if (dziennik_) a.dziennik = baza + ".ODP";
    // 1: the lesson whole, as it is, under hidden names beside the archive:
    // until the lab's two files are both replaced, a run carried over is
    // whole only there.
    const std::string kopia = JoinPath(dir, "." + BaseName(baza));
    if (dziennik_) MTW_TRY(Zapisz(kopia + ".ODP", d_));
    MTW_TRY(Zapisz(kopia + ".WYN", w_));
    Po(1);
    // 2, 3: the archive without the runs in progress, its journal first:
    // a journal without its results file is no lesson to any view.
    if (dziennik_) MTW_TRY(Zapisz(a.dziennik, DziennikArchiwum()));
    Po(2);
    MTW_TRY(Zapisz(a.wyniki, Archiwalne(w_)));
    Po(3);
    // 4, 5: the lab's files hold the runs in progress only, each replaced
    // in one rename, with its mode, owner and group.
    if (dziennik_) MTW_TRY(Zapisz(*dziennik_, DziennikNowy()));
    Po(4);
    MTW_TRY(Zapisz(wyniki_, Nowe(w_)));
    Po(5);
    // A run that wrote its record into the old file while this went on
    // (records are rewritten without the lock) has it carried along.
    std::string stary;
    if (CzytajCaly(fw_, &stary) == 0) Dopisz(stary, a.wyniki);
    // 6: the whole copy is no longer needed.
    RemoveFile(kopia + ".WYN");
    if (dziennik_) RemoveFile(kopia + ".ODP");
    Po(6);
    for (std::size_t i = 0; i < biegi_.size(); ++i) {
        if (!w_toku_[i]) ++a.przebiegi;
        else ++a.w_toku;
    }
    for (const Kawalek& k : kawalki_)
        if (k.rekord && !w_toku_[k.bieg]) ++a.odpowiedzi;
    return a;
}

}  // namespace

Result<Archiwum> Archiwizuj(const std::string& wyniki, const std::string& dir,
                            const std::string& tests, const WallTime& teraz) {
    if (!IsDirectory(dir))
        return Error{ENOTDIR, dir, MZ("to nie jest katalog")};
    if (SameFile(DirName(wyniki), dir))
        return Error{EINVAL, dir, MZ("archiwum musi być w innym katalogu niż plik wyników")};
    if (!FileExists(wyniki))
        return Error{ENOENT, wyniki, MZ("nie ma takiego pliku wyników")};
    Lekcja l(wyniki, tests, teraz);
    return l.Archiwizuj(dir);
}

std::function<void(int)> SetKrokArchiwumForTest(std::function<void(int)> hook) {
    return std::exchange(Krok(), std::move(hook));
}

}  // namespace mtw
