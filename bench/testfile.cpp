// Loading and saving the largest test the format holds (16380 questions, every
// text 255 characters), each beside a raw read or write of the same bytes in
// the same run. The saves are measured with and without their flushes to the
// disk (file and folder), and beside raw writes with the same flushes, so
// that the cost of the safe replace over the flushes it must make shows.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/file.h"
#include "platform/base/replace.h"
#include "platform/stream/collection.h"
#include "platform/stream/replace_stream.h"

namespace mtw {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct BigTest {
    std::string dir, path;
    std::vector<char> bytes;

    BigTest() {
        RegisterTestTypes();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mtw-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        path = dir + "/DUZY.MTW";
        TTest t = NowyTest();
        for (int i = 0; i < MaxCollectionSize; ++i) {
            Pytanie rec;
            rec.Pytanie = std::string(255, static_cast<char>('a' + i % 26));
            for (int a = 0; a < 4; ++a) {
                rec.Odpowiedzi[a].Odpowiedz =
                    std::string(255, static_cast<char>('A' + (i + a) % 26));
                rec.Odpowiedzi[a].Pkt = static_cast<uint8_t>(a);
            }
            std::unique_ptr<TPyt_Dane> q;
            if (i % 2) {
                q = std::make_unique<TPyt_Wpis>();
            } else {
                q = std::make_unique<TPyt_wyb>();
            }
            q->Zapisz(rec);
            q->Skalkuluj();
            t.TestKol->Insert(std::move(q));
        }
        if (ZapiszTest(path, t) != BladTestu::kBrak) std::abort();
        File f;
        uint64_t size = 0;
        if (f.Open(path, OpenMode::kRead) || f.Size(&size)) std::abort();
        bytes.resize(size);
        std::size_t got = 0;
        if (f.Read(bytes.data(), bytes.size(), &got) || got != bytes.size()) std::abort();
    }
    ~BigTest() { std::filesystem::remove_all(dir); }
};

BigTest& Big() {
    static BigTest b;
    return b;
}

void LoadTest(benchmark::State& state, bool keep_heap) {
    BigTest& b = Big();
    // How much freed memory the allocator keeps moves with what ran before;
    // both variants fix it, so the figures do not depend on the order.
    mallopt(M_TRIM_THRESHOLD, keep_heap ? 512 * 1024 * 1024 : 128 * 1024);
    for (auto _ : state) {
        Result<TTest> r = OdczytajTest(b.path);
        if (!r || r->TestKol->Count() != MaxCollectionSize) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        r = TTest{};  // freeing the questions is not loading them
        if (!keep_heap) malloc_trim(0);
        state.ResumeTiming();
    }
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

// Every load starts from a heap that gave its memory back to the system, as
// a program's first load does: the heap grows again in 4 KiB pages, and those
// page faults are a large part of the time.
void BM_LoadTestColdHeap(benchmark::State& state) {
    LoadTest(state, false);
}

// The heap kept between loads: the reader's own work without the faults.
void BM_LoadTestWarmHeap(benchmark::State& state) {
    LoadTest(state, true);
}

// Reads the file into `buf` in chunks of the buffered stream's size.
void ReadAll(const std::string& path, std::vector<char>& buf) {
    File f;
    if (f.Open(path, OpenMode::kRead)) std::abort();
    std::size_t at = 0, got = 0;
    do {
        if (f.Read(buf.data() + at, std::min(kChunk, buf.size() - at), &got)) std::abort();
        at += got;
    } while (got > 0 && at < buf.size());
    benchmark::DoNotOptimize(buf.data());
}

void BM_RawRead(benchmark::State& state) {
    BigTest& b = Big();
    std::vector<char> buf(b.bytes.size());
    for (auto _ : state) ReadAll(b.path, buf);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

// The same read into memory fresh from the system each time, as a loaded
// test's questions are.
void BM_RawReadFresh(benchmark::State& state) {
    BigTest& b = Big();
    for (auto _ : state) {
        std::vector<char> buf(b.bytes.size());
        ReadAll(b.path, buf);
        state.PauseTiming();
        buf = std::vector<char>();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

// A save as the programs make it: the safe replace, flushed.
void SaveTest(benchmark::State& state, bool sync, bool backup) {
    BigTest& b = Big();
    Result<TTest> r = OdczytajTest(b.path);
    const std::string out = b.dir + "/ZAPIS.MTW";
    ReplaceOptions options;
    options.sync = sync;
    if (backup) options.backup = b.dir + "/ZAPIS.BAK";
    for (auto _ : state) {
        const Result<void> w = ReplaceFileByStream(
            out, [&](TStream& s) { ZapiszTest(s, *r); }, options, 512);
        if (!w.ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

void BM_SaveTest(benchmark::State& state) {
    SaveTest(state, true, false);
}

void BM_SaveTestWithoutFlushes(benchmark::State& state) {
    SaveTest(state, false, false);
}

// The teacher's save: the previous file copied to the backup first.
void BM_SaveTestWithBackup(benchmark::State& state) {
    SaveTest(state, true, true);
}

// The same steps as a save: a new file beside the target, the bytes in
// chunks, then the file put in the target's place; with `sync`, the file
// and the folder flushed as a save must.
void RawWrite(const std::vector<char>& bytes, const std::string& tmp, const std::string& out,
              bool sync) {
    {
        File f;
        if (f.Open(tmp, OpenMode::kCreate)) std::abort();
        for (std::size_t at = 0; at < bytes.size(); at += kChunk)
            if (f.Write(bytes.data() + at, std::min(kChunk, bytes.size() - at))) std::abort();
        if (sync && f.Sync()) std::abort();
    }
    if (RenameFile(tmp, out)) std::abort();
    if (sync && SyncDirectory(DirName(out))) std::abort();
}

void BM_RawWrite(benchmark::State& state) {
    BigTest& b = Big();
    for (auto _ : state)
        RawWrite(b.bytes, b.dir + "/.SUROWY.MTW.zapis", b.dir + "/SUROWY.MTW", false);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

void BM_RawWriteFlushed(benchmark::State& state) {
    BigTest& b = Big();
    for (auto _ : state)
        RawWrite(b.bytes, b.dir + "/.SUROWY.MTW.zapis", b.dir + "/SUROWY.MTW", true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

// Two flushed raw writes, the least a save with a backup must do.
void BM_RawWriteFlushedTwice(benchmark::State& state) {
    BigTest& b = Big();
    for (auto _ : state) {
        RawWrite(b.bytes, b.dir + "/.SUROWY.BAK.zapis", b.dir + "/SUROWY.BAK", true);
        RawWrite(b.bytes, b.dir + "/.SUROWY.MTW.zapis", b.dir + "/SUROWY.MTW", true);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes.size()));
}

// The raw reads run first, while their buffers still come as one large
// mapping: after the loads the allocator serves them from the heap.
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTestColdHeap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTestWarmHeap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTestWithoutFlushes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFlushed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFlushedTwice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTestWithBackup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mtw
