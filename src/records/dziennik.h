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

// Full name of the journal: the results file's folder, an existing file
// whose name differs in letter case being the one used.
std::string NazwaDziennika();

// The journal that lies beside the results file `wyniki` (its name in any
// letter case), if there is one.
std::optional<std::string> DziennikObok(const std::string& wyniki);

// Appends one record to the journal `path`, creating the file when missing.
// A failure is a FileError (its errno value about `path`) and leaves the
// file as it was.
Result<void> DopiszDoDziennika(const std::string& path, const RDziennik& r, uint32_t key);

// A journal read in bounded pieces, record by record.
class CzytnikDziennika {
  public:
    // Opens the journal. A failure's err is an errno value, its path
    // `path`, its detail "Nie można odczytać dziennika odpowiedzi X: " and
    // the cause.
    Result<void> Otworz(const std::string& path);
    // The next record; false at the end, or on a read error (Stan()) or a
    // damaged record (Uszkodzony()); Miejsce() then tells where.
    bool Nastepny(RDziennik* r, uint32_t key);
    // How the reading went: a success so far, or the failure of the open,
    // of a seek or of the read (while_reading) that ended it.
    const Result<void>& Stan() const { return stan_; }
    bool Uszkodzony() const { return uszkodzony_; }
    // Byte position of the record that could not be read.
    uint64_t Miejsce() const { return miejsce_; }
    // Starts again from the first record.
    Result<void> OdPoczatku();
    // Goes on from byte `pos`, where an earlier reading stopped (Miejsce()).
    Result<void> OdMiejsca(uint64_t pos);

  private:
    bool Wczytaj(std::size_t ile);
    // Keeps the failure `err` (non-zero) of the journal as the reading's state.
    void Zawiodl(int err, bool while_reading);
    static constexpr std::size_t kKawalek = 64 * 1024;
    File file_;
    std::string bufor_;
    std::size_t w_buforze_ = 0;
    uint64_t miejsce_ = 0;  // file position of bufor_[w_buforze_]
    bool koniec_ = false;
    bool uszkodzony_ = false;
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
// Whether a journal write of the current run has failed, and why.
bool Dziennik_Blad();

}  // namespace mtw
