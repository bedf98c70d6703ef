#pragma once
// The teacher's live view of a running lab: the results file read again
// after every change, each run in progress with its points so far, how far
// through the test it is and how long since its last answer, and the runs
// finished today.
//
// A record does not say whether its run has ended: the student program
// rewrites it after every question and once more at the end with the final
// totals. A run counts as finished when its maximum so far reaches the sum
// of the maxima of its test's questions (the test file beside the results
// file); without the test file that cannot be told, and the run stays among
// those in progress, marked so. Only runs started today are shown (or that
// changed while the view watched), so that an old file's history stays out.
//
// The students' programs write while the view reads and the file is never
// locked, so a read may meet a record half written: an incomplete record at
// the end is left for the next read, and a record whose bytes are not a
// record's stored form, or that changed its student or went back in its
// totals, is taken only when a second read finds the same bytes; until then
// the view keeps what it had.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lister/skala_testu.h"
#include "platform/base/clock.h"
#include "records/ruczen.h"

namespace mtw {

class PodgladPracowni {
  public:
    PodgladPracowni(uint32_t key, SzukajTestu szukaj);

    // Takes the file's bytes as they are at `teraz_ms` (monotonic clock).
    // The first call takes the file as found; later ones mark the records
    // that changed. Returns true when anything shown changed.
    bool Aktualizuj(std::string_view plik, uint64_t teraz_ms);

    // The screen for a terminal of `height` rows, UTF-8 lines (ASCII only
    // with `ascii`) that the console cuts to its width; `nazwa` names the
    // file in the title line.
    std::vector<std::string> Ekran(const std::string& nazwa, int height, const WallTime& teraz,
                                   uint64_t teraz_ms, bool ascii) const;

    // One run as the view understands it (for tests and the screen).
    struct Podejscie {
        RUczen r;
        bool koniec = false;                // every question answered
        bool test_znany = false;            // the test file was found
        uint32_t max_testu = 0;             // its maximum points, when known
        std::optional<uint64_t> zmiana_ms;  // when the view saw it change
        std::size_t miejsce = 0;            // its record's index in the file
    };
    // With the answers journal the runs in progress show the number of the
    // last question answered: `ostatnie` gives it for a record's byte
    // position and start.
    using OstatniePytanie = std::function<std::optional<uint16_t>(uint32_t pos, uint32_t start)>;
    void UstawOstatniePytanie(OstatniePytanie ostatnie) { ostatnie_ = std::move(ostatnie); }
    // The runs in progress (in the order they started) and the finished
    // ones (the latest first), among those shown for `teraz`.
    std::vector<Podejscie> WToku(const WallTime& teraz) const;
    std::vector<Podejscie> Ukonczone(const WallTime& teraz) const;
    // Records not shown: started on another day and unchanged since.
    int Starsze(const WallTime& teraz) const;

  private:
    struct Miejsce {
        std::string bajty;  // the stored form taken
        RUczen r;
        bool wazny = false;     // the stored form of a record (see above)
        bool jest = false;      // taken at all
        std::string odrzucone;  // the last stored form not taken
        std::optional<uint64_t> zmiana_ms;
    };
    bool Pokazany(const Miejsce& m, const WallTime& teraz) const;
    Podejscie Opis(const Miejsce& m) const;

    uint32_t key_;
    SzukajTestu szukaj_;
    bool pierwszy_ = true;
    std::vector<Miejsce> miejsca_;
    OstatniePytanie ostatnie_;
};

// Seconds between a record's packed date-time and `teraz`, both local time;
// never below 0.
int64_t SekundyOd(uint32_t packed, const WallTime& teraz);

}  // namespace mtw
