#pragma once
// The teacher's live view of a running lab: after every change the results
// file is read again from its first record that may still change, and the
// view shows each run in progress with its points so far, how far through
// the test it is and how long since its last answer, and the runs finished
// today.
//
// A record does not say whether its run has ended: the student program
// rewrites it after every question and once more at the end with the final
// totals. A run counts as finished by the rule of ukonczenie.h (its maximum
// is that of the version of its test it answered); when that cannot be told
// (no test file, a version not found) the run stays among those in
// progress, marked so. Only runs started today are shown (or
// that changed while the view watched), so that an old file's history stays
// out. A record that cannot be a record, read twice alike, is counted and
// never shown.
//
// The students' programs write while the view reads and the file is never
// locked, so a read may meet a record half written: an incomplete record at
// the end is left for the next read, and a record whose bytes are not a
// record's stored form, or that changed its student or went back in its
// totals, is taken only when a second read finds the same bytes; until then
// the view keeps what it had.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"
#include "records/ruczen.h"
#include "results/ostatnie_pytanie.h"
#include "results/ukonczenie.h"

namespace mtw {

class PodgladPracowni {
  public:
    PodgladPracowni(uint32_t key, SzukajTestu szukaj);

    // Takes the file's records from record `pierwszy` on, `czesc` holding
    // them up to the file's end as it is at `teraz_ms` (monotonic clock);
    // the records before `pierwszy` are as the view last took them. The
    // first call takes the file as found; later ones mark the records that
    // changed. A file with fewer records than the view holds was replaced
    // or emptied: the view starts afresh, and `pierwszy` must be 0. Returns
    // true when anything shown changed.
    bool Aktualizuj(std::string_view czesc, std::size_t pierwszy, uint64_t teraz_ms);
    bool Aktualizuj(std::string_view plik, uint64_t teraz_ms) {
        return Aktualizuj(plik, 0, teraz_ms);
    }

    // The first record that may still change, for `teraz`: the records
    // before it are runs that ended, or that began on another day and were
    // not seen to change, and none of them half written. A student's
    // program rewrites only its own run's record, so these need no reading
    // again.
    std::size_t OdRekordu(const WallTime& teraz);
    std::size_t Rekordy() const { return poczatek_ + miejsca_.size(); }
    uint32_t Klucz() const { return key_; }
    // Before the first Aktualizuj: the first `ile` records are older than
    // any run that can still change (a long file's head), so they are
    // counted among the other days' and never held or read again. They are
    // then given to SprawdzGlowe piece by piece, from the first, which
    // counts the damaged ones (true when it found any); GlowaSprawdzona()
    // tells how many it has been given.
    void Glowa(std::size_t ile);
    bool SprawdzGlowe(std::string_view czesc);
    std::size_t GlowaSprawdzona() const { return glowa_sprawdzona_; }
    std::size_t GlowaRekordy() const { return poczatek_; }
    // Forgets every record: the file under the name is another one now.
    void OdNowa();

    // Whether the results file is there at all; until it is, the screen
    // says that the view waits for the first result.
    void PlikJest(bool jest) { plik_jest_ = jest; }

    // The screen for a terminal of `height` rows, UTF-8 lines (ASCII only
    // with `ascii`) that the console cuts to its width; `nazwa` names the
    // file in the title line. Only the rows that fit are made. Given the
    // terminal's `width`, the progress bar gets narrower (or goes, leaving
    // the percentage) and then the names, so that the time since the last
    // answer stays on the screen of an 80-column terminal.
    std::vector<std::string> Ekran(const std::string& nazwa, int height, const WallTime& teraz,
                                   uint64_t teraz_ms, bool ascii, int width = 0) const;

    // One run as the view understands it (for tests and the screen).
    struct Podejscie {
        RUczen r;
        bool koniec = false;                // every question answered
        bool test_znany = false;            // the version of the test it answers was found
        uint32_t max_testu = 0;             // its maximum points, when known
        uint16_t pytania = 0;               // its questions, when known
        std::optional<uint16_t> odpowiedzi;  // answers in the journal, with one
        std::optional<uint64_t> zmiana_ms;  // when the view saw it change
        std::size_t miejsce = 0;            // its record's index in the file
        bool przerwany = false;             // silent past the limit (UstawCisze)
    };
    // With the answers journal the runs in progress show how many questions
    // they answered, of how many, and their progress is the share of the
    // questions answered: `odpowiedzi` gives the number of a run's answers
    // for its record's byte position and start.
    using Odpowiedzi = std::function<std::optional<uint16_t>(uint32_t pos, uint32_t start)>;
    void UstawOdpowiedzi(Odpowiedzi odpowiedzi) { odpowiedzi_ = std::move(odpowiedzi); }
    // The journal, read on by its owner, who keeps it while the view lives:
    // it tells the version each run answered and the number of its answers
    // (UstawOdpowiedzi need not be called then).
    void UstawDziennik(const OstatniePytania* dziennik);
    // A run in progress without an answer for longer than this (from its
    // start, or from the change the view last saw; the setting
    // MTW_IDLE_MINUTES) is shown apart, at the end of the list, as
    // "przerwany?": its program was killed or abandoned, or the student is
    // stuck.
    void UstawCisze(uint64_t ms) { cisza_ms_ = ms; }
    // The runs in progress begin at row `od` of their list (the arrow keys
    // and PgUp/PgDn of the watch move it); kept within the list on the
    // next screen. `Strona` is how many rows of them the last screen held.
    void Przewin(long wiersze);
    void PrzewinStrone(int strony) { Przewin(static_cast<long>(strony) * static_cast<long>(std::max<std::size_t>(strona_, 1))); }
    std::size_t Strona() const { return strona_; }
    // The runs in progress (in the order they started) and the finished
    // ones (the latest first), among those shown for `teraz`.
    std::vector<Podejscie> WToku(const WallTime& teraz) const;
    std::vector<Podejscie> Ukonczone(const WallTime& teraz) const;
    // Records not shown: started on another day and unchanged since.
    int Starsze(const WallTime& teraz) const;
    // Records that are no records (read twice alike), never shown.
    int Uszkodzone() const { return uszkodzone_ + glowa_uszkodzone_; }

  private:
    struct Miejsce {
        std::string bajty;  // the stored form taken
        RUczen r;
        const SkalaTestu* skala = nullptr;
        bool wazny = false;     // the stored form of a record (see above)
        bool jest = false;      // taken at all
        std::string odrzucone;  // the last stored form not taken
        std::optional<uint64_t> zmiana_ms;
    };
    bool Pokazany(const Miejsce& m, const WallTime& teraz) const;
    // The place of record `i` of the file (not of the head).
    Miejsce& Na(std::size_t i) { return miejsca_[i - poczatek_]; }
    const Miejsce& Na(std::size_t i) const { return miejsca_[i - poczatek_]; }
    Podejscie Opis(const Miejsce& m) const;
    bool Koniec(std::size_t i) const;
    Osad Osadz(const Miejsce& m) const;
    // The records shown for the day of `teraz`, in the file's order; kept
    // up to date as records are taken, made again when the day changes.
    const std::vector<std::size_t>& Pokazane(const WallTime& teraz) const;
    void Wez(std::size_t i, Miejsce& m, std::string_view stored, RUczen&& r, bool wazny,
             uint64_t teraz_ms);

    // The steps of Ekran: today's runs by kind, the part of the runs in
    // progress, that of the finished ones, the lines for the console.
    // The widths of the columns that give way on a narrow terminal.
    struct Uklad {
        std::size_t kto = 24;    // first name and surname
        std::size_t klasa = 6;   // the class, as wide as the widest shown
        std::size_t pasek = 20;  // the progress bar, 0 for none
    };
    Uklad Rozloz(int width, std::size_t klasa) const;
    struct Podzial {
        Uklad uklad;
        std::vector<std::size_t> trwa, koniec;
        std::size_t przerwane = 0;   // of trwa, the last ones: silent past the limit
        bool bez_testu = false;      // a run in progress whose test is not known
        bool nieznany_czas = false;  // one whose last answer came before the view
        std::size_t klasa = 0;       // the widest class shown
    };
    Podzial Podziel(const WallTime& teraz, uint64_t teraz_ms) const;
    // How long run `m` has been silent, at least; nothing when not known.
    std::optional<uint64_t> Cisza(const Miejsce& m, const WallTime& teraz, uint64_t teraz_ms) const;
    void DopiszWToku(std::vector<std::string>& mz, const Podzial& p, std::size_t rows,
                     const WallTime& teraz, uint64_t teraz_ms) const;
    std::string LiniaWToku(const Podejscie& p, const Uklad& u, const WallTime& teraz,
                           uint64_t teraz_ms, bool przerwany) const;
    void DopiszUkonczone(std::vector<std::string>& mz, const Podzial& p, std::size_t rows) const;
    std::vector<std::string> NaKonsole(const std::vector<std::string>& mz, std::size_t rows,
                                       bool ascii) const;

    uint32_t key_;
    SzukajTestu szukaj_;
    bool pierwszy_ = true;
    bool plik_jest_ = true;
    std::vector<Miejsce> miejsca_;  // from record poczatek_ on
    std::size_t poczatek_ = 0;      // records of the head
    std::size_t glowa_sprawdzona_ = 0;
    int glowa_uszkodzone_ = 0;
    std::size_t od_ = 0;
    int wziete_ = 0, uszkodzone_ = 0;
    mutable std::optional<std::array<int, 3>> dzien_;  // the day of pokazane_
    mutable std::vector<std::size_t> pokazane_;
    Odpowiedzi odpowiedzi_;
    const OstatniePytania* dziennik_ = nullptr;
    uint64_t cisza_ms_ = 10 * 60 * 1000;
    std::optional<uint64_t> start_ms_;  // when the view first took the file
    mutable long od_wiersza_ = 0;
    mutable std::size_t strona_ = 0;
};

// Seconds between a record's packed date-time and `teraz`, both local time;
// never below 0.
int64_t SekundyOd(uint32_t packed, const WallTime& teraz);

}  // namespace mtw
