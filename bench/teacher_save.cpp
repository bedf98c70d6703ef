// The teacher program's save of the largest test (16380 questions, every
// text 255 characters): the file made in memory and put in place through a
// flushed temporary, beside a raw write, flush and rename of the same bytes
// in the same run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "platform/base/file.h"
#include "platform/stream/bufstream.h"
#include "platform/stream/memstream.h"
#include "teacher/zapis_testu.h"

namespace mtw {
namespace {

using namespace ::mtw::nauczyciel;

struct Duzy {
    std::string dir;
    TTest test = NowyTest();
    std::vector<uint8_t> bajty;

    Duzy() {
        RegisterTestTypes();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mtw-save-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        for (int i = 0; i < MaxCollectionSize; ++i) {
            Pytanie p;
            p.Pytanie = std::string(255, static_cast<char>('a' + i % 26));
            for (int a = 0; a < 4; ++a)
                p.Odpowiedzi[a] = {std::string(255, static_cast<char>('A' + (i + a) % 26)), 1};
            test.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
        }
        TMemoryStream m;
        if (!ZapiszTest(m, test)) std::abort();
        bajty = m.Data();
    }
    ~Duzy() { std::filesystem::remove_all(dir); }
};

Duzy& D() {
    static Duzy d;
    return d;
}

// What the save command writes: the three objects of the test.
PiszTest Pisz(Duzy& d) {
    return [&d](TStream& s) {
        s.Put(d.test.TstNag.get());
        s.Put(d.test.PytNag.get());
        s.Put(d.test.TestKol.get());
    };
}

// The least a safe save must do: the bytes into a new file, flushed to the
// disk, renamed over the target.
void BM_RawWriteFlushRename(benchmark::State& state) {
    Duzy& d = D();
    const std::string tmp = d.dir + "/.SUROWY.MTW.zapis";
    const std::string out = d.dir + "/SUROWY.MTW";
    for (auto _ : state) {
        File f;
        if (f.Open(tmp, OpenMode::kCreate) || f.Write(d.bajty.data(), d.bajty.size()) || f.Sync() ||
            f.Close() || RenameFile(tmp, out))
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

// The same with the folder flushed after the rename, as a save that must
// survive a power cut does.
void BM_RawWriteFlushRenameSyncDir(benchmark::State& state) {
    Duzy& d = D();
    const std::string tmp = d.dir + "/.SUROWY2.MTW.zapis";
    const std::string out = d.dir + "/SUROWY2.MTW";
    for (auto _ : state) {
        File f;
        if (f.Open(tmp, OpenMode::kCreate) || f.Write(d.bajty.data(), d.bajty.size()) || f.Sync() ||
            f.Close() || RenameFile(tmp, out) || SyncDirectory(d.dir))
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

// The save command's work: the test stored through the save routine.
void BM_ZapiszTest(benchmark::State& state) {
    Duzy& d = D();
    const std::string out = d.dir + "/ZAPIS.MTW";
    for (auto _ : state) {
        const WynikZapisu w = ZapiszPlikTestu(out, "", Pisz(d));
        if (!w.ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

// The same over an existing file, whose old contents go to the .BAK first.
void BM_ZapiszTestZKopia(benchmark::State& state) {
    Duzy& d = D();
    const std::string out = d.dir + "/KOPIA.MTW";
    for (auto _ : state) {
        const WynikZapisu w = ZapiszPlikTestu(out, NazwaKopii(out), Pisz(d));
        if (!w.ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

// The baseline of a save with a backup: `cp` of the test to another file and
// a flush of the copy, the same bytes the old save copied into the .BAK.
void BM_CpFsync(benchmark::State& state) {
    Duzy& d = D();
    const std::string from = d.dir + "/ZRODLO.MTW";
    const std::string to = d.dir + "/CP.MTW";
    {
        File f;
        if (f.Open(from, OpenMode::kCreate) || f.Write(d.bajty.data(), d.bajty.size()) || f.Close())
            std::abort();
    }
    std::vector<char> buf(256 * 1024);
    for (auto _ : state) {
        File in, out;
        if (in.Open(from, OpenMode::kRead) || out.Open(to, OpenMode::kCreate)) std::abort();
        for (;;) {
            std::size_t got = 0;
            if (in.Read(buf.data(), buf.size(), &got)) std::abort();
            if (got == 0) break;
            if (out.Write(buf.data(), got)) std::abort();
        }
        if (out.Sync() || out.Close()) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

// The stream's own work in a save, without the disk: the test through a
// buffered stream of the save's block size into /dev/null, beside the same
// bytes written there in blocks of that size (which costs next to nothing,
// so the difference is the encoding).
constexpr std::size_t kBlokZapisu = 256 * 1024;

void BM_StrumienDoNull(benchmark::State& state) {
    Duzy& d = D();
    for (auto _ : state) {
        File f;
        if (f.Open("/dev/null", OpenMode::kWrite)) std::abort();
        TBufStream s(std::move(f), kBlokZapisu);
        Pisz(d)(s);
        s.Flush();
        if (s.Status != stOk) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

void BM_BajtyDoNull(benchmark::State& state) {
    Duzy& d = D();
    for (auto _ : state) {
        File f;
        if (f.Open("/dev/null", OpenMode::kWrite)) std::abort();
        for (std::size_t at = 0; at < d.bajty.size(); at += kBlokZapisu)
            if (f.Write(d.bajty.data() + at, std::min(kBlokZapisu, d.bajty.size() - at)))
                std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bajty.size()));
}

BENCHMARK(BM_BajtyDoNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrumienDoNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpFsync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFlushRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFlushRenameSyncDir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapiszTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapiszTestZKopia)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mtw
