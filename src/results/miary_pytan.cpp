#include "results/miary_pytan.h"

#include <cmath>

namespace mtw {
namespace {

double Wariancja(int64_t n, double s, double ss) {
    if (n < 2) return 0;
    const double d = static_cast<double>(n);
    // Rounding can leave a trace below zero where there is no spread.
    return std::max(0.0, (ss - s * s / d) / (d - 1));
}

// The sum over the runs of the i-th smallest points times the i-th
// smallest rest: the two run-length lists walked side by side.
double ProduktUporzadkowany(const SumyPytania& s) {
    double out = 0;
    auto a = s.punkty.begin();
    auto b = s.reszty.begin();
    int64_t zostalo_a = a == s.punkty.end() ? 0 : a->second;
    int64_t zostalo_b = b == s.reszty.end() ? 0 : b->second;
    while (a != s.punkty.end() && b != s.reszty.end()) {
        const int64_t k = std::min(zostalo_a, zostalo_b);
        out += static_cast<double>(k) * a->first * b->first;
        zostalo_a -= k;
        zostalo_b -= k;
        if (zostalo_a == 0 && ++a != s.punkty.end()) zostalo_a = a->second;
        if (zostalo_b == 0 && ++b != s.reszty.end()) zostalo_b = b->second;
    }
    return out;
}

}  // namespace

void SumyPytania::Dodaj(uint32_t pkt, uint32_t reszta) {
    const double a = pkt, b = reszta;
    ++n;
    x += a;
    xx += a * a;
    r += b;
    rr += b * b;
    xr += a * b;
    ++punkty[pkt];
    ++reszty[reszta];
}

double SumyPytania::WariancjaPunktow() const {
    return Wariancja(n, x, xx);
}

double SumyPytania::WariancjaReszty() const {
    return Wariancja(n, r, rr);
}

double SumyPytania::KowariancjaZReszta() const {
    // Without spread in either there is none between them, whatever
    // rounding leaves.
    if (n < 2 || punkty.size() < 2 || reszty.size() < 2) return 0;
    const double d = static_cast<double>(n);
    return (xr - x * r / d) / (d - 1);
}

double SumyPytania::KowariancjaZWynikiem() const {
    // The total is the points and the rest: C(x, x + r) = V(x) + C(x, r).
    return WariancjaPunktow() + KowariancjaZReszta();
}

bool MiaryPytania::WagaDaleka() const {
    if (ujemna_kowariancja) return true;
    return waga_efektywna &&
           std::fabs(*waga_efektywna - waga_zamierzona) > kOdchylenieWagi * waga_zamierzona;
}

double Zgadywanie(bool wybor, int ile_odp, const std::array<uint8_t, 4>& pkt, uint8_t max) {
    if (!wybor || ile_odp <= 0 || max == 0) return 0;
    double suma = 0;
    for (int k = 0; k < ile_odp && k < 4; ++k) suma += pkt[static_cast<std::size_t>(k)];
    return suma / std::min(ile_odp, 4) / max;
}

std::vector<int> MartweDystraktory(int ile_odp, const std::array<uint8_t, 4>& pkt, uint8_t max,
                                   const std::array<int, 4>& wybrane, int odpowiedzi) {
    std::vector<int> out;
    if (odpowiedzi <= 0) return out;
    for (int k = 0; k < ile_odp && k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (pkt[i] < max && wybrane[i] < kMartwyDystraktor * odpowiedzi) out.push_back(k);
    }
    return out;
}

std::optional<double> Skutecznosc(const SumyPytania& s) {
    if (s.n < 2) return std::nullopt;
    const double n = static_cast<double>(s.n);
    const double najwyzsza = (ProduktUporzadkowany(s) - s.x * s.r / n) / (n - 1);
    // The highest covariance is 0 only when the points or the rest do not
    // vary; rounding may leave a trace of it.
    if (najwyzsza <= 1e-9 * (1 + std::fabs(s.xr) / n)) return std::nullopt;
    return s.KowariancjaZReszta() / najwyzsza;
}

std::vector<std::optional<double>> WagiEfektywne(const std::vector<double>& kowariancje) {
    double suma = 0;
    for (double c : kowariancje)
        if (c >= 0) suma += std::sqrt(c);
    std::vector<std::optional<double>> out(kowariancje.size());
    if (suma <= 0) return out;
    for (std::size_t i = 0; i < kowariancje.size(); ++i)
        if (kowariancje[i] >= 0) out[i] = std::sqrt(kowariancje[i]) / suma;
    return out;
}

}  // namespace mtw
