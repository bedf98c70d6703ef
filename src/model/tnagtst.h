#pragma once
// The file header of a test: signature and version, when the test was made
// and last changed, how long it has been worked on, its user and
// administrator passwords in enciphered form, and a checksum over all of it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/blad_testu.h"
#include "model/szyfr.h"
#include "platform/base/result.h"
#include "platform/stream/object.h"
#include "platform/stream/registry.h"

namespace mtw {

// The signature that makes a file a test.
constexpr uint32_t NagC = 0x16AC7385;
// Generator of the header checksum (x^16 + x^15 + x^2 + 1).
constexpr uint16_t kGeneratorCRC = 0x8005;
// Longest password, and the least number of bytes it is enciphered in.
constexpr std::size_t kMaxHaslo = 20;
constexpr std::size_t kMinSzyfrHasla = 5;

// A password slot: a length byte and 20 bytes, zeros after the string.
using THasloSlot = std::array<uint8_t, 1 + kMaxHaslo>;

struct TNaglowekTst {
    int32_t Ver = 1;
    uint32_t N = NagC;
    uint32_t DataT = 0;             // packed: creation
    uint32_t DataM = 0;             // packed: last save or last added question
    int32_t CzasP = 0;              // work time in seconds
    std::array<THasloSlot, 2> H{};  // [0] user, [1] administrator
    std::array<uint8_t, 2> DH{};    // plain password lengths; 0 for none
    Lcrc CrcCheck;                  // Hi: checksum of the block; Lo: 0
};

// Why a header was refused: the kind of the Error its reader returns.
enum class BladNaglowka {
    kBrak,           // none
    kOdczyt,         // the stream failed or ended
    kSygnatura,      // not a test file
    kWersja,         // version other than 1
    kDlugoscHasla,   // a stored password longer than its slot
    kSumaKontrolna,  // damaged or altered
    kHaslo,          // the user password was not given
};

// The failure of the whole test file that a refused header makes.
BladTestu BladTestuNaglowka(BladNaglowka blad);

class TNagTst : public TObject {
  public:
    static constexpr uint16_t kStreamType = 1003;

    // Storing a header stamps it, and objects are stored through const
    // references: the stamp is the one change a const header admits.
    mutable TNaglowekTst Nag;
    mutable uint32_t CzasA = 0;  // packed: when counting of work time last began

    // A new header: made and changed now, no work time, no passwords.
    TNagTst();

    // Reads a header after its type number and checks signature, version,
    // slot lengths and checksum, without asking for the password and without
    // a message. A refusal's kind is its BladNaglowka, its detail what the
    // user is told (OpisBledu of BladTestuNaglowka: "Błąd odczytu nagłówka
    // testu!\rZła wersja" for another version), its err the stream's errno
    // at a read error.
    static Result<std::unique_ptr<TNagTst>> Wczytaj(TStream& s);
    // The stream type's loader: Wczytaj, then the user password, asked when
    // set; a wrong or cancelled one gives no header. It shows nothing: a
    // reader that must say why reads the test with CzytajTest.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }
    // Stamps the header (Modyfikuj) and writes it.
    void Store(TStream& s) const override;

    // The 64 bytes the checksum covers, in the order of the fields.
    std::array<uint8_t, 64> Blok() const;
    void SprCRC() { Nag.CrcCheck = LiczCRC(); }
    Lcrc LiczCRC() const;
    // DataM := now; the work time since CzasA added to CzasP; CzasA := now.
    void Modyfikuj() { Stempluj(); }

    bool IsPass(int Nr) const { return Nag.DH[Nr - 1] != 0; }
    void CzyscPoH(int Nr) { Nag.H[Nr - 1].fill(0); }
    bool GetPass(const std::string& prompt, std::string& text, uint16_t H1, uint16_t H2) const;
    // True when password Nr is not set, or is asked for and typed right.
    bool SprPass(int Nr) const;
    // Changes password Nr: the old one first when set, then the new one twice.
    // An empty new text removes the password. False when nothing changed.
    bool SetPass(int Nr);
    // Asks for a new password twice; false when cancelled or the two differ.
    bool WezHaslo(const std::string& prompt1, const std::string& prompt2, std::string& text) const;

    // Puts `haslo` (cut to 20 characters; empty for none) into slot Nr in its
    // stored form and renews the checksum.
    void UstawHaslo(int Nr, const std::string& haslo);
    // Password Nr deciphered from its slot ("" when none).
    std::string Haslo(int Nr) const;

  private:
    void Stempluj() const;
};

extern const TStreamRec RNagTst;

// The key under which passwords are enciphered.
Lcrc KluczHasel();

}  // namespace mtw
