// A record's reservation at the end of the results file (a run's start) and
// a rewrite of its record (after each answer) on the local disk and on two
// real network shares on the loopback: an OpenSSH sftp server mounted with
// sshfs and a Samba server mounted with smbnetfs (run as root, with FUSE:
// the shares' rows are skipped, saying why, elsewhere). Argument 0 is the
// local disk, 1 the sftp share, 2 the Samba share. The results file holds
// 1000 records at the start.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "../tests/support/net_share.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"

namespace mtw {
namespace {

constexpr int kRecords = 1000;

// The servers, started once for the whole run and stopped at its end.
struct Servers {
    std::string root;
    std::unique_ptr<testing::SftpShare> sftp;
    std::unique_ptr<testing::SmbShare> smb;
    Servers() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mtw-bench-net-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        root = tmpl;
        std::filesystem::create_directories(root + "/sftp");
        std::filesystem::create_directories(root + "/smb");
        sftp = std::make_unique<testing::SftpShare>(root + "/sftp", 1);
        smb = std::make_unique<testing::SmbShare>(root + "/smb", 1);
    }
    ~Servers() {
        sftp.reset();
        smb.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Servers& TheServers() {
    static Servers s;
    return s;
}

// The folder where kind `k` keeps its results, made afresh, or "" with the
// benchmark skipped, saying why.
std::string Folder(benchmark::State& state, int k) {
    std::string base;
    if (k == 0) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mtw-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            state.SkipWithError("mkdtemp");
            return "";
        }
        return tmpl;
    }
    Servers& s = TheServers();
    const testing::Share& share =
        k == 1 ? static_cast<const testing::Share&>(*s.sftp) : *s.smb;
    if (!share.Why().empty()) {
        state.SkipWithError(share.Why().c_str());
        return "";
    }
    base = k == 1 ? s.sftp->Mount(0) : s.smb->Lab(0);
    static int n = 0;
    const std::string dir = base + "/wyniki" + std::to_string(++n);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string Prepare(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::string dir = Folder(state, k);
    if (dir.empty()) return "";
    std::string bytes;
    for (int i = 0; i < kRecords; ++i) {
        RUczen r;
        r.Imie = MZ("Małgorzata");
        r.Nazwisko = MZ("Szczęśniak-") + std::to_string(i);
        r.NazwaPliku = "HISTORIA.MTW";
        bytes += SzyfrujRekord(r, CurrentSettings().results_key);
    }
    std::ofstream(dir + "/PRS310_T.WYN", std::ios::binary) << bytes;
    SetEnvironmentSetting("MTW_RESULTS_DIR", dir.c_str());
    Bl = false;
    Ucz = RUczen{};
    Ucz.Imie = "Ala";
    state.SetLabel(k == 0 ? "local disk" : k == 1 ? "sftp (sshfs)" : "Samba (smbnetfs)");
    return dir;
}

void Finish(benchmark::State& state, const std::string& dir) {
    if (Bl) state.SkipWithError("the record was not written");
    SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// A run's start: its record's place taken at the true end of the file under
// the folder's lock, and the record written there.
void BM_Rezerwacja(benchmark::State& state) {
    const std::string dir = Prepare(state);
    if (dir.empty()) return;
    for (auto _ : state) {
        Uczen_Start("GEOGRAF.MTW");
        if (Bl) break;
    }
    Finish(state, dir);
}
BENCHMARK(BM_Rezerwacja)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A rewrite of the run's record after an answer: open, the check that the
// place is still the run's own, the write, the flush.
void BM_Aktualizacja(benchmark::State& state) {
    const std::string dir = Prepare(state);
    if (dir.empty()) return;
    Uczen_Start("GEOGRAF.MTW");
    uint16_t pkt = 0;
    for (auto _ : state) {
        Uczen_Zapis_Pkt(++pkt, 1000);
        if (Bl) break;
    }
    Finish(state, dir);
}
BENCHMARK(BM_Aktualizacja)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace mtw
