/*
 * Reads and writes a test's options in one fixed order, changes the label bits and grades points.
 * Wczytaj tells why reading failed, while Load reduces that to null. Store must keep the field
 * order that Wczytaj expects.
 */
#include "model/tnag.h"

#include "platform/stream/stream.h"

namespace mtw {

const TStreamRec RNag = {TNag::kStreamType, TNag::Load};

Result<std::unique_ptr<TNag>> TNag::Wczytaj(TStream& s) {
    auto n = std::make_unique<TNag>();
    n->Ver = s.ReadU16();
    // Checked before the version, so that a failed read is not reported as a wrong version.
    if (s.Status != stOk) return BladPlikuTestu(BladTestu::kOdczyt, s);
    if (n->Ver != 1) return BladPlikuTestu(BladTestu::kWersjaOpcji);
    n->Nag.Losowanie = s.ReadU8();
    n->Nag.Litera = s.ReadU8();
    s.Read(n->Nag.Oceny.data(), n->Nag.Oceny.size());
    if (s.Status != stOk) return BladPlikuTestu(BladTestu::kOdczyt, s);
    return n;
}

std::unique_ptr<TObject> TNag::Load(TStream& s) {
    Result<std::unique_ptr<TNag>> n = Wczytaj(s);
    if (!n) return nullptr;
    return std::move(*n);
}

void TNag::Store(TStream& s) const {
    s.WriteU16(Ver);
    s.WriteU8(Nag.Losowanie);
    s.WriteU8(Nag.Litera);
    s.Write(Nag.Oceny.data(), Nag.Oceny.size());
}

void TNag::SetLit(bool v) {
    // Only bit 0 changes: clearing it turns 3 into 2, so the capitals bit survives.
    Nag.Litera = static_cast<uint8_t>(v ? Nag.Litera | 1 : Nag.Litera & ~1);
}

void TNag::SetDLit(bool v) {
    Nag.Litera = static_cast<uint8_t>(v ? Nag.Litera | 2 : Nag.Litera & ~2);
}

char TNag::PodajOcene(uint16_t W1, uint16_t W2) const {
    // W1 / W2 * 100 < threshold, compared in whole numbers so that a
    // percentage exactly on a threshold is never lost to rounding.
    const uint64_t reached = static_cast<uint64_t>(W1) * 100;
    // With the default scale, 45 of 60 points gives 4500: it passes 3000, 3600 and 4500, fails
    // 5400 at i = 2, and earns '4'.
    for (int i = 5; i >= 1; --i) {
        const uint64_t needed = static_cast<uint64_t>(Nag.Oceny[i - 1]) * W2;
        const bool below = W2 == 0 ? Nag.Oceny[i - 1] > 0 : reached < needed;
        if (below) return static_cast<char>('0' + 6 - i);
    }
    return '6';
}

}  // namespace mtw
