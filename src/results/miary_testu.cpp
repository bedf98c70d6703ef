#include "results/miary_testu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

Miara Jest(double v) {
    return {v, {}};
}

Miara Brak(const std::string& powod_mz) {
    return {std::nullopt, powod_mz};
}

std::string ZaMalo(int ile) {
    return MZ("potrzeba co najmniej ") + std::to_string(ile) + MZ(" podejść");
}

// The total at 0-based position `at` of the totals in order.
double Pozycja(const RozkladSum& sumy, int64_t at) {
    for (const auto& [suma, n] : sumy) {
        if (at < n) return suma;
        at -= n;
    }
    return 0;
}

// The central moments of the totals about `srednia`: the sums of the
// second, third and fourth powers of the deviations, each over the runs.
struct Momenty {
    double m2 = 0, m3 = 0, m4 = 0;
};

Momenty Centralne(const RozkladSum& sumy, double srednia, double n) {
    Momenty m;
    for (const auto& [suma, ile] : sumy) {
        const double d = suma - srednia, d2 = d * d, w = static_cast<double>(ile);
        m.m2 += w * d2;
        m.m3 += w * d2 * d;
        m.m4 += w * d2 * d2;
    }
    m.m2 /= n;
    m.m3 /= n;
    m.m4 /= n;
    return m;
}

}  // namespace

MiaryTestu LiczMiaryTestu(const RozkladSum& sumy, uint32_t max,
                          const std::vector<double>& wariancje, bool kr20) {
    MiaryTestu t;
    t.max = max;
    t.pytania = static_cast<int>(wariancje.size());
    t.kr20 = kr20;
    double suma = 0;
    for (const auto& [s, ile] : sumy) {
        t.podejscia += ile;
        suma += static_cast<double>(s) * static_cast<double>(ile);
    }
    const int64_t s = t.podejscia;
    const double n = static_cast<double>(s);
    const std::string zaden = MZ("brak ukończonych podejść");
    if (s == 0) {
        t.srednia = t.mediana = t.odchylenie = t.skosnosc = t.kurtoza = t.alfa =
            t.wskaznik_bledu = t.blad_standardowy = Brak(zaden);
        return t;
    }
    const double srednia = suma / n;
    t.srednia = Jest(srednia);
    t.mediana = Jest(s % 2 ? Pozycja(sumy, s / 2)
                           : (Pozycja(sumy, s / 2 - 1) + Pozycja(sumy, s / 2)) / 2);
    const Momenty m = Centralne(sumy, srednia, n);
    // The unbiased estimators Moodle's quiz statistics use: the sample
    // variance k2 = S m2 / (S-1), and for the shape the k-statistics
    //   k3 = S^2 m3 / ((S-1)(S-2)),
    //   k4 = S^2 ((S+1) m4 - 3 (S-1) m2^2) / ((S-1)(S-2)(S-3)),
    // with skewness k3 / k2^(3/2) and (excess) kurtosis k4 / k2^2; m2, m3, m4
    // are the central moments over the S runs.
    const double k2 = s >= 2 ? n * m.m2 / (n - 1) : 0;
    // Rounding can leave a trace of spread where every total is the same.
    const bool rowne = sumy.size() == 1;
    const std::string te_same = MZ("wszystkie podejścia mają ten sam wynik");
    t.odchylenie = s < 2 ? Brak(ZaMalo(2)) : Jest(std::sqrt(k2));
    if (s < 3)
        t.skosnosc = Brak(ZaMalo(3));
    else if (rowne)
        t.skosnosc = Brak(te_same);
    else
        t.skosnosc = Jest(n * n * m.m3 / ((n - 1) * (n - 2)) / std::pow(k2, 1.5));
    if (s < 4)
        t.kurtoza = Brak(ZaMalo(4));
    else if (rowne)
        t.kurtoza = Brak(te_same);
    else
        t.kurtoza = Jest(n * n * ((n + 1) * m.m4 - 3 * (n - 1) * m.m2 * m.m2) /
                         ((n - 1) * (n - 2) * (n - 3)) / (k2 * k2));
    // Cronbach's alpha, P/(P-1) (1 - sum of the questions' variances / the
    // total's variance), all sample variances over the same runs.
    if (s < 2) {
        t.alfa = Brak(ZaMalo(2));
    } else if (t.pytania < 2) {
        t.alfa = Brak(MZ("test ma jedno pytanie"));
    } else if (rowne) {
        t.alfa = Brak(te_same);
    } else {
        double suma_w = 0;
        for (double w : wariancje) suma_w += w;
        const double p = t.pytania;
        t.alfa = Jest(p / (p - 1) * (1 - suma_w / k2));
    }
    if (!t.alfa) {
        t.wskaznik_bledu = t.blad_standardowy = Brak(t.alfa.powod);
    } else {
        // The error ratio sqrt(1 - alpha), and the standard error of
        // measurement it gives of the standard deviation.
        // Alpha is at most 1; rounding may leave it a trace above, where
        // the questions agree wholly.
        const double er = std::sqrt(std::max(0.0, 1 - *t.alfa));
        t.wskaznik_bledu = Jest(er);
        t.blad_standardowy = Jest(er * std::sqrt(k2));
    }
    return t;
}

std::string Dziesietnie(double v, int miejsc) {
    if (!std::isfinite(v)) return "-";
    const double skala = std::pow(10.0, miejsc);
    const long long r = std::llround(std::fabs(v) * skala);
    const long long calosc = r / static_cast<long long>(skala);
    std::string s = (v < 0 && r != 0 ? "-" : "") + std::to_string(calosc);
    if (miejsc > 0) {
        std::string ulamek = std::to_string(r % static_cast<long long>(skala));
        ulamek.insert(0, static_cast<std::size_t>(miejsc) - ulamek.size(), '0');
        s += "," + ulamek;
    }
    return s;
}

}  // namespace mtw
