// The results lister and the companion tool's results export over a file of
// 100 000 records, beside deciphering the same records in a tight loop: the
// cipher sets the floor, the rest is reading, formatting and output.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "lister/lista.h"
#include "model/szyfr.h"
#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/wyniki.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

constexpr int kRecords = 100000;

// Takes the output and drops it, as a terminal would take it away.
class Discard : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

const std::string& ResultsFile() {
    static const std::string bytes = [] {
        std::string out;
        out.reserve(kRecords * kRUczenSize);
        for (int i = 0; i < kRecords; ++i) {
            RUczen r;
            r.Imie = MZ("Małgorzata");
            r.Nazwisko = MZ("Szczęśniak-") + std::to_string(i);
            r.Klasa = "3c";
            r.NrDziennik = static_cast<uint8_t>(i % 30 + 1);
            r.DataSystemowa = PackTime(
                {2024, static_cast<uint16_t>(1 + i / 28 % 12), static_cast<uint16_t>(1 + i % 28),
                 static_cast<uint16_t>(8 + i % 8), static_cast<uint16_t>(i % 60), 0});
            r.NazwaPliku = "HISTORIA.MTW";
            r.Pkt = static_cast<uint16_t>(i % 40);
            r.AllPkt = 40;
            out += SzyfrujRekord(r, CurrentSettings().results_key);
        }
        return out;
    }();
    return bytes;
}

void BM_DecipherTightLoop(benchmark::State& state) {
    const std::string& file = ResultsFile();
    const Lcrc key = ToLcrc(CurrentSettings().results_key);
    uint8_t buf[kRUczenSize];
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            std::memcpy(buf, file.data() + i * kRUczenSize, kRUczenSize);
            OdszyfrR(key, buf, kRUczenSize);
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DecipherTightLoop)->Unit(benchmark::kMillisecond);

// A new temporary folder holding the results file of 100 000 records, or ""
// (the benchmark then skipped).
std::string FolderWithResults(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "mtw-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp");
        return "";
    }
    std::ofstream f(dir + "/PRS310_T.WYN", std::ios::binary);
    f.write(ResultsFile().data(), static_cast<std::streamsize>(ResultsFile().size()));
    return dir;
}

// The whole lister program: finding the file, reading it, deciphering,
// formatting 100 000 lines in pages, with every wait ended by the input.
void BM_Wyniki(benchmark::State& state) {
    const std::string dir = FolderWithResults(state);
    if (dir.empty()) return;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    Discard sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        std::istringstream in("");
        Wyniki(in, out, false);
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Wyniki)->Unit(benchmark::kMillisecond);

// Every sound record of the file, deciphered one by one.
template <typename Dobry>
void EveryRecord(Dobry dobry) {
    const std::string& file = ResultsFile();
    const uint32_t key = CurrentSettings().results_key;
    RUczen r;
    for (std::size_t at = 0; at + kRUczenSize <= file.size(); at += kRUczenSize)
        if (OdczytajWpis(std::string_view(file).substr(at, kRUczenSize), key, &r) == Wpis::kDobry)
            dobry(r);
}

// The table as mtw results makes it: every record measured, then written.
void BM_ResultsTable(benchmark::State& state) {
    for (auto _ : state) {
        TabelaWynikow t;
        EveryRecord([&](const RUczen& r) { t.Zmierz(r); });
        std::string out;
        t.Naglowek(out);
        EveryRecord([&](const RUczen& r) { t.Wiersz(out, r, Ukonczenie::kNieWiadomo); });
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ResultsTable)->Unit(benchmark::kMillisecond);

void BM_ResultsCsv(benchmark::State& state) {
    for (auto _ : state) {
        std::string out = NaglowekCsv();
        std::string row(WierszeCsv::kNajdluzszy, '\0');
        const WierszeCsv rows(CsvForma::kBezpieczna);
        EveryRecord([&](const RUczen& r) {
            out.append(row.data(), rows.Dopisz(row.data(), r, Ukonczenie::kNieWiadomo));
        });
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ResultsCsv)->Unit(benchmark::kMillisecond);

// One rewrite of a running test's record (after each question) in a file of
// 100 000 records: open, the check that the place is still the run's own,
// the write, the flush.
void BM_ResultsUpdate(benchmark::State& state) {
    const std::string dir = FolderWithResults(state);
    if (dir.empty()) return;
    SetEnvironmentSetting("MTW_RESULTS_DIR", dir.c_str());
    Bl = false;
    Ucz = RUczen{};
    Ucz.Imie = "Ala";
    Uczen_Start("GEOGRAF.MTW");
    uint16_t pkt = 0;
    for (auto _ : state) Uczen_Zapis_Pkt(++pkt, 1000);
    if (Bl) state.SkipWithError("update failed");
    SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ResultsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mtw
