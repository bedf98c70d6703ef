// The results file and its answers journal on a real network share (an sftp
// server mounted with sshfs, a Samba server mounted with smbnetfs), written
// through one mount as a workstation writes them and read through another:
// every form of mtw results and the lister WYNIKI tell the teacher the same
// as they do of the same files on the local disk, and leave nothing on the
// share. Skipped, saying why, where FUSE or a server is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "records/dziennik.h"
#include "results/results_support.h"
#include "support/file_test.h"
#include "support/net_share.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

class WynikiNaUdziale : public testing::FileTest,
                        public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        const std::string root = Path("serwer");
        std::filesystem::create_directories(root);
        if (std::string(GetParam()) == "sftp") {
            share_ = std::make_unique<testing::SftpShare>(root, 2);
        } else {
            smb_ = new testing::SmbShare(root, 2);
            share_.reset(smb_);
        }
        if (!share_->Why().empty()) GTEST_SKIP() << share_->Why();
        RegisterTestTypes();
        // The same lab's files on the local disk and, written through the
        // first workstation's mount, on the share.
        for (const std::string& dir : {Path("lokalny"), Ws(0)}) {
            std::filesystem::create_directories(dir + "/testy");
            testing::ZapiszTestZeSkala(dir + "/testy/A.MTW", {95, 80, 70, 60, 50}, {5, 5});
            WriteFile(dir + "/PRS310_T.WYN", PlikWynikow(Runs()));
            WriteFile(dir + "/" + kNazwaDziennika, Journal(dir + "/testy/A.MTW"));
        }
    }
    void TearDown() override { share_.reset(); }

    std::string Ws(std::size_t i) const { return smb_ ? smb_->Lab(i) : share_->Mount(i); }

    static std::vector<RUczen> Runs() {
        std::vector<RUczen> r;
        const char* imiona[] = {"Ala", "Jan", "Ola", "Ewa", "Piotr", "Zosia"};
        for (uint16_t i = 0; i < 6; ++i) {
            r.push_back(Rekord(imiona[i], "Kot", i % 2 ? "3a" : "3b", "A.MTW",
                               static_cast<uint16_t>(i * 2), 10));
            r.back().DataSystemowa += i;
        }
        return r;
    }
    static std::string Journal(const std::string& test) {
        const uint16_t suma =
            OdczytajTest(test, SprawdzanieHasla::kPomin)->TstNag->Nag.CrcCheck.Hi;
        const std::vector<RUczen> r = Runs();
        std::string j;
        for (std::size_t run = 0; run < r.size(); ++run)
            for (uint16_t nr = 1; nr <= 2; ++nr) {
                RDziennik d;
                d.PozWyniku = static_cast<int32_t>(run * kRUczenSize);
                d.DataStartu = r[run].DataSystemowa;
                d.NazwaPliku = "A.MTW";
                d.SumaNaglowka = suma;
                d.NrPytania = nr;
                d.Pkt = static_cast<uint8_t>((run + nr) % 2 ? 5 : 0);
                d.MaxPkt = 5;
                d.Rodzaj = kOdpWpis;
                d.Sekundy = static_cast<uint16_t>(10 * nr);
                d.Odpowiedz = (run + nr) % 2 ? "odp" : "Krakow";
                j += ZapisDziennika(d, CurrentSettings().answers_key);
            }
        return j;
    }
    static testing::ProgramResult Run(const std::string& program, std::vector<std::string> args,
                                      const std::string& dir) {
        args.insert(args.begin(), program);
        return testing::RunProgram(args, {.dir = dir, .env = {"MTW_RESULTS_DIR=", "MTW_TESTS_DIR="}});
    }

    std::unique_ptr<testing::Share> share_;
    testing::SmbShare* smb_ = nullptr;
};

TEST_P(WynikiNaUdziale, EveryFormOfTheResultsReadsTheShareAsTheLocalDisk) {
    const std::vector<std::vector<std::string>> forms = {
        {"results"},
        {"results", "--csv"},
        {"results", "--csv", "--raw"},
        {"results", "--summary"},
        {"results", "--summary", "--ascii"},
        {"results", "--items", "--tests", "testy"},
        {"results", "--trend", "--tests", "testy"},
        {"results", "--student", "Kot", "--tests", "testy"},
        {"results", "--answers", "2", "--tests", "testy"},
        {"results", "--answers", "Zosia Kot", "--tests", "testy"},
        {"results", "--html", "strona.html", "--tests", "testy"},
    };
    for (const std::vector<std::string>& form : forms) {
        std::string name;
        for (const std::string& a : form) name += a + " ";
        SCOPED_TRACE(name);
        const testing::ProgramResult local = Run(MTW_TOOL, form, Path("lokalny"));
        ASSERT_EQ(local.exit_code, 0) << local.err;
        const testing::ProgramResult shared = Run(MTW_TOOL, form, Ws(1));
        EXPECT_EQ(shared.exit_code, 0) << shared.err;
        EXPECT_EQ(shared.out, local.out);
        EXPECT_EQ(shared.err, local.err);
        if (form.size() > 1 && form[1] == "--html") {
            const std::string page = ReadFile(Path("lokalny/strona.html"));
            EXPECT_GT(page.size(), 1000u);
            EXPECT_EQ(ReadFile(Ws(0) + "/strona.html"), page);
            std::filesystem::remove(Ws(1) + "/strona.html");
        }
    }
    // The lister's pages, not on a terminal: plain text.
    const testing::ProgramResult local = Run(MTW_WYNIKI, {}, Path("lokalny"));
    const testing::ProgramResult shared = Run(MTW_WYNIKI, {}, Ws(1));
    EXPECT_EQ(local.exit_code, 0) << local.err;
    EXPECT_NE(local.out.find("Zosia"), std::string::npos) << local.out;
    EXPECT_EQ(shared.exit_code, local.exit_code);
    EXPECT_EQ(shared.out, local.out);
    // Reading left nothing behind.
    EXPECT_EQ(testing::Names(share_->Served()),
              (std::set<std::string>{"PRS310_T.WYN", kNazwaDziennika, "testy"}));
}

INSTANTIATE_TEST_SUITE_P(Serwery, WynikiNaUdziale, ::testing::Values("sftp", "smb"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace mtw
