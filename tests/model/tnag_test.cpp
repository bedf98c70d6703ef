/*
 * Checks the block of options stored with a test: random order, the style of the answer labels and
 * the five grade thresholds. The tests build a header, change it through its setters and pass it
 * through a memory stream, comparing the exact bytes where the stored form matters. Refused input
 * is tried in two ways, through the stream's Get, which gives only null, and through Wczytaj,
 * which also tells the reason. The parameterised tests cover the label bits and the turning of
 * points into a grade.
 */
#include "model/tnag.h"

#include <gtest/gtest.h>

#include "model_support.h"
#include "platform/stream/memstream.h"
#include "support/no_boxes.h"

namespace mtw {
namespace {

using testing::ModelTest;

class OptionsHeader : public ModelTest {};

TEST_F(OptionsHeader, NewHeaderHasTheDefaultOptions) {
    TNag n;
    EXPECT_EQ(n.Ver, 1);
    EXPECT_TRUE(n.CzyLosowanie());
    EXPECT_TRUE(n.CzyLitera());
    EXPECT_FALSE(n.CzyDLitera());
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{95, 90, 75, 60, 50}));
}

TEST_F(OptionsHeader, StoresElevenBytesWithItsTypeAndReadsThemBack) {
    TNag n;
    TMemoryStream s;
    s.Put(&n);
    // Low bytes come first: EA 03 is the type number 0x03EA, 01 00 the version, then one byte each
    // for random order and labels, and 5F 5A 4B 3C 32 are the thresholds 95, 90, 75, 60 and 50.
    EXPECT_EQ(s.Data(), (std::vector<uint8_t>{0xEA, 0x03, 0x01, 0x00, 0x01, 0x01, 0x5F, 0x5A, 0x4B,
                                              0x3C, 0x32}));
    // Random order, the second label bit and all five thresholds leave their defaults, so a load
    // that merely built a new header would not pass.
    n.SetLos(false);
    n.SetLit(true);
    n.SetDLit(true);
    n.SetOceny({100, 80, 60, 40, 20});
    TMemoryStream t;
    t.Put(&n);
    // Writing leaves the position at the end of the stream, so it has to go back before Get can
    // find the type number.
    t.Seek(0);
    auto o = t.Get();
    auto* back = dynamic_cast<TNag*>(o.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Nag, n.Nag);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(OptionsHeader, AnyNonZeroRandomByteCountsAsTrueAndIsKept) {
    TMemoryStream s(std::vector<uint8_t>{0xEA, 0x03, 0x01, 0x00, 0x07, 0x01, 1, 2, 3, 4, 5});
    auto o = s.Get();
    auto* n = dynamic_cast<TNag*>(o.get());
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->CzyLosowanie());
    TMemoryStream t;
    t.Put(n);
    // The byte is written back as 7 and not as 1, so loading and saving a header does not alter
    // it.
    EXPECT_EQ(t.Data()[4], 7);
}

TEST_F(OptionsHeader, WrongVersionGivesNoHeaderAndItsMessageButNoBox) {
    const std::vector<uint8_t> bytes{0xEA, 0x03, 0x02, 0x00, 1, 1, 95, 90, 75, 60, 50};
    testing::NoMessageBoxes no_boxes;
    TMemoryStream s(bytes);
    EXPECT_EQ(s.Get(), nullptr);
    // Wczytaj starts after the type number, which Get reads itself, so the first two bytes are
    // dropped.
    TMemoryStream t(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
    Result<std::unique_ptr<TNag>> r = TNag::Wczytaj(t);
    ASSERT_FALSE(r);
    EXPECT_EQ(RodzajBledu(r), BladTestu::kWersjaOpcji);
    EXPECT_EQ(r.error().detail, Utf8ToMazovia("Błąd odczytu nagłówka pytań\rZła wersja"));
}

TEST_F(OptionsHeader, CutShortGivesNoHeaderAndNoMessage) {
    // The cuts start at 2, where the type number is whole and Wczytaj gets an empty stream, and
    // end at 10, one byte short of a full header.
    for (std::size_t n = 2; n < 11; ++n) {
        std::vector<uint8_t> bytes{0xEA, 0x03, 0x01, 0x00, 1, 1, 95, 90, 75, 60, 50};
        bytes.resize(n);
        TMemoryStream s(bytes);
        EXPECT_EQ(s.Get(), nullptr) << n;
        TMemoryStream t(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
        EXPECT_EQ(RodzajBledu(TNag::Wczytaj(t)), BladTestu::kOdczyt) << n;
    }
    EXPECT_TRUE(shown_.empty());
}

struct LiteraCase {
    uint8_t litera;
    bool czy, czyD;
};

class LabelBits : public OptionsHeader, public ::testing::WithParamInterface<LiteraCase> {};

// The value 2 has bit 1 set without bit 0 and must answer false to both questions; 0xFF shows that
// the higher bits are ignored.
TEST_P(LabelBits, BitOneCountsOnlyWithBitZero) {
    TNag n;
    n.Nag.Litera = GetParam().litera;
    EXPECT_EQ(n.CzyLitera(), GetParam().czy);
    EXPECT_EQ(n.CzyDLitera(), GetParam().czyD);
}

INSTANTIATE_TEST_SUITE_P(Bits, LabelBits,
                         ::testing::Values(LiteraCase{0, false, false}, LiteraCase{1, true, false},
                                           LiteraCase{2, false, false}, LiteraCase{3, true, true},
                                           LiteraCase{0xFF, true, true}));

TEST_F(OptionsHeader, SettersChangeOneBitEach) {
    TNag n;
    n.SetLit(true);
    n.SetDLit(true);
    EXPECT_EQ(n.Nag.Litera, 3);
    n.SetLit(false);  // capitals become digits, bit 1 stays
    EXPECT_EQ(n.Nag.Litera, 2);
    EXPECT_FALSE(n.CzyLitera());
    n.SetLit(true);
    // Nothing has set bit 1 again: it was kept while bit 0 was off, so the value is back at 3.
    EXPECT_TRUE(n.CzyDLitera());
    n.SetDLit(false);
    EXPECT_EQ(n.Nag.Litera, 1);
}

struct GradeCase {
    TOceny scale;
    uint16_t points, max;
    char grade;
};

class Grades : public OptionsHeader, public ::testing::WithParamInterface<GradeCase> {};

// The first threshold belongs to grade 6 and the last to grade 2; a result that misses the last
// one gets 1. Reaching a threshold exactly is enough, so 19 of 20, or 95 per cent, is a 6.
TEST_P(Grades, PercentageAgainstTheScale) {
    TNag n;
    n.SetOceny(GetParam().scale);
    EXPECT_EQ(n.PodajOcene(GetParam().points, GetParam().max), GetParam().grade)
        << GetParam().points << " of " << GetParam().max;
}

constexpr TOceny kDefault{95, 90, 75, 60, 50};

// The scale 95, 90, 60, 75, 50 fixes the order of comparison. At 70 per cent the 50 is reached and
// the 75 is missed, so the climb from the bottom stops at 2, although the 60 above would have been
// reached. The cases near 65535 need more than 16 bits once multiplied by 100, and 65534 of 65535
// must not be rounded up to 100 per cent.
INSTANTIATE_TEST_SUITE_P(
    Scales, Grades,
    ::testing::Values(GradeCase{kDefault, 1, 2, '2'}, GradeCase{kDefault, 0, 2, '1'},
                      GradeCase{kDefault, 3, 4, '4'}, GradeCase{kDefault, 20, 20, '6'},
                      GradeCase{kDefault, 17, 20, '4'}, GradeCase{kDefault, 19, 20, '6'},
                      GradeCase{kDefault, 18, 20, '5'}, GradeCase{kDefault, 59, 100, '2'},
                      GradeCase{kDefault, 60, 100, '3'}, GradeCase{kDefault, 49, 100, '1'},
                      GradeCase{kDefault, 30, 20, '6'},
                      // Exactly on a threshold, where 29 / 100 * 100 in binary
                      // floating point falls just short of 29.
                      GradeCase{{95, 90, 75, 60, 29}, 29, 100, '2'},
                      GradeCase{{95, 90, 75, 60, 29}, 28, 100, '1'},
                      GradeCase{{0, 0, 0, 0, 0}, 0, 20, '6'},
                      GradeCase{{95, 90, 60, 75, 50}, 70, 100, '2'},
                      GradeCase{{100, 100, 100, 100, 100}, 65535, 65535, '6'},
                      GradeCase{{100, 100, 100, 100, 100}, 65534, 65535, '1'},
                      // Nothing to reach: graded as 0 per cent.
                      GradeCase{kDefault, 0, 0, '1'}, GradeCase{kDefault, 5, 0, '1'},
                      GradeCase{{0, 0, 0, 0, 0}, 0, 0, '6'},
                      GradeCase{{95, 90, 75, 60, 0}, 0, 0, '2'}));

}  // namespace
}  // namespace mtw
