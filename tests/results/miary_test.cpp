// The figures of a test as a whole and the further figures of each question
// against classes whose scores are known: one worked out by hand, one
// checked against the same figures computed here in other forms (KR-20 with
// p*q, alpha from the covariances between questions, skewness and kurtosis
// from standardised scores, the highest covariance from sorted copies), and
// the edge cases where a figure cannot be had.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>

#include "platform/base/mazovia.h"
#include "results/miary_opis.h"
#include "results/miary_pytan.h"
#include "results/miary_testu.h"
#include "statystyka_support.h"

namespace mtw {
namespace {

using Macierz = std::vector<std::vector<int>>;  // runs x questions: points

// The answer of choice question `q` that gives `pkt`, the first wrong one
// (or the one `zly` names) for no points.
uint8_t Odpowiedz(const PytanieTestu& q, int pkt, int zly) {
    if (pkt == 0 && zly > 0) return static_cast<uint8_t>(zly);
    for (int k = 0; k < q.ile_odp; ++k)
        if (q.pkt[static_cast<std::size_t>(k)] == pkt) return static_cast<uint8_t>(k + 1);
    ADD_FAILURE() << "no answer gives " << pkt;
    return 1;
}

Klasa Uczniowie(const TestDoStatystyki& t, const Macierz& m, int zly = 0) {
    Klasa k;
    for (const std::vector<int>& run : m) {
        std::vector<Odp> odp;
        for (std::size_t q = 0; q < run.size(); ++q) {
            const PytanieTestu& p = t.pytania[q];
            if (p.wybor)
                odp.push_back({static_cast<uint8_t>(run[q]), Odpowiedz(p, run[q], zly)});
            else
                odp.push_back({static_cast<uint8_t>(run[q]), 0, run[q] ? "dobrze" : "źle"});
        }
        k.Podejscie("T.MTW", odp, static_cast<uint16_t>(t.Max()));
    }
    return k;
}

StatTestu Licz(const TestDoStatystyki& t, const Macierz& m, int zly = 0) {
    std::map<std::string, TestDoStatystyki> testy{{"T.MTW", t}};
    return Jeden(Uczniowie(t, m, zly).Licz(testy), "T.MTW");
}

// ---- the same figures, computed another way --------------------------------

double Srednia(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double Kow(const std::vector<double>& a, const std::vector<double>& b) {
    const double ma = Srednia(a), mb = Srednia(b);
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - ma) * (b[i] - mb);
    return s / static_cast<double>(a.size() - 1);
}

std::vector<double> Kolumna(const Macierz& m, std::size_t q) {
    std::vector<double> v;
    for (const auto& run : m) v.push_back(run[q]);
    return v;
}

std::vector<double> Sumy(const Macierz& m) {
    std::vector<double> v;
    for (const auto& run : m) v.push_back(std::accumulate(run.begin(), run.end(), 0.0));
    return v;
}

struct Oczekiwane {
    double srednia, mediana, odchylenie, skosnosc, kurtoza, alfa;
    std::vector<double> wagi, skutecznosc, odchylenia;
};

Oczekiwane Policz(const Macierz& m, const std::vector<int>& max) {
    Oczekiwane o;
    const std::vector<double> t = Sumy(m);
    const double n = static_cast<double>(t.size());
    o.srednia = Srednia(t);
    std::vector<double> sorted = t;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t h = sorted.size() / 2;
    o.mediana = sorted.size() % 2 ? sorted[h] : (sorted[h - 1] + sorted[h]) / 2;
    o.odchylenie = std::sqrt(Kow(t, t));
    // Skewness and kurtosis in the standardised-score form of the same
    // estimators.
    double z3 = 0, z4 = 0;
    for (double x : t) {
        const double z = (x - o.srednia) / o.odchylenie;
        z3 += z * z * z;
        z4 += z * z * z * z;
    }
    o.skosnosc = n / ((n - 1) * (n - 2)) * z3;
    o.kurtoza = n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * z4 -
                3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
    // Alpha from the covariances between different questions: the total's
    // variance less the questions' own is what they share.
    const std::size_t k = max.size();
    double miedzy = 0;
    for (std::size_t a = 0; a < k; ++a)
        for (std::size_t b = 0; b < k; ++b)
            if (a != b) miedzy += Kow(Kolumna(m, a), Kolumna(m, b));
    o.alfa = static_cast<double>(k) / static_cast<double>(k - 1) * miedzy / Kow(t, t);
    double suma = 0;
    for (std::size_t q = 0; q < k; ++q) suma += std::sqrt(std::max(0.0, Kow(Kolumna(m, q), t)));
    for (std::size_t q = 0; q < k; ++q) {
        const std::vector<double> x = Kolumna(m, q);
        o.wagi.push_back(std::sqrt(std::max(0.0, Kow(x, t))) / suma);
        o.odchylenia.push_back(std::sqrt(Kow(x, x)) / max[q]);
        std::vector<double> reszta(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) reszta[i] = t[i] - x[i];
        std::vector<double> xs = x, rs = reszta;
        std::sort(xs.begin(), xs.end());
        std::sort(rs.begin(), rs.end());
        o.skutecznosc.push_back(Kow(x, reszta) / Kow(xs, rs));
    }
    return o;
}

// ---- a class by hand -------------------------------------------------------

// Five runs on three one-point questions:
//   run  q1 q2 q3  total
//    1    1  1  1    3
//    2    1  1  0    2
//    3    1  0  0    1
//    4    0  1  0    1
//    5    0  0  0    0
// Totals: mean 1.4, median 1, deviations 1.6 .6 -.4 -.4 -1.4, sum of
// squares 5.2, variance 1.3. Question variances (S-1): .3 .3 .2, so
// alpha = 3/2 (1 - .8/1.3) = 15/26; KR-20 with p*q = .24 .24 .16 over the
// population variance 1.04 gives the same. Error ratio sqrt(11/26), SE
// sqrt(11/26 * 1.3) = sqrt(.55). Cubes sum to 1.44: m3 .288, k3 = 25 * .288
// / 12 = .6, skewness .6 / 1.3^1.5. Fourth powers sum to 10.576: m4 2.1152,
// k4 = 25 (6 * 2.1152 - 12 * 1.04^2) / 24 = -.3, kurtosis -.3 / 1.69.
// Covariances with the total .45 .45 .4: effective weights sqrt of each over
// their sum. q1 with the rest (2 1 0 1 0): .15, paired in order
// (0 0 1 1 1 with 0 0 1 1 2): .4, efficiency .375; q3 with its rest
// (2 2 1 1 0): .2 of .2, efficiency 1.
TEST(MiaryTestu, AClassWorkedOutByHand) {
    const TestDoStatystyki test = NowyTest(
        {Wybor("q1", {1, 0, 0}), Wybor("q2", {1, 0}), Wybor("q3", {1, 0, 0, 0})});
    const StatTestu t =
        Licz(test, {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, /*zly=*/2);
    const MiaryTestu& m = t.caly;
    EXPECT_EQ(m.podejscia, 5);
    EXPECT_EQ(m.max, 3u);
    EXPECT_EQ(m.pytania, 3);
    EXPECT_TRUE(m.kr20);
    EXPECT_NEAR(*m.srednia, 1.4, 1e-12);
    EXPECT_NEAR(*m.mediana, 1.0, 1e-12);
    EXPECT_NEAR(*m.odchylenie, std::sqrt(1.3), 1e-12);
    EXPECT_NEAR(*m.skosnosc, 0.6 / std::pow(1.3, 1.5), 1e-12);
    EXPECT_NEAR(*m.kurtoza, -0.3 / 1.69, 1e-12);
    EXPECT_NEAR(*m.alfa, 15.0 / 26, 1e-12);
    EXPECT_NEAR(*m.alfa, 1.5 * (1 - 0.64 / 1.04), 1e-12) << "KR-20";
    EXPECT_NEAR(*m.wskaznik_bledu, std::sqrt(11.0 / 26), 1e-12);
    EXPECT_NEAR(*m.blad_standardowy, std::sqrt(0.55), 1e-12);

    ASSERT_EQ(t.pytania.size(), 3u);
    const double suma = 2 * std::sqrt(0.45) + std::sqrt(0.4);
    const double wagi[] = {std::sqrt(0.45) / suma, std::sqrt(0.45) / suma, std::sqrt(0.4) / suma};
    const double odch[] = {std::sqrt(0.3), std::sqrt(0.3), std::sqrt(0.2)};
    const double zgad[] = {1.0 / 3, 1.0 / 2, 1.0 / 4};
    for (std::size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q + 1);
        const MiaryPytania& p = t.pytania[q].miary;
        ASSERT_TRUE(p.waga_efektywna);
        EXPECT_NEAR(*p.waga_efektywna, wagi[q], 1e-12);
        EXPECT_NEAR(p.waga_zamierzona, 1.0 / 3, 1e-12);
        ASSERT_TRUE(p.odchylenie);
        EXPECT_NEAR(*p.odchylenie, odch[q], 1e-12);
        EXPECT_NEAR(p.zgadywanie, zgad[q], 1e-12);
        EXPECT_FALSE(t.pytania[q].WagaDaleka());
    }
    ASSERT_TRUE(t.pytania[0].miary.skutecznosc);
    EXPECT_NEAR(*t.pytania[0].miary.skutecznosc, 0.375, 1e-12);
    ASSERT_TRUE(t.pytania[2].miary.skutecznosc);
    EXPECT_NEAR(*t.pytania[2].miary.skutecznosc, 1.0, 1e-12);
    // Every wrong pick was the second answer: the third of q1 and the
    // third and fourth of q3 did no work; q2's only wrong one did.
    EXPECT_EQ(t.pytania[0].miary.martwe, (std::vector<int>{2}));
    EXPECT_TRUE(t.pytania[1].miary.martwe.empty());
    EXPECT_EQ(t.pytania[2].miary.martwe, (std::vector<int>{2, 3}));
}

TEST(MiaryTestu, TheListingShowsTheFiguresOfTheHandClass) {
    const TestDoStatystyki test = NowyTest(
        {Wybor("q1", {1, 0, 0}), Wybor("q2", {1, 0}), Wybor("q3", {1, 0, 0, 0})});
    std::map<std::string, TestDoStatystyki> testy{{"T.MTW", test}};
    const Klasa k = Uczniowie(test, {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 2);
    const std::string out = StatystykaTekst(k.Licz(testy), false);
    EXPECT_NE(out.find("  Cały test (maks. 3 pkt, 3 pyt., podejść 5):\n"), std::string::npos)
        << out;
    // Each figure on a line of its own, its name first.
    const std::pair<const char*, const char*> figury[] = {
        {"średnia", "1,40 pkt (46,7 %)"},
        {"mediana", "1,00 pkt (33,3 %)"},
        {"odchylenie standardowe", "1,14 pkt (38,0 %)"},
        {"skośność", "0,40"},
        {"kurtoza", "-0,18"},
        {"alfa Cronbacha (KR-20)", "0,58"},
        {"wskaźnik błędu", "65,0%"},
        {"błąd standardowy pomiaru", "0,74 pkt"},
    };
    for (const auto& [nazwa, figura] : figury) {
        const std::size_t at = out.find(std::string("\n    ") + nazwa + "  ");
        ASSERT_NE(at, std::string::npos) << nazwa << "\n" << out;
        const std::size_t koniec = out.find('\n', at + 1);
        const std::string l = out.substr(at + 1, koniec - at - 1);
        const std::string glowa = std::string("    ") + nazwa, f = figura;
        ASSERT_GT(l.size(), glowa.size() + f.size()) << l;
        EXPECT_EQ(l.substr(l.size() - f.size()), f) << l;
        EXPECT_EQ(l.substr(glowa.size(), l.size() - glowa.size() - f.size())
                      .find_first_not_of(' '),
                  std::string::npos)
            << l;
    }
    for (const char* want : {
             "odch. 55%  zgadywanie 33%  waga zamierzona 33%, efektywna 34%  skuteczność 0,38",
             "dystraktory wybierane przez mniej niż 5 %: C 0%\n",
             "dystraktory wybierane przez mniej niż 5 %: C 0%, D 0%\n",
         })
        EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
    const std::string html = StatystykaHtml(k.Licz(testy));
    EXPECT_NE(html.find("<th>alfa Cronbacha (KR-20)</th><td>0,58</td>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>55%</td><td>33%</td><td>33%</td><td>34%</td><td>0,38</td>"),
              std::string::npos)
        << html;
}

// ---- a larger class against the figures computed here ---------------------

TEST(MiaryTestu, AMixedClassAgreesWithAnIndependentComputation) {
    // A one-point choice, a choice with a half-right answer, a written
    // answer of 3 with a partial 1, and a question nobody got right.
    const TestDoStatystyki test =
        NowyTest({Wybor("q1", {1, 0, 0, 0}), Wybor("q2", {2, 1, 0}),
                  Wpis("q3", {{"pełna", 3}, {"część", 1}}), Wybor("q4", {1, 0, 0})});
    Macierz m;
    uint32_t los = 12345;
    auto nastepna = [&] { return (los = los * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 37; ++i) {
        const int zdolnosc = static_cast<int>(nastepna() % 4);
        m.push_back({static_cast<int>(nastepna() % 4) < zdolnosc + 1 ? 1 : 0,
                     std::min(2, static_cast<int>(nastepna() % 3) + zdolnosc / 2),
                     zdolnosc >= 2 ? 3 : static_cast<int>(nastepna() % 2), 0});
    }
    const StatTestu t = Licz(test, m);
    const Oczekiwane o = Policz(m, {1, 2, 3, 1});
    const MiaryTestu& c = t.caly;
    EXPECT_FALSE(c.kr20) << "q2 and q3 give part of their points";
    EXPECT_NEAR(*c.srednia, o.srednia, 1e-9);
    EXPECT_NEAR(*c.mediana, o.mediana, 1e-9);
    EXPECT_NEAR(*c.odchylenie, o.odchylenie, 1e-9);
    EXPECT_NEAR(*c.skosnosc, o.skosnosc, 1e-9);
    EXPECT_NEAR(*c.kurtoza, o.kurtoza, 1e-9);
    EXPECT_NEAR(*c.alfa, o.alfa, 1e-9);
    EXPECT_NEAR(*c.blad_standardowy, std::sqrt(1 - o.alfa) * o.odchylenie, 1e-9);
    for (std::size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q + 1);
        const MiaryPytania& p = t.pytania[q].miary;
        ASSERT_TRUE(p.waga_efektywna);
        EXPECT_NEAR(*p.waga_efektywna, o.wagi[q], 1e-9);
        ASSERT_TRUE(p.skutecznosc);
        EXPECT_NEAR(*p.skutecznosc, o.skutecznosc[q], 1e-9);
        EXPECT_NEAR(*p.odchylenie, o.odchylenia[q], 1e-9);
    }
    EXPECT_NEAR(t.pytania[1].miary.zgadywanie, 0.5, 1e-12) << "(2 + 1 + 0) / 3 of 2";
    EXPECT_EQ(t.pytania[2].miary.zgadywanie, 0) << "no guess types an answer";
    EXPECT_NEAR(t.pytania[2].miary.waga_zamierzona, 3.0 / 7, 1e-12);
    // Nobody got q4 right: no spread, no weight in the score, far from the
    // seventh it was meant to have; no efficiency without spread.
    const StatPytania& q4 = t.pytania[3];
    EXPECT_TRUE(q4.ZaTrudne());
    ASSERT_TRUE(q4.miary.waga_efektywna);
    EXPECT_EQ(*q4.miary.waga_efektywna, 0);
    EXPECT_TRUE(q4.WagaDaleka());
    EXPECT_FALSE(q4.miary.skutecznosc);
    EXPECT_EQ(*q4.miary.odchylenie, 0);
    EXPECT_NE(StatystykaTekst({{t}}, false).find("waga daleka od zamierzonej"), std::string::npos);
}

// Every figure of a class, computed here from the matrix of points in the
// plainest way, with nothing of the code under test: the 27 % groups as the
// overlap of each run's place in the ordered totals with the first 27 % of
// the places (runs of equal totals sharing theirs), the correlation as
// Pearson's of the points with the rest, KR-20 from p*q where every
// question is right or wrong.
struct Niezalezne {
    std::optional<double> odchylenie, skosnosc, kurtoza, alfa, kr20;
    std::vector<double> latwosc;
    std::vector<std::optional<double>> moc, korelacja;
};

double Pearson(const std::vector<double>& a, const std::vector<double>& b) {
    return Kow(a, b) / std::sqrt(Kow(a, a) * Kow(b, b));
}

// Each run's weight in the upper (`gorna`) or lower group.
std::vector<double> Grupa(const std::vector<double>& t, bool gorna) {
    const std::size_t n = t.size();
    const double g = 0.27 * static_cast<double>(n);
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The places [przed, przed + rowne) that the runs of this total hold.
        std::size_t przed = 0, rowne = 0;
        for (double u : t) {
            if (u == t[i]) ++rowne;
            else if (gorna ? u > t[i] : u < t[i]) ++przed;
        }
        const double od = static_cast<double>(przed), dlugosc = static_cast<double>(rowne);
        w[i] = std::max(0.0, std::min(g, od + dlugosc) - od) / dlugosc;
    }
    return w;
}

Niezalezne PoliczWszystko(const Macierz& m, const std::vector<int>& max, bool zle_dobrze) {
    Niezalezne o;
    const std::vector<double> t = Sumy(m);
    const double n = static_cast<double>(t.size());
    const std::size_t k = max.size();
    const bool rozrzut = t.size() >= 2 && Kow(t, t) > 1e-12;
    if (t.size() >= 2) o.odchylenie = std::sqrt(Kow(t, t));
    if (rozrzut) {
        const Oczekiwane p = Policz(m, max);
        if (n >= 3) o.skosnosc = p.skosnosc;
        if (n >= 4) o.kurtoza = p.kurtoza;
        if (k >= 2) o.alfa = p.alfa;
        if (zle_dobrze && k >= 2) {
            // KR-20: population variance and p*q.
            double pq = 0;
            for (std::size_t q = 0; q < k; ++q) {
                const double pr = Srednia(Kolumna(m, q));
                pq += pr * (1 - pr);
            }
            o.kr20 = static_cast<double>(k) / static_cast<double>(k - 1) *
                     (1 - pq / (Kow(t, t) * (n - 1) / n));
        }
    }
    const std::vector<double> gorna = Grupa(t, true), dolna = Grupa(t, false);
    for (std::size_t q = 0; q < k; ++q) {
        const std::vector<double> x = Kolumna(m, q);
        o.latwosc.push_back(Srednia(x) / max[q]);
        double roznica = 0;
        for (std::size_t i = 0; i < x.size(); ++i) roznica += (gorna[i] - dolna[i]) * x[i];
        o.moc.push_back(t.size() >= 2 ? std::optional<double>(roznica / (0.27 * n) / max[q])
                                      : std::nullopt);
        std::vector<double> reszta(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) reszta[i] = t[i] - x[i];
        const bool oba = t.size() >= 2 && Kow(x, x) > 1e-12 && Kow(reszta, reszta) > 1e-12;
        o.korelacja.push_back(oba ? std::optional<double>(Pearson(x, reszta)) : std::nullopt);
    }
    return o;
}

void Porownaj(const char* co, const Miara& got, const std::optional<double>& want) {
    EXPECT_EQ(static_cast<bool>(got), want.has_value()) << co << ": " << MazoviaToUtf8(got.powod);
    if (got && want) {
        EXPECT_NEAR(*got, *want, 1e-9) << co;
    }
}

void Porownaj(const char* co, const std::optional<double>& got, const std::optional<double>& want) {
    EXPECT_EQ(got.has_value(), want.has_value()) << co;
    if (got && want) {
        EXPECT_NEAR(*got, *want, 1e-9) << co;
    }
}

// Points of `runs` runs on right-or-wrong questions of the given chances,
// by a seeded ability, so the questions agree in part.
Macierz Losowa(int runs, const std::vector<int>& trudnosc, uint32_t los) {
    auto nastepna = [&] { return (los = los * 1103515245u + 12345u) >> 16; };
    Macierz m;
    for (int i = 0; i < runs; ++i) {
        const int zdolnosc = static_cast<int>(nastepna() % 10);
        std::vector<int> run;
        for (int d : trudnosc)
            run.push_back(static_cast<int>(nastepna() % 10) + zdolnosc >= d + 5 ? 1 : 0);
        m.push_back(run);
    }
    return m;
}

TEST(MiaryTestu, EveryFigureOfATableOfClassesAgreesWithAnIndependentComputation) {
    const TestDoStatystyki trzy = NowyTest(
        {Wybor("q1", {1, 0, 0}), Wybor("q2", {1, 0}), Wybor("q3", {1, 0, 0, 0})});
    const TestDoStatystyki szesc =
        NowyTest({Wybor("a", {1, 0}), Wybor("b", {1, 0, 0}), Wybor("c", {1, 0, 0, 0}),
                  Wybor("d", {1, 0}), Wybor("e", {1, 0, 0}), Wpis("f", {{"tak", 1}})});
    const TestDoStatystyki czesciowe =
        NowyTest({Wybor("p1", {2, 1, 0}), Wpis("p2", {{"pełna", 3}, {"część", 1}}),
                  Wybor("p3", {1, 0})});
    struct Przypadek {
        const char* opis;
        const TestDoStatystyki* test;
        std::vector<int> max;
        bool zle_dobrze;
        Macierz m;
    } przypadki[] = {
        {"the hand class", &trzy, {1, 1, 1}, true,
         {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"two runs", &trzy, {1, 1, 1}, true, {{1, 1, 0}, {0, 1, 1}}},
        {"three runs", &trzy, {1, 1, 1}, true, {{1, 1, 0}, {0, 0, 0}, {1, 1, 1}}},
        {"ties across the 27 % edge", &trzy, {1, 1, 1}, true,
         {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
          {1, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {"a question nobody got right", &trzy, {1, 1, 1}, true,
         {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}}},
        {"a question everybody got right", &trzy, {1, 1, 1}, true,
         {{1, 1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}},
        {"points in part", &czesciowe, {2, 3, 1}, false,
         {{2, 3, 1}, {1, 3, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 0}, {0, 3, 1}, {2, 0, 0}}},
        {"a year of 200 runs", &szesc, {1, 1, 1, 1, 1, 1}, true,
         Losowa(200, {2, 4, 6, 3, 8, 5}, 99)},
        {"33 runs", &szesc, {1, 1, 1, 1, 1, 1}, true, Losowa(33, {0, 9, 4, 4, 7, 1}, 7)},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const StatTestu t = Licz(*c.test, c.m);
        const Niezalezne o = PoliczWszystko(c.m, c.max, c.zle_dobrze);
        const MiaryTestu& m = t.caly;
        ASSERT_EQ(m.podejscia, static_cast<int64_t>(c.m.size()));
        EXPECT_EQ(m.kr20, c.zle_dobrze);
        const std::vector<double> sumy = Sumy(c.m);
        EXPECT_NEAR(*m.srednia, Srednia(sumy), 1e-9);
        Porownaj("odchylenie", m.odchylenie, o.odchylenie);
        Porownaj("skośność", m.skosnosc, o.skosnosc);
        Porownaj("kurtoza", m.kurtoza, o.kurtoza);
        Porownaj("alfa", m.alfa, o.alfa);
        if (c.zle_dobrze) Porownaj("KR-20", m.alfa, o.kr20);
        // The error ratio and the standard error follow alpha.
        Porownaj("wskaźnik błędu", m.wskaznik_bledu,
                 o.alfa ? std::optional<double>(std::sqrt(1 - *o.alfa)) : std::nullopt);
        Porownaj("błąd standardowy", m.blad_standardowy,
                 o.alfa ? std::optional<double>(std::sqrt(1 - *o.alfa) * *o.odchylenie)
                        : std::nullopt);
        ASSERT_EQ(t.pytania.size(), c.max.size());
        // The weights and efficiencies where there is spread to have them.
        const Oczekiwane e = Policz(c.m, c.max);
        EXPECT_NEAR(*m.mediana, e.mediana, 1e-9);
        const int maks = std::accumulate(c.max.begin(), c.max.end(), 0);
        for (std::size_t q = 0; q < c.max.size(); ++q) {
            SCOPED_TRACE(q + 1);
            const StatPytania& p = t.pytania[q];
            EXPECT_NEAR(p.latwosc, o.latwosc[q], 1e-9);
            Porownaj("moc 27%", p.moc, o.moc[q]);
            Porownaj("korelacja", p.korelacja, o.korelacja[q]);
            EXPECT_NEAR(p.miary.waga_zamierzona, static_cast<double>(c.max[q]) / maks, 1e-12);
            EXPECT_NEAR(*p.miary.odchylenie, e.odchylenia[q], 1e-9);
            if (o.odchylenie && *o.odchylenie > 0) {
                ASSERT_TRUE(p.miary.waga_efektywna);
                EXPECT_NEAR(*p.miary.waga_efektywna, e.wagi[q], 1e-9);
            }
            if (o.korelacja[q]) {
                ASSERT_TRUE(p.miary.skutecznosc);
                EXPECT_NEAR(*p.miary.skutecznosc, e.skutecznosc[q], 1e-9);
            }
        }
    }
}

TEST(MiaryTestu, AQuestionAgainstTheTotalHasNoEffectiveWeightAndIsFlagged) {
    const TestDoStatystyki test =
        NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {1, 0}), Wybor("q3", {1, 0})});
    // The strong miss q3, the weak get it.
    const StatTestu t = Licz(test, {{1, 1, 0}, {1, 1, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    const MiaryPytania& q3 = t.pytania[2].miary;
    EXPECT_TRUE(q3.ujemna_kowariancja);
    EXPECT_FALSE(q3.waga_efektywna);
    EXPECT_TRUE(t.pytania[2].WagaDaleka());
    // The others share the whole weight.
    EXPECT_NEAR(*t.pytania[0].miary.waga_efektywna + *t.pytania[1].miary.waga_efektywna, 1.0,
                1e-12);
    EXPECT_NE(MiaryPytaniaLinia(t.pytania[2]).find(MZ("efektywna - (ujemna kowariancja")),
              std::string::npos);
}

// ---- where a figure cannot be had -----------------------------------------

TEST(MiaryTestu, FiguresThatCannotBeHadSayWhy) {
    const std::string dwa = MZ("brak: potrzeba co najmniej 2 podejść");
    const std::string trzy = MZ("brak: potrzeba co najmniej 3 podejść");
    const std::string cztery = MZ("brak: potrzeba co najmniej 4 podejść");
    const std::string rowne = MZ("brak: wszystkie podejścia mają ten sam wynik");
    const std::string jedno = MZ("brak: test ma jedno pytanie");
    const TestDoStatystyki dwa_pyt = NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {1, 0})});
    const TestDoStatystyki jedno_pyt = NowyTest({Wybor("q1", {1, 0})});
    struct Przypadek {
        const char* nazwa;
        const TestDoStatystyki* test;
        Macierz m;
        std::string odchylenie, skosnosc, kurtoza, alfa;  // "" where a figure is expected
    } przypadki[] = {
        {"one run", &dwa_pyt, {{1, 0}}, dwa, trzy, cztery, dwa},
        {"two runs", &dwa_pyt, {{1, 1}, {0, 0}}, "", trzy, cztery, ""},
        {"three runs", &dwa_pyt, {{1, 1}, {0, 0}, {1, 0}}, "", "", cztery, ""},
        {"equal scores", &dwa_pyt, {{1, 0}, {0, 1}, {1, 0}, {0, 1}}, "", rowne, rowne, rowne},
        {"one question", &jedno_pyt, {{1}, {0}, {1}, {1}, {0}}, "", "", "", jedno},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const StatTestu t = Licz(*p.test, p.m);
        const std::vector<std::string> linie = MiaryTestuLinie(t.caly);
        auto linia = [&](const std::string& nazwa) {
            for (const std::string& l : linie)
                if (l.find("  " + nazwa + " ") == 0) return l;
            ADD_FAILURE() << "no line " << nazwa;
            return std::string();
        };
        auto sprawdz = [&](const std::string& nazwa, const Miara& m, const std::string& powod) {
            const std::string l = linia(nazwa);
            if (powod.empty()) {
                EXPECT_TRUE(m) << nazwa << ": " << MazoviaToUtf8(m.powod);
                EXPECT_EQ(l.find(MZ("brak:")), std::string::npos) << MazoviaToUtf8(l);
            } else {
                EXPECT_FALSE(m) << nazwa;
                EXPECT_NE(l.find(powod), std::string::npos) << MazoviaToUtf8(l);
            }
        };
        EXPECT_TRUE(t.caly.srednia);
        EXPECT_TRUE(t.caly.mediana);
        sprawdz(MZ("odchylenie standardowe"), t.caly.odchylenie, p.odchylenie);
        sprawdz(MZ("skośność"), t.caly.skosnosc, p.skosnosc);
        sprawdz(MZ("kurtoza"), t.caly.kurtoza, p.kurtoza);
        sprawdz(t.caly.kr20 ? MZ("alfa Cronbacha (KR-20)") : MZ("alfa Cronbacha"), t.caly.alfa,
                p.alfa);
        // The error ratio and the standard error follow alpha.
        EXPECT_EQ(static_cast<bool>(t.caly.wskaznik_bledu), static_cast<bool>(t.caly.alfa));
        EXPECT_EQ(t.caly.blad_standardowy.powod, t.caly.alfa.powod);
    }
}

TEST(MiaryTestu, TwoRunsGiveTheirMeanMedianAndSpread) {
    const TestDoStatystyki test = NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {1, 0})});
    const StatTestu t = Licz(test, {{1, 1}, {1, 0}});
    EXPECT_NEAR(*t.caly.srednia, 1.5, 1e-12);
    EXPECT_NEAR(*t.caly.mediana, 1.5, 1e-12);
    EXPECT_NEAR(*t.caly.odchylenie, std::sqrt(0.5), 1e-12);
    // q1 does not vary: alpha = 2 (1 - (0 + .5) / .5) = 0, error ratio 1.
    EXPECT_NEAR(*t.caly.alfa, 0, 1e-12);
    EXPECT_NEAR(*t.caly.wskaznik_bledu, 1, 1e-12);
}

TEST(MiaryTestu, NoFinishedRunNoFigure) {
    const MiaryTestu m = LiczMiaryTestu({}, 10, {0.0, 0.0}, true);
    for (const Miara* f : {&m.srednia, &m.mediana, &m.odchylenie, &m.alfa, &m.blad_standardowy}) {
        EXPECT_FALSE(*f);
        EXPECT_EQ(f->powod, MZ("brak ukończonych podejść"));
    }
}

TEST(MiaryPytan, HighestCovarianceOfScoresPairedInOrder) {
    // Points 0 0 2 2 with rests 3 1 2 0 (shuffled): in order 0 0 2 2 with
    // 0 1 2 3: sum of products 10, less 4 * 1 * 1.5 = 4, over 3.
    SumyPytania s;
    const int x[] = {0, 0, 2, 2}, r[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) s.Dodaj(static_cast<uint32_t>(x[i]), static_cast<uint32_t>(r[i]));
    // C(x, r) = (0 + 0 + 4 + 0 - 6) / 3.
    EXPECT_NEAR(s.KowariancjaZReszta(), -2.0 / 3, 1e-12);
    ASSERT_TRUE(Skutecznosc(s));
    EXPECT_NEAR(*Skutecznosc(s), (-2.0 / 3) / (4.0 / 3), 1e-12);
}

TEST(MiaryPytan, DeadDistractorsAreTheWrongAnswersUnderFivePerCent) {
    // 40 answers: 5 % is 2. A right answer chosen by nobody is no
    // distractor; a half-right one is.
    const std::array<uint8_t, 4> pkt{2, 1, 0, 0};
    EXPECT_EQ(MartweDystraktory(4, pkt, 2, {37, 1, 2, 0}, 40), (std::vector<int>{1, 3}));
    EXPECT_EQ(MartweDystraktory(3, pkt, 2, {40, 0, 0, 0}, 40), (std::vector<int>{1, 2}));
    EXPECT_TRUE(MartweDystraktory(4, pkt, 2, {0, 0, 0, 0}, 0).empty());
}

TEST(MiaryTestu, QuestionsThatAgreeWhollyHaveNoErrorAndNoNaN) {
    // Every run right or wrong on all three: alpha 1 (up to rounding), no
    // error; the listing shows numbers.
    const TestDoStatystyki test =
        NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {1, 0}), Wybor("q3", {1, 0})});
    Macierz m;
    for (int i = 0; i < 30; ++i) m.push_back(std::vector<int>(3, i % 3 ? 1 : 0));
    const StatTestu t = Licz(test, m);
    EXPECT_NEAR(*t.caly.alfa, 1, 1e-12);
    EXPECT_NEAR(*t.caly.wskaznik_bledu, 0, 1e-6);
    EXPECT_NEAR(*t.caly.blad_standardowy, 0, 1e-6);
    for (const std::string& l : MiaryTestuLinie(t.caly))
        EXPECT_EQ(l.find("nan"), std::string::npos) << MazoviaToUtf8(l);
}

TEST(MiaryTestu, DecimalsWithAComma) {
    EXPECT_EQ(Dziesietnie(std::nan(""), 2), "-");
    EXPECT_EQ(Dziesietnie(1.0 / 0.0, 2), "-");
    EXPECT_EQ(Dziesietnie(-0.5, 2), "-0,50");
    EXPECT_EQ(Dziesietnie(-0.004, 2), "0,00");
    EXPECT_EQ(Dziesietnie(3.25, 1), "3,3");
    EXPECT_EQ(Dziesietnie(12.0, 0), "12");
    EXPECT_EQ(Dziesietnie(0.999, 2), "1,00");
}

}  // namespace
}  // namespace mtw
