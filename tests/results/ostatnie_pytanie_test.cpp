// The live view's column of the last question answered: the journal read on
// from where it stopped, a record still being written left for the next
// reading, a journal replaced by a shorter one read afresh, and the column
// shown only where there is a journal.

#include "results/ostatnie_pytanie.h"

#include <gtest/gtest.h>

#include "records/dziennik.h"
#include "results/podglad.h"
#include "results_support.h"
#include "support/file_test.h"

namespace mtw {
namespace {

constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};
const WallTime kDzis{2024, 3, 14, 4, 10, 0, 0, 0};

class LastQuestion : public testing::FileTest {
  protected:
    std::string Odp(uint32_t run, uint16_t nr) const {
        RDziennik d;
        d.PozWyniku = static_cast<int32_t>(run * kRUczenSize);
        d.DataStartu = PackTime(kStart) + run;
        d.NazwaPliku = "T.MTW";
        d.NrPytania = nr;
        d.Rodzaj = kOdpWpis;
        d.Odpowiedz = "x";
        return ZapisDziennika(d, CurrentSettings().answers_key);
    }
    std::optional<uint16_t> Last(const OstatniePytania& o, uint32_t run) const {
        return o.Ostatnie(run * kRUczenSize, PackTime(kStart) + run);
    }
    std::string Journal() const { return Path(kNazwaDziennika); }
    uint32_t Key() const { return CurrentSettings().answers_key; }
};

TEST_F(LastQuestion, TheJournalIsReadOnAsItGrows) {
    OstatniePytania o;
    o.Doczytaj(Journal(), Key());  // none yet
    EXPECT_FALSE(Last(o, 0));
    std::string j = Odp(0, 3) + Odp(1, 1);
    WriteFile(Journal(), j);
    o.Doczytaj(Journal(), Key());
    EXPECT_EQ(Last(o, 0), 3);
    EXPECT_EQ(Last(o, 1), 1);
    // Half of the next record: nothing of it yet, then all of it.
    const std::string next = Odp(0, 2);
    WriteFile(Journal(), j + next.substr(0, 10));
    o.Doczytaj(Journal(), Key());
    EXPECT_EQ(Last(o, 0), 3);
    j += next;
    WriteFile(Journal(), j);
    o.Doczytaj(Journal(), Key());
    EXPECT_EQ(Last(o, 0), 2);
    // The same run number with another start is another run.
    EXPECT_FALSE(o.Ostatnie(0, PackTime(kStart) + 7));
    // Archived: a new, shorter journal.
    WriteFile(Journal(), Odp(1, 4));
    o.Doczytaj(Journal(), Key());
    EXPECT_FALSE(Last(o, 0));
    EXPECT_EQ(Last(o, 1), 4);
}

TEST_F(LastQuestion, TheLiveViewShowsTheColumnOnlyWithAJournal) {
    testing::ZapiszTestZeSkala(Path("T.MTW"), {95, 90, 75, 60, 50}, {2, 3, 5});
    RUczen a = testing::Rekord("Anna", "A", "3a", "T.MTW", 2, 5, kStart);
    RUczen b = testing::Rekord("Jan", "B", "3a", "T.MTW", 0, 0, kStart);
    b.DataSystemowa += 1;
    PodgladPracowni v(CurrentSettings().results_key, TestyWKatalogach({Dir()}));
    v.Aktualizuj(testing::PlikWynikow({a, b}), 0);
    auto screen = [&] {
        std::string out;
        for (const std::string& l : v.Ekran("PRS310_T.WYN", 40, kDzis, 0, false)) out += l + "\n";
        return out;
    };
    EXPECT_EQ(screen().find("Pyt."), std::string::npos);
    WriteFile(Journal(), Odp(0, 1) + Odp(0, 3));
    OstatniePytania o;
    o.Doczytaj(Journal(), Key());
    v.UstawDziennik(&o);
    const std::string s = screen();
    // How many questions each answered, of how many (not known here: the
    // journal names a version that is nowhere).
    EXPECT_NE(s.find("Pkt  Pyt.      Postęp"), std::string::npos) << s;
    EXPECT_NE(s.find("2 z 5  2 z ?     ["), std::string::npos) << s;
    EXPECT_NE(s.find("0 z 0  -         ["), std::string::npos) << s;
}

}  // namespace
}  // namespace mtw
