#pragma once
// The answers journal PRS310_T.ODP, beside the results file: one record per
// answered question of a test run (learning runs write nothing), so that a
// teacher can later see which question a class missed and what a student
// answered. A journal record points at its run's record of the results file
// by that record's place and start time, and names the test file with its
// header checksum, so that answers given to an older version of a test are
// told apart from those of the current one.
//
// Stored form of one record: two bytes (little-endian) with the length L of
// the body, then the body of L bytes enciphered with the record cipher under
// the answers key (MTW_ANSWERS_KEY). The plain body:
//
//   offset size field
//        0    1 version, 1
//        1    4 PozWyniku: byte position of the run's record in the results file
//        5    4 DataStartu: the run's start (packed date-time of that record)
//        9   13 NazwaPliku: length byte 0..12 and 12 bytes
//       22    2 SumaNaglowka: the test file header's checksum
//       24    2 NrPytania: the question's number in the test file, from 1
//       26    1 Pkt: points given
//       27    1 MaxPkt: the question's maximum
//       28    1 Rodzaj: 1 choice question, 2 written answer
//       29    1 NrOdp: the chosen answer 1..4 (0 for a written answer)
//       30    2 Sekundy: seconds from the question shown to its answer
//       32    1 length N of the answer text, 0..255
//       33    N the answer: the chosen label, or the text as typed (Mazovia)
//     33+N    2 Check2 (generator 8005h) of the body's bytes before it
//
// Integers are little-endian. Records are appended whole under the same lock
// as the results file's; a write that fails is cut back, so the file never
// holds part of a record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/file.h"
#include "platform/base/result.h"

namespace mtw {

inline constexpr const char* kNazwaDziennika = "PRS310_T.ODP";

enum RodzajOdpowiedzi : uint8_t {
    kOdpWybor = 1,  // a choice question: NrOdp and the label
    kOdpWpis = 2,   // a written answer: the typed text
};

struct RDziennik {
    int32_t PozWyniku = 0;
    uint32_t DataStartu = 0;
    std::string NazwaPliku;  // at most 12 characters
    uint16_t SumaNaglowka = 0;
    uint16_t NrPytania = 0;
    uint8_t Pkt = 0;
    uint8_t MaxPkt = 0;
    uint8_t Rodzaj = kOdpWybor;
    uint8_t NrOdp = 0;
    uint16_t Sekundy = 0;
    std::string Odpowiedz;  // at most 255 characters

    bool operator==(const RDziennik&) const = default;
};

// The smallest and largest stored body.
inline constexpr std::size_t kDziennikMinCialo = 35;
inline constexpr std::size_t kDziennikMaxCialo = kDziennikMinCialo + 255;

// The stored form (length and enciphered body) of `r`, its texts cut to
// their fields.
std::string ZapisDziennika(const RDziennik& r, uint32_t key);

// The record of one enciphered body, or nothing when the body cannot be a
// record (wrong length, version, checksum or field values): damaged, or
// written under another key.
std::optional<RDziennik> OdczytajCialo(std::string_view cialo, uint32_t key);
// The same into `*r`, whose texts keep their room from the record before
// (a reader's millions of records make no allocation each); false, with
// `*r` in no state to rely on, when the body cannot be a record.
bool OdczytajCialo(std::string_view cialo, uint32_t key, RDziennik* r);

// Full name of the journal: the results file's folder, an existing file
// whose name differs in letter case being the one used.
std::string NazwaDziennika();

// The journal that lies beside the results file `wyniki` (its name in any
// letter case), if there is one: the file of the same name with .ODP (an
// archived lesson's), else PRS310_T.ODP.
std::optional<std::string> DziennikObok(const std::string& wyniki);

// Appends one record to the journal `path`, creating the file when missing,
// at its true end under the lock of the results folder (records/blokada.h);
// `*gdzie` (when given) is where it went. A failure is a FileError (its
// errno value about `path`) and leaves the file as it was.
Result<void> DopiszDoDziennika(const std::string& path, const RDziennik& r, uint32_t key,
                               uint64_t* gdzie = nullptr);

// The damage a reading of the journal passed over.
struct UszkodzeniaDziennika {
    std::size_t miejsca = 0;  // damaged places: runs of bytes that hold no record
    uint64_t bajty = 0;       // their bytes, all together
    uint64_t pierwsze = 0;    // byte position where the first began
};

// A journal read in bounded pieces, record by record. Damage (bytes that
// are no record: a record hurt on the disk, bytes appended by hand) is
// passed over: the reader finds the next record by the journal's own
// structure (a length that fits, a body that deciphers to a record with its
// checksum right) and goes on from there, so the runs after the damage keep
// their answers. What was passed over is counted (Uszkodzenia()).
class CzytnikDziennika {
  public:
    // Opens the journal. A failure's err is an errno value, its path
    // `path`, its detail "Nie można odczytać dziennika odpowiedzi X: " and
    // the cause.
    Result<void> Otworz(const std::string& path);
    // The next whole record; false at the end, or on a read error (Stan()).
    // Bytes at the end that hold no record (a record still being written
    // among them, or damage) end the reading as well: Miejsce() is then
    // where they begin, so that a later reading from there finds a record
    // completed meanwhile.
    bool Nastepny(RDziennik* r, uint32_t key);
    // How the reading went: a success so far, or the failure of the open,
    // of a seek or of the read (while_reading) that ended it.
    const Result<void>& Stan() const { return stan_; }
    // Whether the reading passed over any damage so far, and how much.
    bool Uszkodzony() const { return uszkodzenia_.miejsca > 0; }
    const UszkodzeniaDziennika& Uszkodzenia() const { return uszkodzenia_; }
    // The records read so far.
    std::size_t Przeczytane() const { return przeczytane_; }
    // Byte position after the last record read (where a later reading goes
    // on).
    uint64_t Miejsce() const { return miejsce_; }
    // Starts again from the first record.
    Result<void> OdPoczatku();
    // Goes on from byte `pos`, where an earlier reading stopped (Miejsce()).
    Result<void> OdMiejsca(uint64_t pos);

  private:
    bool Wczytaj(std::size_t ile);
    // The record at the reading's place, taken when it is one.
    bool Sprobuj(RDziennik* r, uint32_t key);
    // The next record after damage at the reading's place, byte by byte.
    bool Szukaj(RDziennik* r, uint32_t key);
    void Uszkodzenie(uint64_t od, uint64_t bajty);
    // Keeps the failure `err` (non-zero) of the journal as the reading's state.
    void Zawiodl(int err, bool while_reading);
    static constexpr std::size_t kKawalek = 64 * 1024;
    File file_;
    std::string bufor_;
    std::size_t w_buforze_ = 0;
    uint64_t miejsce_ = 0;  // file position of bufor_[w_buforze_]
    bool koniec_ = false;
    bool ogon_ = false;  // the reading ended at bytes that hold no record
    UszkodzeniaDziennika uszkodzenia_;
    std::size_t przeczytane_ = 0;
    std::size_t ostatni_ = 0;  // the length of the last record taken
    std::string path_;
    Result<void> stan_;
};

// The journal of the current test run: the record fields that stay the same
// for the whole run are taken from the results file's record (Ucz, Pos).
// Dziennik_Start begins a run for the test whose header checksum is `suma`;
// Dziennik_Zapisz appends one answered question; Dziennik_Done ends the run
// and returns its failure, if any, with the message that tells it
// ("Błąd zapisu do dziennika odpowiedzi! (brak miejsca na dysku)").
// MTW_JOURNAL=0 turns the journal off: nothing is written.
void Dziennik_Start(uint16_t suma);
void Dziennik_Zapisz(uint16_t nr_pytania, uint8_t pkt, uint8_t max_pkt, uint8_t rodzaj,
                     uint8_t nr_odp, const std::string& odpowiedz, uint16_t sekundy);
Result<void> Dziennik_Done();
// A journal found under the name that is not the one the run appended to
// (the lesson was archived with the run in progress) holds the run's
// earlier answers at its record's new place: Dziennik_Zapisz finds that
// place first (UpdateStream). Before the run's summary: reads every record
// the run appended back through a fresh open, and one that is not where it
// was written is looked for among the run's records of the whole journal
// and, not found there, appended again at the true end.
void Dziennik_Potwierdz();
// Whether a journal write of the current run has failed, and why.
bool Dziennik_Blad();

}  // namespace mtw
