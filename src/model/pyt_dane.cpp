#include "model/pyt_dane.h"

#include "platform/stream/stream.h"

namespace mtw {
namespace {

// Written before the fields; readers take any value.
constexpr uint8_t kWersjaPytania = 1;

}  // namespace

void TPyt_Dane::Wczytaj(TStream& s) {
    s.ReadU8();  // version
    Pyt = FPytanie::Wczytaj(s);
    Skalkuluj();
}

void TPyt_Dane::Store(TStream& s) const {
    s.WriteU8(kWersjaPytania);
    Pyt.Store(s);
}

void TPyt_Dane::Odczytaj(Pytanie& rec) const {
    Pyt.Odczytaj(rec);
}

void TPyt_Dane::Zapisz(const Pytanie& rec) {
    Pyt = FPytanie(rec);
}

void TPyt_Dane::Skalkuluj() {
    IlePk = 0;
    // Every answer counts towards the maximum, also one after an empty answer
    // that can never be chosen.
    MaxPk = 0;
    for (int i = 0; i < kIleOdpowiedzi; ++i)
        if (Pyt.Pkt(i) > MaxPk) MaxPk = Pyt.Pkt(i);
    IleOdp = kIleOdpowiedzi;
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        if (Pyt.Odpowiedz(i).empty()) {
            IleOdp = static_cast<uint8_t>(i);
            break;
        }
    }
}

void TPyt_Dane::Zwolnij() {
    Pyt = FPytanie{};
}

void TPyt_Dane::UstawEtykiety(bool CzyLitera, bool CzyDLitera) {
    Znak = CzyLitera ? 'A' : '1';
    Kor = CzyLitera && !CzyDLitera ? 32 : 0;
}

std::string TPyt_Dane::Etykieta(int i) const {
    std::string s(1, static_cast<char>(Znak + Kor + i - 1));
    s += ')';
    return s;
}

}  // namespace mtw
