/*
 * Builds, reads, stamps and writes the header of a test, and keeps its two passwords. Reading
 * fills a fresh object field by field, then compares a checksum recomputed over the 64-byte block
 * with the one from the stream. Storing stamps the header first, so dates, work time and checksum
 * agree with what is written. The checksum covers the passwords too, so UstawHaslo renews it.
 * Password numbers run from 1, the arrays behind them from 0, and no method checks the number.
 */
#include "model/tnagtst.h"

#include <algorithm>
#include <climits>

#include "model/haslo.h"
#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/stream/stream.h"
#include "text/data_czas.h"

namespace mtw {
namespace {

// Low byte first whatever the machine's own order: 0x16AC7385 becomes 85 73 AC 16.
void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The file-level failure is coarser than `why`: a bad slot length and a bad checksum both give
// kUszkodzonyNaglowek. Overwriting the kind keeps the two apart for the caller.
Error Odmowa(BladNaglowka why, const TStream& s) {
    Error e = BladPlikuTestu(BladTestuNaglowka(why), s);
    e.kind = static_cast<int>(why);
    return e;
}

}  // namespace

const TStreamRec RNagTst = {TNagTst::kStreamType, TNagTst::Load};

BladTestu BladTestuNaglowka(BladNaglowka blad) {
    switch (blad) {
        case BladNaglowka::kBrak:
        case BladNaglowka::kOdczyt:
            return BladTestu::kOdczyt;
        case BladNaglowka::kSygnatura:
            return BladTestu::kNieTest;
        case BladNaglowka::kWersja:
            return BladTestu::kWersjaNaglowka;
        case BladNaglowka::kDlugoscHasla:
        case BladNaglowka::kSumaKontrolna:
            return BladTestu::kUszkodzonyNaglowek;
        case BladNaglowka::kHaslo:
            return BladTestu::kHaslo;
    }
    return BladTestu::kOdczyt;
}

Lcrc KluczHasel() {
    return ToLcrc(CurrentSettings().password_key);
}

TNagTst::TNagTst() {
    // One clock reading serves all three times, so they start equal. The checksum comes last
    // because it covers the dates.
    const uint32_t now = DajCzas();
    Nag.DataT = Nag.DataM = now;
    CzasA = now;
    SprCRC();
}

Result<std::unique_ptr<TNagTst>> TNagTst::Wczytaj(TStream& s) {
    auto h = std::make_unique<TNagTst>();
    TNaglowekTst& n = h->Nag;
    n.N = s.ReadU32();
    if (s.Status != stOk) return Odmowa(BladNaglowka::kOdczyt, s);
    if (n.N != NagC) return Odmowa(BladNaglowka::kSygnatura, s);
    n.Ver = s.ReadI32();
    if (s.Status != stOk) return Odmowa(BladNaglowka::kOdczyt, s);
    if (n.Ver != 1) return Odmowa(BladNaglowka::kWersja, s);
    n.DataT = s.ReadU32();
    n.DataM = s.ReadU32();
    n.CzasP = s.ReadI32();
    for (THasloSlot& slot : n.H) {
        const uint8_t len = s.ReadU8();
        // Checked before the length is judged, so that a stream that ends here counts as a read
        // error and not as a damaged slot.
        if (s.Status != stOk) return Odmowa(BladNaglowka::kOdczyt, s);
        // A longer string cannot be held in the slot: the header is damaged.
        if (len > kMaxHaslo) return Odmowa(BladNaglowka::kDlugoscHasla, s);
        // The stream carries only the string, but the checksum covers all 21 bytes of the slot, so
        // the tail has to be zero.
        slot.fill(0);
        slot[0] = len;
        s.Read(slot.data() + 1, len);
    }
    n.DH[0] = s.ReadU8();
    n.DH[1] = s.ReadU8();
    Lcrc stored;
    stored.Hi = s.ReadU16();
    stored.Lo = s.ReadU16();
    if (s.Status != stOk) return Odmowa(BladNaglowka::kOdczyt, s);
    // This overwrites CrcCheck, which is why the value read was kept apart in `stored`. Both words
    // are compared, so a nonzero Lo is refused as well.
    h->SprCRC();
    if (!(h->Nag.CrcCheck == stored)) return Odmowa(BladNaglowka::kSumaKontrolna, s);
    h->CzasA = DajCzas();
    return h;
}

std::unique_ptr<TObject> TNagTst::Load(TStream& s) {
    Result<std::unique_ptr<TNagTst>> h = Wczytaj(s);
    if (!h || !(*h)->SprPass(1)) return nullptr;
    // Work time counts from here: the time spent at the password prompt is
    // none.
    (*h)->CzasA = DajCzas();
    return std::move(*h);
}

void TNagTst::Store(TStream& s) const {
    // Must come before the writes: it changes DataM, CzasP and CrcCheck, which all go out below.
    Stempluj();
    s.WriteU32(Nag.N);
    s.WriteI32(Nag.Ver);
    s.WriteU32(Nag.DataT);
    s.WriteU32(Nag.DataM);
    s.WriteI32(Nag.CzasP);
    for (const THasloSlot& slot : Nag.H) {
        const uint8_t len = std::min<uint8_t>(slot[0], kMaxHaslo);
        s.WriteU8(len);
        s.Write(slot.data() + 1, len);
    }
    s.WriteU8(Nag.DH[0]);
    s.WriteU8(Nag.DH[1]);
    s.WriteU16(Nag.CrcCheck.Hi);
    s.WriteU16(Nag.CrcCheck.Lo);
}

// The fields leave no gap: five of four bytes end at 20, two slots of 21 end at 41 and 62, and the
// two lengths fill bytes 62 and 63. Version comes before signature here, the reverse of their
// order in the stream.
std::array<uint8_t, 64> TNagTst::Blok() const {
    std::array<uint8_t, 64> b{};
    PutLe32(&b[0], static_cast<uint32_t>(Nag.Ver));
    PutLe32(&b[4], Nag.N);
    PutLe32(&b[8], Nag.DataT);
    PutLe32(&b[12], Nag.DataM);
    PutLe32(&b[16], static_cast<uint32_t>(Nag.CzasP));
    std::copy(Nag.H[0].begin(), Nag.H[0].end(), b.begin() + 20);
    std::copy(Nag.H[1].begin(), Nag.H[1].end(), b.begin() + 41);
    b[62] = Nag.DH[0];
    b[63] = Nag.DH[1];
    return b;
}

Lcrc TNagTst::LiczCRC() const {
    const std::array<uint8_t, 64> b = Blok();
    uint16_t w = kGeneratorCRC;
    Check2(w, b.data(), static_cast<int32_t>(b.size()));
    return Lcrc{w, 0};
}

void TNagTst::Stempluj() const {
    const uint32_t now = DajCzas();
    // Work time by the calendar; a clock set back adds nothing rather than
    // taking time away.
    const int64_t elapsed = SecondsSince1980(UnpackTime(now)) - SecondsSince1980(UnpackTime(CzasA));
    if (elapsed > 0) {
        // Summed in 64 bits and capped, so a very long work time stops at INT32_MAX instead of
        // wrapping to a negative one.
        Nag.CzasP = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(Nag.CzasP) + elapsed, INT32_MAX));
    }
    Nag.DataM = now;
    // Moved even when nothing was added, so a second stamp does not count the same seconds again.
    CzasA = now;
    Nag.CrcCheck = LiczCRC();
}

bool TNagTst::GetPass(const std::string& prompt, std::string& text, uint16_t H1,
                      uint16_t H2) const {
    return PytajOHaslo(prompt, text, H1, H2);
}

// Works on a copy, so the slot stays enciphered. The slot's length can exceed the password's:
// "abc" is held in 5 bytes with 3 in DH, and DH decides how many deciphered characters are
// returned.
std::string TNagTst::Haslo(int Nr) const {
    const THasloSlot& slot = Nag.H[Nr - 1];
    const uint8_t len = std::min<uint8_t>(slot[0], kMaxHaslo);
    THasloSlot copy = slot;
    OdszyfrR(KluczHasel(), copy.data() + 1, len);
    const std::size_t plain = std::min<std::size_t>(Nag.DH[Nr - 1], len);
    return std::string(reinterpret_cast<const char*>(copy.data() + 1), plain);
}

bool TNagTst::SprPass(int Nr) const {
    if (!IsPass(Nr)) return true;
    std::string typed;
    if (!GetPass(MZ("Podaj hasło:"), typed, hcHPDialogBox, hcHZDNameNew)) return false;
    return typed == Haslo(Nr);
}

// `text` is written only after both entries agree; on a refusal the caller's string is untouched.
bool TNagTst::WezHaslo(const std::string& prompt1, const std::string& prompt2,
                       std::string& text) const {
    std::string first, second;
    if (!GetPass(prompt1, first, hcHZDialogBox, hcHZDNameNew)) return false;
    if (!GetPass(prompt2, second, hcHZDialogBox, hcHZDNameVer)) return false;
    if (first != second) return false;
    text = first;
    return true;
}

bool TNagTst::SetPass(int Nr) {
    if (IsPass(Nr)) {
        std::string old;
        if (!GetPass(MZ("Podaj stare hasło:"), old, hcHZDialogBox, hcHZDNameOld)) return false;
        if (old != Haslo(Nr)) return false;
    }
    std::string nowe;
    if (!WezHaslo(MZ("Podaj hasło:"), MZ("Podaj hasło do weryfikacji:"), nowe)) return false;
    UstawHaslo(Nr, nowe);
    return true;
}

void TNagTst::UstawHaslo(int Nr, const std::string& haslo) {
    const std::string p = CutStr(haslo, kMaxHaslo);
    Nag.DH[Nr - 1] = static_cast<uint8_t>(p.size());
    // Zeroing comes before the copy because a short password is enciphered together with the bytes
    // after it. For "abc" these are two zeros, not remains of the previous slot. An empty password
    // stops here, with a zero slot and a zero length, which IsPass takes as none.
    CzyscPoH(Nr);
    if (!p.empty()) {
        THasloSlot& slot = Nag.H[Nr - 1];
        const std::size_t len = std::max(p.size(), kMinSzyfrHasla);
        slot[0] = static_cast<uint8_t>(len);
        std::copy(p.begin(), p.end(), slot.begin() + 1);
        szyfrujR(KluczHasel(), slot.data() + 1, static_cast<int32_t>(len));
    }
    SprCRC();
}

}  // namespace mtw
