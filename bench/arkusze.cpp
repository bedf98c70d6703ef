// The answer sheets of an exam day: a results file whose runs all fall on
// one day, with its answers journal, labs of 30 students answering at the
// same time (so the journal interleaves their answers). BM_Arkusze makes the
// text of every sheet of the last day (what `mtw results --answers` and
// `--html` do); BM_OdczytObu, its floor, reads and deciphers both files and
// nothing more. MTW_BENCH_RECORDS sets the number of runs (default 100 000),
// MTW_BENCH_ANSWERS the answers of each (default 5), MTW_BENCH_DAYS the days
// they are spread over, in equal parts from 1 January 2025 (default 1, the
// exam day); with MTW_BENCH_DIR the lab is made there and kept
// (bench/answers.sh and bench/journal_forms.sh time the commands on it).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/dostime.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/arkusz.h"
#include "results/statystyka.h"
#include "results/wyniki.h"

namespace mtw {
namespace {

int Env(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : otherwise;
}

const int kRuns = Env("MTW_BENCH_RECORDS", 100000);
const int kOdpowiedzi = Env("MTW_BENCH_ANSWERS", 5);
const int kDni = std::max(1, Env("MTW_BENCH_DAYS", 1));
constexpr int kPracownia = 30;  // students answering at the same time

struct Folder {
    std::string path;
    bool keep = false;
    ~Folder() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(path, ec);
    }
};

void Zrob(const std::string& d) {
    RegisterTestTypes();
    TTest t = NowyTest();
    for (int q = 0; q < kOdpowiedzi; ++q) {
        Pytanie p;
        p.Pytanie = "pytanie " + std::to_string(q + 1);
        p.Odpowiedzi[0] = {"dobra", 2};
        p.Odpowiedzi[1] = {"zla", 0};
        auto w = std::make_unique<TPyt_wyb>();
        w->Zapisz(p);
        w->Skalkuluj();
        t.TestKol->Insert(std::move(w));
    }
    ZapiszTest(d + "/T.MTW", t);
    const uint16_t suma = t.TstNag->Nag.CrcCheck.Hi;
    std::ofstream wyniki(d + "/PRS310_T.WYN", std::ios::binary);
    std::ofstream dziennik(d + "/PRS310_T.ODP", std::ios::binary);
    const uint32_t kKey = CurrentSettings().results_key, kAnswers = CurrentSettings().answers_key;
    auto start = [](int i) {
        // One exam day (16 June 2025), or the day of its part of the runs
        // from 1 January; 8:00 to 16:00, runs a second apart (in two-second
        // steps).
        const int s = i % (8 * 3600);
        std::chrono::year_month_day dzien{std::chrono::June / 16 / 2025};
        if (kDni > 1)
            dzien = std::chrono::sys_days{std::chrono::January / 1 / 2025} +
                    std::chrono::days{static_cast<int64_t>(i) * kDni / kRuns};
        return PackTime({static_cast<uint16_t>(static_cast<int>(dzien.year())),
                         static_cast<uint16_t>(static_cast<unsigned>(dzien.month())),
                         static_cast<uint16_t>(static_cast<unsigned>(dzien.day())),
                         static_cast<uint16_t>(8 + s / 3600), static_cast<uint16_t>(s / 60 % 60),
                         static_cast<uint16_t>(s % 60)});
    };
    const char* const kImiona[] = {"Ala", "Jan", "Ola", "Piotr", "Zofia", "Marek", "Ewa"};
    for (int lab = 0; lab < kRuns; lab += kPracownia) {
        const int n = std::min(kPracownia, kRuns - lab);
        for (int i = lab; i < lab + n; ++i) {
            RUczen r;
            r.Imie = kImiona[i % 7];
            r.Nazwisko = "Kowalski" + std::to_string(i);
            r.Klasa = std::to_string(1 + i / kPracownia % 4) + "a";
            r.NrDziennik = static_cast<uint8_t>(i % kPracownia + 1);
            r.DataSystemowa = start(i);
            r.NazwaPliku = "T.MTW";
            r.AllPkt = static_cast<uint16_t>(2 * kOdpowiedzi);
            r.Pkt = static_cast<uint16_t>(i % (2 * kOdpowiedzi + 1));
            const std::string rec = SzyfrujRekord(r, kKey);
            wyniki.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
        for (int q = 0; q < kOdpowiedzi; ++q)
            for (int i = lab; i < lab + n; ++i) {
                RDziennik a;
                a.PozWyniku = static_cast<int32_t>(i * kRUczenSize);
                a.DataStartu = start(i);
                a.NazwaPliku = "T.MTW";
                a.SumaNaglowka = suma;
                a.NrPytania = static_cast<uint16_t>(q + 1);
                a.NrOdp = static_cast<uint8_t>(1 + (i + q) % 2);
                a.Pkt = a.NrOdp == 1 ? 2 : 0;
                a.MaxPkt = 2;
                a.Rodzaj = kOdpWybor;
                a.Odpowiedz = a.NrOdp == 1 ? "A" : "B";
                a.Sekundy = static_cast<uint16_t>(5 + q);
                const std::string rec = ZapisDziennika(a, kAnswers);
                dziennik.write(rec.data(), static_cast<std::streamsize>(rec.size()));
            }
    }
}

const std::string& Lab() {
    static const char* keep = std::getenv("MTW_BENCH_DIR");
    static const Folder dir{[] {
                                std::string d = (std::filesystem::temp_directory_path() /
                                                 "mtw-bench-XXXXXX")
                                                    .string();
                                if (keep && *keep) {
                                    d = keep;
                                    std::filesystem::create_directories(d);
                                } else if (!mkdtemp(d.data())) {
                                    std::abort();
                                }
                                Zrob(d);
                                return d;
                            }(),
                            keep && *keep};
    return dir.path;
}

struct Odczyt {
    CzytnikWynikow w;
    CzytnikDziennika j;
    Odczyt() {
        if (!w.Otworz(Lab() + "/PRS310_T.WYN") || !j.Otworz(Lab() + "/PRS310_T.ODP")) std::abort();
    }
};

void MaxRss(benchmark::State& state) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["maxrss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024;
}

void BM_OdczytObu(benchmark::State& state) {
    for (auto _ : state) {
        Odczyt o;
        RUczen r;
        RDziennik d;
        std::size_t n = 0;
        while (o.w.Nastepny(&r, CurrentSettings().results_key) != Wpis::kKoniec) ++n;
        while (o.j.Nastepny(&d, CurrentSettings().answers_key)) n += d.Pkt;
        benchmark::DoNotOptimize(n);
    }
    MaxRss(state);
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_OdczytObu)->Unit(benchmark::kMillisecond);

void BM_Arkusze(benchmark::State& state) {
    const TestyStatystyki testy = TestyStatystykiWKatalogach({Lab()});
    const SzukajTestu skale = TestyWKatalogach({Lab()});
    for (auto _ : state) {
        std::optional<Odczyt> o;
        ZrodloArkuszy z{[&] {
                            o.emplace();
                            return ZrodloWynikow([&](RUczen* r) {
                                return o->w.Nastepny(r, CurrentSettings().results_key);
                            });
                        },
                        {[&](RDziennik* d) { return o->j.Nastepny(d, CurrentSettings().answers_key); },
                         [&] { return o->j.OdPoczatku().ok(); }}};
        ZbieraczArkuszy zb("", z);
        if (zb.Przejrzyj() != static_cast<std::size_t>(kRuns)) std::abort();
        std::size_t bajty = 0;
        zb.Oddaj([&](const ArkuszOdpowiedzi& a) { bajty += ArkuszTekst(a, testy, skale, false).size(); });
        benchmark::DoNotOptimize(bajty);
    }
    MaxRss(state);
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_Arkusze)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mtw
