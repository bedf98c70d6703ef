// Damaged results files in every form of mtw results and in WYNIKI: a damaged
// record is counted and marked, never shown as data; a file in which nothing
// is a record (a CSV given by mistake) is refused.

#include <gtest/gtest.h>
#include <fstream>

#include "results/linia.h"
#include "results/wyniki.h"
#include "results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

class Damaged : public testing::FileTest {
  protected:
    testing::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), MTW_TOOL);
        return testing::RunProgram(args, {.dir = Dir()});
    }
    // Two sound records around two damaged ones: one of zeros (a place
    // reserved on a full disk) and one overwritten by text.
    void Lab() {
        std::string bytes = PlikWynikow({Rekord("Anna", "Nowak", "3a", "A.MTW", 5, 10)});
        bytes += std::string(95, '\0');
        std::string text = "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt\r\nJan,Kos,3b,2,";
        text.resize(95, 'x');
        bytes += text;
        bytes += PlikWynikow({Rekord("Ewa", "Mak", "3a", "A.MTW", 7, 10)});
        WriteFile(Path("PRS310_T.WYN"), bytes);
    }
};

TEST_F(Damaged, EveryFormCountsThemAndShowsNoneOfTheirBytes) {
    Lab();
    const char* kRaport = "mtw results: PRS310_T.WYN: uszkodzonych wpisów: 2; pominięte\n";
    testing::ProgramResult r = Run({"results"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, kRaport);
    EXPECT_NE(r.out.find("\n(wpis 2: uszkodzony, pominięty)\n(wpis 3: uszkodzony, pominięty)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Anna "), std::string::npos);
    EXPECT_NE(r.out.find("Ewa "), std::string::npos);
    EXPECT_EQ(r.out.find("1980-00-00"), std::string::npos) << r.out;

    r = Run({"results", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, kRaport);
    // The header and the two records: no ghost row of zeros.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
    EXPECT_EQ(r.out.find(",0,1980-00-00 00:00:00,"), std::string::npos) << r.out;

    r = Run({"results", "--summary"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, kRaport);
    EXPECT_NE(r.out.find("Wpisów w pliku wyników: 2\nUszkodzonych wpisów (pominięte): 2\n"),
              std::string::npos)
        << r.out;

    r = Run({"results", "--html", "w.html"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(ReadFile(Path("w.html")).find("<p>Uszkodzonych wpisów (pominięte): 2.</p>"),
              std::string::npos);
}

TEST_F(Damaged, AFileWithNoRecordInItIsRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a CSV",
         "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt\r\n"
         "Anna,Nowak,3a,1,2024-03-14 09:30:00,A.MTW,5,10\r\n"
         "Jan,Kos,3b,2,2024-03-14 09:31:00,A.MTW,7,10\r\n"},
        {"zeros", std::string(95 * 3, '\0')},
        {"a piece of a record",
         PlikWynikow({Rekord("Anna", "Nowak", "3a", "A.MTW", 5, 10)}).substr(0, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path("zly.wyn"), c.bytes);
        for (std::vector<std::string> args : {std::vector<std::string>{"results", "zly.wyn"},
                                              {"results", "--csv", "zly.wyn"},
                                              {"results", "--summary", "zly.wyn"},
                                              {"results", "--html", "z.html", "zly.wyn"}}) {
            const testing::ProgramResult r = Run(args);
            EXPECT_EQ(r.exit_code, 1) << args[1];
            EXPECT_EQ(r.out, "") << args[1];
            EXPECT_NE(r.err.find("mtw results: zly.wyn: to nie jest plik wyników (żaden z "),
                      std::string::npos)
                << r.err;
        }
        EXPECT_FALSE(std::ifstream(Path("z.html")).good());
    }
    // An empty file is no mistake: no results yet.
    WriteFile(Path("pusty.wyn"), "");
    const testing::ProgramResult r = Run({"results", "--csv", "pusty.wyn"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n");
}

TEST_F(Damaged, WynikiKeepsItsColumnsAndMarksTheRecord) {
    Lab();
    const testing::ProgramResult r = testing::RunProgram({MTW_WYNIKI}, {.dir = Dir()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < r.out.size()) {
        const std::size_t nl = r.out.find('\n', at);
        lines.push_back(r.out.substr(at, nl - at));
        at = nl + 1;
    }
    ASSERT_GE(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[2], LiniaUszkodzona());
    EXPECT_EQ(lines[3], LiniaUszkodzona());
    EXPECT_EQ(lines[2].size(), lines[1].size());  // the same 67 columns as a record's line
    EXPECT_EQ(lines[2].substr(0, 16), "** uszkodzony   ");
    EXPECT_EQ(r.out.find("Jan,Kos"), std::string::npos);
}

// ---- a school year's file ---------------------------------------------------

// Runs `args` with its output thrown away and gives the most memory it held
// (kB), or -1. A child's peak counts the memory of the process it was forked
// from, so a small Python process starts it rather than this one, and the
// peak is that process's or the command's, whichever is larger. The address
// sanitizer's quarantine of freed memory is turned off: it is no memory the
// program keeps.
long SzczytPamieci(const std::vector<std::string>& args) {
    static const char* kSpawn = R"PY(
import os, sys
null = os.open(os.devnull, os.O_WRONLY)
env = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=0:thread_local_quarantine_size_kb=0")
pid = os.posix_spawn(sys.argv[1], sys.argv[1:], env,
                     file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
_, status, ru = os.wait4(pid, 0)
print(ru.ru_maxrss if os.waitstatus_to_exitcode(status) == 0 else -1)
)PY";
    std::vector<std::string> argv = {"/usr/bin/python3", "-c", kSpawn};
    argv.insert(argv.end(), args.begin(), args.end());
    const testing::ProgramResult r = testing::RunProgram(argv);
    if (r.exit_code != 0) return -1;
    return std::stol(r.out);
}

TEST_F(Damaged, AMillionRecordsFitInBoundedMemoryInEveryForm) {
    const std::string path = Path("PRS310_T.WYN");
    testing::GenerujWyniki(path, 1000000);
    testing::ZapiszTestZeSkala(Path("A.MTW"), {95, 90, 75, 60, 50}, {2, 3, 5});
    const long kMaks = 64 * 1024;  // kB
    for (std::vector<std::string> args : {std::vector<std::string>{"results", path},
                                          {"results", "--csv", path},
                                          {"results", "--summary", path},
                                          {"results", "--html", Path("w.html"), path}}) {
        args.insert(args.begin(), MTW_TOOL);
        const long kb = SzczytPamieci(args);
        EXPECT_GT(kb, 0) << args[1];
        EXPECT_LE(kb, kMaks) << args[1] << ": " << kb << " kB";
    }
}

}  // namespace
}  // namespace mtw
