// Signs of tampering that the answers journal tells of the results file: a
// file cut short, a record changed, a record appended by hand, a record
// removed; and nothing told of a lab's honest files.

#include "results/slady.h"

#include <gtest/gtest.h>

#include <functional>

#include "records/dziennik.h"
#include "results_support.h"
#include "support/file_test.h"

namespace mtw {
namespace {

constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};

// Each test starts from three runs in runs_ and their answers in journal_, alters one side, and
// lets Szukaj write both files and compare them. Run and Odp must agree on a run's place and
// start, or the honest files would already look altered.
class Slady : public testing::FileTest {
  protected:
    // Three honest runs: run i answered two questions of 2 points each,
    // scoring i+1 of 4.
    void SetUp() override {
        FileTest::SetUp();
        for (uint32_t i = 0; i < 3; ++i) {
            runs_.push_back(Run(i, static_cast<uint16_t>(i + 1), 4));
            // The points are split so that neither answer exceeds 2: run 0 gets 1+0, run 1 gets
            // 2+0 and run 2 gets 2+1, which matches the 1, 2 and 3 in their records.
            journal_ += Odp(i, 1, static_cast<uint8_t>(i + 1 > 2 ? 2 : i + 1));
            journal_ += Odp(i, 2, static_cast<uint8_t>(i + 1 > 2 ? i - 1 : 0));
        }
    }
    RUczen Run(uint32_t i, uint16_t pkt, uint16_t max) const {
        RUczen r = testing::Rekord("Uczeń" + std::to_string(i), "Nowak", "3a", "T.MTW", pkt, max,
                                   kStart);
        // Every run gets its own start, the same one Odp computes, so a record put in another's
        // place can be told apart by it.
        r.DataSystemowa += i;
        return r;
    }
    std::string Odp(uint32_t run, uint16_t nr, uint8_t pkt) const {
        RDziennik d;
        // The place is a byte offset into the results file, so run 2 points at 2 * kRUczenSize.
        d.PozWyniku = static_cast<int32_t>(run * kRUczenSize);
        d.DataStartu = PackTime(kStart) + run;
        d.NazwaPliku = "T.MTW";
        d.NrPytania = nr;
        d.Pkt = pkt;
        d.MaxPkt = 2;
        d.Rodzaj = kOdpWpis;
        d.Odpowiedz = "x";
        return ZapisDziennika(d, CurrentSettings().answers_key);
    }
    SladyManipulacji Szukaj() {
        // A non-empty results_ replaces the file otherwise built from runs_.
        WriteFile(Path(kNazwaWynikow), results_.empty() ? testing::PlikWynikow(runs_) : results_);
        WriteFile(Path(kNazwaDziennika), journal_);
        const Result<SladyManipulacji> s = SzukajSladow(
            Path(kNazwaWynikow), CurrentSettings().results_key, CurrentSettings().answers_key);
        EXPECT_TRUE(s.ok());
        return s.ok() ? *s : SladyManipulacji{};
    }
    std::vector<RUczen> runs_;
    std::string journal_, results_;
};

TEST_F(Slady, HonestFilesTellNothing) {
    // A run that has answered nothing yet has nothing in the journal.
    runs_.push_back(Run(3, 0, 0));
    const SladyManipulacji s = Szukaj();
    EXPECT_TRUE(s.dziennik);
    EXPECT_FALSE(s.Sa());
    EXPECT_TRUE(OpisSladow(s).empty());
}

TEST_F(Slady, EachKindOfTamperingIsTold) {
    struct Case {
        const char* what;
        std::function<void()> tamper;
        std::size_t SladyManipulacji::*count;  // nullptr: the file cut short
        const char* told;
    };
    // The lambdas capture this and run only when called, so each one alters runs_ as it stands at
    // that moment.
    const Case cases[] = {
        {"points raised in a record", [this] { runs_[0].Pkt = 4; },
         &SladyManipulacji::niezgodne, "niezgodnych z dziennikiem"},
        {"a record appended by hand",
         [this] { runs_.push_back(Run(3, 4, 4)); }, &SladyManipulacji::bez_dziennika,
         "bez żadnej odpowiedzi w dzienniku"},
        {"a record replaced by another run's",
         [this] { runs_[1] = Run(7, 2, 4); }, &SladyManipulacji::bez_zapisu,
         "bez swojego zapisu"},
        {"the file cut short",
         [this] { results_ = testing::PlikWynikow({runs_[0], runs_[1]}); }, nullptr,
         "krótszy, niż mówi dziennik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RUczen> runs = runs_;
        c.tamper();
        const SladyManipulacji s = Szukaj();
        // The honest state is put back before any check, so the next case starts clean even if
        // this one fails; journal_ is not touched by any case.
        runs_ = runs;
        results_.clear();
        EXPECT_TRUE(s.Sa());
        if (c.count) {
            EXPECT_EQ(s.*c.count, 1u);
        } else {
            EXPECT_TRUE(s.Krotszy());
            EXPECT_EQ(s.rozmiar, 2 * kRUczenSize);
            // The last journalled run starts at 2 * kRUczenSize and takes one record, so the
            // journal expects three records where the file holds two.
            EXPECT_EQ(s.koniec_dziennika, 3 * kRUczenSize);
        }
        std::string all;
        for (const std::string& l : OpisSladow(s)) all += l + "\n";
        EXPECT_NE(all.find(c.told), std::string::npos) << all;
    }
}

TEST_F(Slady, WithoutAJournalNothingCanBeTold) {
    // Szukaj would write a journal too, so only the results file is written here.
    WriteFile(Path(kNazwaWynikow), testing::PlikWynikow(runs_));
    const Result<SladyManipulacji> s = SzukajSladow(
        Path(kNazwaWynikow), CurrentSettings().results_key, CurrentSettings().answers_key);
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(s->dziennik);
    EXPECT_FALSE(s->Sa());
}

}  // namespace
}  // namespace mtw
