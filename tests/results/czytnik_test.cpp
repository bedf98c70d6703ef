// The results file read record by record: what it holds, and why it cannot
// be read, told by what the reader returns and never in a box.

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "results/wyniki.h"
#include "results_support.h"
#include "support/file_test.h"
#include "support/no_boxes.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

class ResultsReader : public testing::FileTest {
  protected:
    // `n` records of the same student, numbered by their points.
    static std::string Plik(int n) {
        std::vector<RUczen> r;
        for (int i = 0; i < n; ++i)
            r.push_back(Rekord("Anna", "Nowak", "3a", "A.MTW", static_cast<uint16_t>(i), 600));
        return PlikWynikow(r);
    }
    // The points of the records read until the end or a failure.
    static std::vector<int> Punkty(CzytnikWynikow& c) {
        std::vector<int> out;
        RUczen r;
        for (Wpis w; (w = c.Nastepny(&r, CurrentSettings().results_key)) != Wpis::kKoniec;)
            out.push_back(w == Wpis::kDobry ? r.Pkt : -1);
        return out;
    }
    testing::NoMessageBoxes no_boxes_;
};

TEST_F(ResultsReader, ReadsEveryWholeRecordAndCountsTheRest) {
    WriteFile(Path("PRS310_T.WYN"), Plik(3) + "xy");
    CzytnikWynikow c;
    ASSERT_TRUE(c.Otworz(Path("PRS310_T.WYN")));
    EXPECT_EQ(c.Ile(), 3u);
    EXPECT_EQ(c.Reszta(), 2u);
    EXPECT_EQ(Punkty(c), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(c.Stan());
}

TEST_F(ResultsReader, AFileThatCannotBeOpenedSaysWhyAndGivesNoRecord) {
    struct Case {
        const char* label;
        bool make;  // the file exists, but opening it fails
        int err;
        const char* cause;  // UTF-8
    };
    for (const Case& k : {Case{"missing", false, ENOENT, "nie ma takiego pliku"},
                          Case{"refused", true, EACCES, "brak uprawnień"}}) {
        if (k.make) WriteFile(Path("PRS310_T.WYN"), Plik(2));
        ScopedFileFault fault(k.make ? CannotOpen("PRS310_T.WYN") : FileFaultHook{});
        const std::string path = Path(k.make ? "PRS310_T.WYN" : "BRAK.WYN");
        CzytnikWynikow c;
        const Result<void> r = c.Otworz(path);
        ASSERT_FALSE(r) << k.label;
        EXPECT_EQ(r.error().err, k.err) << k.label;
        EXPECT_EQ(r.error().path, path) << k.label;
        EXPECT_FALSE(r.error().while_reading) << k.label;
        EXPECT_EQ(MazoviaToUtf8(r.error().detail),
                  "Nie można odczytać pliku z wynikami " + path + ": " + k.cause)
            << k.label;
        EXPECT_EQ(BladPlikuWynikow(r.error()), MazoviaToUtf8(r.error().detail)) << k.label;
        EXPECT_TRUE(Punkty(c).empty()) << k.label;
        ASSERT_FALSE(c.Stan()) << k.label;
        EXPECT_EQ(c.Stan().error().err, k.err) << k.label;
    }
}

TEST_F(ResultsReader, AReadErrorPartWayEndsTheRecordsAndStaysInItsState) {
    WriteFile(Path("PRS310_T.WYN"), Plik(600));
    // The first piece of 512 records is read whole; the second fails.
    ScopedFileFault fault(ReadErrorAt("PRS310_T.WYN", 512 * kRUczenSize));
    CzytnikWynikow c;
    ASSERT_TRUE(c.Otworz(Path("PRS310_T.WYN")));
    const std::vector<int> read = Punkty(c);
    ASSERT_EQ(read.size(), 512u);
    EXPECT_EQ(read.back(), 511);
    ASSERT_FALSE(c.Stan());
    EXPECT_EQ(c.Stan().error().err, EIO);
    EXPECT_TRUE(c.Stan().error().while_reading);
    EXPECT_EQ(c.Stan().error().path, Path("PRS310_T.WYN"));
    EXPECT_EQ(BladPlikuWynikow(c.Stan().error()), "Nie można odczytać pliku z wynikami " +
                                                      Path("PRS310_T.WYN") +
                                                      ": błąd wejścia/wyjścia urządzenia");
    // Nothing more comes after the failure, though the file goes on.
    RUczen r;
    EXPECT_EQ(c.Nastepny(&r, CurrentSettings().results_key), Wpis::kKoniec);
}

}  // namespace
}  // namespace mtw
