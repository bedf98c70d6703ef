// The results at a glance beside the CSV export, over one results file of
// 100 000 records of four tests (found beside it, so every run is graded by
// its test's own scale) in eight classes. Each benchmark does what its
// command does: read the file, decipher it, then summarise and format.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "platform/base/dostime.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/podsumowanie.h"
#include "results/wyniki.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

// MTW_BENCH_RECORDS sets another size (bench/results_commands.sh measures
// several).
const int kRecords = [] {
    const char* n = std::getenv("MTW_BENCH_RECORDS");
    return n && *n ? std::atoi(n) : 100000;
}();
const char* const kTests[] = {"GEOGRAF.MTW", "HISTORIA.MTW", "MATMA.MTW", "FIZYKA.MTW"};

// A folder with the results file and the four tests, made once and removed
// when the benchmarks end; MTW_BENCH_DIR names a folder to make it in and
// keep instead (bench/results_commands.sh times the commands on it).
struct Folder {
    std::string path;
    bool keep = false;
    ~Folder() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(path, ec);
    }
};

const std::string& Lab() {
    static const char* keep = std::getenv("MTW_BENCH_DIR");
    static const Folder dir{
        [] {
            std::string d = (std::filesystem::temp_directory_path() / "mtw-bench-XXXXXX").string();
            if (keep && *keep) {
                d = keep;
                std::filesystem::create_directories(d);
            } else if (!mkdtemp(d.data())) {
                std::abort();
            }
            RegisterTestTypes();
            for (const char* name : kTests) {
                TTest t = NowyTest();
                t.PytNag->SetOceny({90, 80, 65, 50, 35});
                for (int q = 0; q < 20; ++q) {
                    Pytanie p;
                    p.Pytanie = "pytanie";
                    p.Odpowiedzi[0] = {"odp", 2};
                    t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
                }
                ZapiszTest(d + "/" + name, t);
            }
            std::string bytes;
            bytes.reserve(kRecords * kRUczenSize);
            for (int i = 0; i < kRecords; ++i) {
                RUczen r;
                r.Imie = MZ("Małgorzata");
                r.Nazwisko = MZ("Szczęśniak-") + std::to_string(i);
                r.Klasa = std::to_string(1 + i % 4) + static_cast<char>('a' + i / 4 % 2);
                r.NrDziennik = static_cast<uint8_t>(i % 30 + 1);
                r.DataSystemowa =
                    PackTime({2024, static_cast<uint16_t>(1 + i / 28 % 12),
                              static_cast<uint16_t>(1 + i % 28), static_cast<uint16_t>(8 + i % 8),
                              static_cast<uint16_t>(i % 60), 0});
                r.NazwaPliku = kTests[i / 250 % 4];  // a class's runs of one test follow each other
                // One run in ten was cut short.
                r.AllPkt = i % 10 == 3 ? static_cast<uint16_t>(2 * (i % 20)) : 40;
                r.Pkt = static_cast<uint16_t>(std::min(i * 7 % 41, int{r.AllPkt}));
                bytes += SzyfrujRekord(r, CurrentSettings().results_key);
            }
            std::ofstream(d + "/PRS310_T.WYN", std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return d;
        }(),
        keep && *keep};
    return dir.path;
}

// Every sound record of the lab's results file, read as mtw results reads
// it: in pieces, deciphered one by one.
template <typename Dobry>
void Read(Dobry dobry) {
    CzytnikWynikow czytnik;
    if (!czytnik.Otworz(Lab() + "/PRS310_T.WYN")) std::abort();
    const uint32_t key = CurrentSettings().results_key;
    RUczen r;
    for (Wpis w; (w = czytnik.Nastepny(&r, key)) != Wpis::kKoniec;)
        if (w == Wpis::kDobry) dobry(r);
}

Podsumowanie Summary() {
    Sumator s(TestyWKatalogach({Lab()}));
    Read([&](const RUczen& r) { s.Dodaj(r); });
    return s.Zamknij();
}

void BM_Csv(benchmark::State& state) {
    for (auto _ : state) {
        std::string out = NaglowekCsv();
        std::string row(WierszeCsv::kNajdluzszy, '\0');
        const WierszeCsv rows(CsvForma::kBezpieczna);
        Read([&](const RUczen& r) {
            out.append(row.data(), rows.Dopisz(row.data(), r, Ukonczenie::kNieWiadomo));
        });
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

void BM_Summary(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PodsumowanieTekst(Summary(), false));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);

void BM_Html(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PodsumowanieHtml(Summary(), "PRS310_T.WYN"));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mtw
