// mtw results --items over answers journals of 10^5, 10^6 and 10^7
// records (a test of 20 questions, half choice and half written, one run per
// 20 records, with the results file beside it): the time per record must
// stay flat as the journal grows, and the peak resident memory (maxrss_MiB)
// must not grow with the journal's size: only the runs still open are kept.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/statystyka.h"
#include "results/wyniki.h"

namespace mtw {
namespace {

constexpr int kPytan = 20;

// Removes its directory when destroyed. The error_code overload keeps a failed removal from
// throwing out of the destructor.
struct Folder {
    std::string path;
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Builds the files once per record count and keeps the path in a static map, since the library may
// call a benchmark function several times while it settles the iteration count. The folders go
// when the map is destroyed at exit.
std::string Lab(int64_t rekordy) {
    static std::map<int64_t, Folder> made;
    auto it = made.find(rekordy);
    if (it != made.end()) return it->second.path;
    std::string d = (std::filesystem::temp_directory_path() / "mtw-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside d itself, so d holds the real name from here on.
    if (!mkdtemp(d.data())) std::abort();
    RegisterTestTypes();
    TTest t = NowyTest();
    for (int q = 0; q < kPytan; ++q) {
        Pytanie p;
        p.Pytanie = "pytanie " + std::to_string(q + 1);
        p.Odpowiedzi[0] = {"dobra", 2};
        p.Odpowiedzi[1] = {"zla", 0};
        p.Odpowiedzi[2] = {"pol", 1};
        if (q % 2) {
            t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
        } else {
            auto w = std::make_unique<TPyt_wyb>();
            w->Zapisz(p);
            w->Skalkuluj();
            t.TestKol->Insert(std::move(w));
        }
    }
    ZapiszTest(d + "/T.MTW", t);
    const uint16_t suma = t.TstNag->Nag.CrcCheck.Hi;
    std::ofstream wyniki(d + "/PRS310_T.WYN", std::ios::binary);
    std::ofstream dziennik(d + "/PRS310_T.ODP", std::ios::binary);
    const int64_t runs = rekordy / kPytan;
    for (int64_t i = 0; i < runs; ++i) {
        RUczen r;
        r.Imie = "Ala";
        r.Nazwisko = "Kot" + std::to_string(i);
        // Each run gets its own start time, repeated in DataStartu of its journal records.
        r.DataSystemowa = 0x24AD7044 + static_cast<uint32_t>(i);
        r.NazwaPliku = "T.MTW";
        r.AllPkt = 2 * kPytan;
        for (int q = 0; q < kPytan; ++q) {
            RDziennik a;
            // Byte offset of the run's record in the results file: run 3 lies at 3 * kRUczenSize.
            // This holds because one record per run is written, in order, from the start of the
            // file.
            a.PozWyniku = static_cast<int32_t>(i * kRUczenSize);
            a.DataStartu = r.DataSystemowa;
            a.NazwaPliku = "T.MTW";
            a.SumaNaglowka = suma;
            a.NrPytania = static_cast<uint16_t>(q + 1);
            // Index into the three answers of the test, with points to match: 0 gives 2, 1 gives
            // 0, 2 gives 1. For i = 1, q = 2 it is 13 % 3 = 1, so no points, NrOdp 2 and the text
            // "B". As 3q drops out modulo 3, a run keeps one value throughout.
            const int wybor = static_cast<int>((i * 7 + q * 3) % 3);
            a.Pkt = static_cast<uint8_t>(wybor == 0 ? 2 : wybor == 2 ? 1 : 0);
            a.MaxPkt = 2;
            a.Rodzaj = q % 2 ? kOdpWpis : kOdpWybor;
            a.NrOdp = q % 2 ? 0 : static_cast<uint8_t>(wybor + 1);
            // Wrong written answers take at most 50 different texts, however long the journal.
            a.Odpowiedz = q % 2 ? (a.Pkt ? "dobra" : "zle " + std::to_string(i % 50))
                                : std::string(1, static_cast<char>('A' + wybor));
            a.Sekundy = static_cast<uint16_t>(5 + q);
            r.Pkt = static_cast<uint16_t>(r.Pkt + a.Pkt);
            const std::string rec = ZapisDziennika(a, CurrentSettings().answers_key);
            dziennik.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
        // Written after the inner loop, which adds up r.Pkt; run 0 reaches 20 * 2 = 40, equal to
        // AllPkt.
        const std::string rec = SzyfrujRekord(r, CurrentSettings().results_key);
        wyniki.write(rec.data(), static_cast<std::streamsize>(rec.size()));
    }
    // The path is set on the entry inside the map. A temporary Folder holding it would delete the
    // directory on its destruction.
    made[rekordy].path = d;
    // Both streams close on return, so their buffered tails are on file before the caller opens
    // them.
    return d;
}

void BM_Items(benchmark::State& state) {
    const int64_t rekordy = state.range(0);
    const std::string d = Lab(rekordy);
    std::size_t n = 0;
    for (auto _ : state) {
        // As mtw reads them: the results opened again for each reading,
        // the journal read from its start.
        std::optional<CzytnikWynikow> w;
        CzytnikDziennika j;
        if (!j.Otworz(d + "/PRS310_T.ODP")) std::abort();
        ZrodloPliku plik{[&] {
                             if (!w.emplace().Otworz(d + "/PRS310_T.WYN")) std::abort();
                             return ZrodloWynikow([&](RUczen* r) {
                                 return w->Nastepny(r, CurrentSettings().results_key);
                             });
                         },
                         {[&](RDziennik* r) { return j.Nastepny(r, CurrentSettings().answers_key); },
                          [&] { return j.OdPoczatku().ok(); }}};
        const StatystykaPytan s =
            LiczStatystyke(std::vector<ZrodloPliku>{plik}, TestyStatystykiWKatalogach({d}));
        if (j.Uszkodzenia().miejsca != 0 || s.testy.size() != 1) std::abort();
        n = static_cast<std::size_t>(s.testy[0].ukonczone);
        // Every counted run answered every question.
        for (const StatPytania& p : s.testy[0].pytania)
            if (static_cast<std::size_t>(p.odpowiedzi) != n) std::abort();
        benchmark::DoNotOptimize(StatystykaTekst(s, false));
    }
    // The start times step through every second value, so the runs whose
    // time cannot be (seconds or minutes beyond 59) are damaged records.
    if (n == 0 || n > static_cast<std::size_t>(rekordy / kPytan)) std::abort();
    state.counters["runs"] = static_cast<double>(n);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["maxrss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024;
    state.SetItemsProcessed(state.iterations() * rekordy);
}
BENCHMARK(BM_Items)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mtw
