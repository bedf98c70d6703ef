#include "model/pyt_dane.h"

#include "platform/base/mazovia.h"
#include "platform/stream/stream.h"

namespace mtw {
namespace {

// Written before the fields; readers take any value.
constexpr uint8_t kWersjaPytania = 1;

}  // namespace

void TPyt_Dane::Wczytaj(TStream& s) {
    s.ReadU8();  // version
    Pyt.Pytanie = s.ReadStr();
    for (FOdpowiedz& o : Pyt.Odpowiedzi) {
        o.Odpowiedz = s.ReadStr();
        o.Pkt = s.ReadU8();
    }
    Pyt.Rozmiar = s.ReadU8();
    Skalkuluj();
}

void TPyt_Dane::Store(TStream& s) const {
    s.WriteU8(kWersjaPytania);
    s.WriteStr(Pyt.Pytanie);
    for (const FOdpowiedz& o : Pyt.Odpowiedzi) {
        s.WriteStr(o.Odpowiedz);
        s.WriteU8(o.Pkt);
    }
    s.WriteU8(Pyt.Rozmiar);
}

void TPyt_Dane::Odczytaj(Pytanie& rec) const {
    rec = Pyt;
}

void TPyt_Dane::Zapisz(const Pytanie& rec) {
    Pyt.Pytanie = CutStr(rec.Pytanie);
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        Pyt.Odpowiedzi[i].Odpowiedz = CutStr(rec.Odpowiedzi[i].Odpowiedz);
        Pyt.Odpowiedzi[i].Pkt = rec.Odpowiedzi[i].Pkt;
    }
    Pyt.Rozmiar = rec.Rozmiar;
}

void TPyt_Dane::Skalkuluj() {
    IlePk = 0;
    // Every answer counts towards the maximum, also one after an empty answer
    // that can never be chosen.
    MaxPk = 0;
    for (const FOdpowiedz& o : Pyt.Odpowiedzi)
        if (o.Pkt > MaxPk) MaxPk = o.Pkt;
    IleOdp = kIleOdpowiedzi;
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        if (Pyt.Odpowiedzi[i].Odpowiedz.empty()) {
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
