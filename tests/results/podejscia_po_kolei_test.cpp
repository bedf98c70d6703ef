// The journal read alongside the results: for every run, asked in the order
// of the file, the same as the journal read whole into a map says (the
// number of answers, the version of the first, the last question), whatever
// the interleaving of the runs' answers; runs kept only within the reach.

#include "results/podejscia_po_kolei.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/base/dostime.h"
#include "platform/base/settings.h"
#include "records/ruczen.h"
#include "support/file_test.h"

namespace mtw {
namespace {

constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};

struct Odp {
    int32_t pos;  // byte position of the run's record
    uint32_t start;
    uint16_t suma;
    uint16_t nr;
};

class RunsInOrder : public testing::FileTest {
  protected:
    static uint32_t Start(std::size_t run) { return PackTime(kStart) + static_cast<uint32_t>(run); }
    static Odp Run(std::size_t run, uint16_t nr, uint16_t suma = 0x1234) {
        return {static_cast<int32_t>(run * kRUczenSize), Start(run), suma, nr};
    }
    std::string Journal(const std::vector<Odp>& odp, const std::string& wtracone = {}) const {
        std::string j;
        for (std::size_t k = 0; k < odp.size(); ++k) {
            RDziennik d;
            d.PozWyniku = odp[k].pos;
            d.DataStartu = odp[k].start;
            d.NazwaPliku = "T.MTW";
            d.SumaNaglowka = odp[k].suma;
            d.NrPytania = odp[k].nr;
            d.Odpowiedz = "A";
            j += ZapisDziennika(d, CurrentSettings().answers_key);
            // Damage in the middle is passed over by both readings.
            if (k == odp.size() / 2) j += wtracone;
        }
        const std::string path = Path("PRS310_T.ODP");
        WriteFile(path, j);
        return path;
    }
    // Every run 0..runs-1 asked in order, each compared with the journal
    // read whole; the most runs kept at once.
    static std::size_t Compare(const std::string& path, std::size_t runs) {
        OstatniePytania whole;
        whole.Doczytaj(path, CurrentSettings().answers_key);
        PodejsciaPoKolei po_kolei(path, CurrentSettings().answers_key);
        std::size_t most = 0;
        for (std::size_t i = 0; i < runs; ++i) {
            const uint32_t pos = static_cast<uint32_t>(i * kRUczenSize);
            const PodejscieWDzienniku* want = whole.Podejscie(pos, Start(i));
            const PodejscieWDzienniku* got = po_kolei.Podejscie(i, Start(i));
            EXPECT_EQ(got != nullptr, want != nullptr) << "run " << i;
            if (got && want) {
                EXPECT_EQ(got->odpowiedzi, want->odpowiedzi) << "run " << i;
                EXPECT_EQ(got->suma, want->suma) << "run " << i;
                EXPECT_EQ(got->ostatnie, want->ostatnie) << "run " << i;
            }
            most = std::max(most, po_kolei.Trzymane());
        }
        return most;
    }
};

// Labs of `lab` runs answering `pytania` questions together, the order of
// each round shuffled; every `dlugi`-th run (0: none) answers its last
// question only after the next two labs.
std::vector<Odp> Labs(std::size_t runs, std::size_t lab, uint16_t pytania, std::size_t dlugi,
                      unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Odp> out, spoznione;
    for (std::size_t l = 0; l < runs; l += lab) {
        const std::size_t n = std::min(lab, runs - l);
        for (uint16_t q = 1; q <= pytania; ++q) {
            std::vector<std::size_t> kolej;
            for (std::size_t i = l; i < l + n; ++i) kolej.push_back(i);
            std::shuffle(kolej.begin(), kolej.end(), rng);
            for (std::size_t i : kolej) {
                // Every fifth run answered an older version.
                const Odp o = {static_cast<int32_t>(i * kRUczenSize),
                               PackTime(kStart) + static_cast<uint32_t>(i),
                               static_cast<uint16_t>(i % 5 == 0 ? 0x4321 : 0x1234), q};
                if (dlugi && i % dlugi == 0 && q == pytania)
                    spoznione.push_back(o);
                else
                    out.push_back(o);
            }
        }
        if (l / lab % 3 == 2) {
            out.insert(out.end(), spoznione.begin(), spoznione.end());
            spoznione.clear();
        }
    }
    out.insert(out.end(), spoznione.begin(), spoznione.end());
    return out;
}

TEST_F(RunsInOrder, EveryRunHasWhatTheWholeJournalSays) {
    struct Case {
        const char* what;
        std::size_t runs, lab;
        uint16_t pytania;
        std::size_t dlugi;
    };
    const Case cases[] = {
        {"one run", 1, 1, 3, 0},
        {"runs one after another", 40, 1, 4, 0},
        {"labs of 30", 200, 30, 5, 0},
        {"labs of 30, some runs finished two labs later", 300, 30, 5, 7},
        {"one lab of everyone", 90, 90, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t most = Compare(Journal(Labs(c.runs, c.lab, c.pytania, c.dlugi, 7)), c.runs);
        // Only the runs within the reach are kept, never the whole file.
        const std::size_t reach = c.dlugi ? 3 * c.lab : c.lab;
        EXPECT_LE(most, 2 * reach + 1);
    }
}

TEST_F(RunsInOrder, RunsWithoutAnswersStrayRecordsAndDamageAreToldAsTheWholeReadingTellsThem) {
    std::vector<Odp> odp = {Run(0, 1), Run(2, 1), Run(0, 2), Run(2, 2), Run(5, 1)};
    // An older run of the same place (another start), a place that is no
    // record's, a place beyond the file.
    odp.push_back({static_cast<int32_t>(2 * kRUczenSize), Start(2) - 100, 0x1111, 9});
    odp.push_back({static_cast<int32_t>(3 * kRUczenSize + 1), Start(3), 0x1234, 1});
    odp.push_back({-95, Start(3), 0x1234, 1});
    odp.push_back(Run(50, 1));
    odp.push_back(Run(5, 2));
    Compare(Journal(odp, std::string(40, '\x55')), 8);
    PodejsciaPoKolei p(Path("PRS310_T.ODP"), CurrentSettings().answers_key);
    EXPECT_EQ(p.Podejscie(1, Start(1)), nullptr);
    ASSERT_NE(p.Podejscie(2, Start(2)), nullptr);
    EXPECT_EQ(p.Podejscie(2, Start(2))->odpowiedzi, 2);
    EXPECT_EQ(p.Podejscie(2, Start(2) - 100)->suma, 0x1111);
    EXPECT_EQ(p.Podejscie(3, Start(3)), nullptr);
    ASSERT_NE(p.Podejscie(5, Start(5)), nullptr);
    EXPECT_EQ(p.Podejscie(5, Start(5))->ostatnie, 2);
    // A second reading of the file starts the journal again.
    ASSERT_NE(p.Podejscie(0, Start(0)), nullptr);
    EXPECT_EQ(p.Podejscie(0, Start(0))->odpowiedzi, 2);
}

TEST_F(RunsInOrder, NoJournalIsNoAnswers) {
    PodejsciaPoKolei p(Path("PRS310_T.ODP"), CurrentSettings().answers_key);
    EXPECT_EQ(p.Podejscie(0, Start(0)), nullptr);
    WriteFile(Path("PRS310_T.ODP"), "");
    PodejsciaPoKolei pusty(Path("PRS310_T.ODP"), CurrentSettings().answers_key);
    EXPECT_EQ(pusty.Podejscie(0, Start(0)), nullptr);
}

}  // namespace
}  // namespace mtw
