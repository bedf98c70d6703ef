#include "records/ruczen.h"
#include "support/per_test_dir.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

RUczen Sample() {
    RUczen r;
    r.Imie = "Jan";
    r.Nazwisko = "Kowalski";
    r.Klasa = "3b";
    r.NrDziennik = 17;
    r.DataSystemowa = 0x24AD7044;
    r.NazwaPliku = "HISTORIA.MTW";
    r.Pkt = 0x1234;
    r.AllPkt = 0xABCD;
    return r;
}

TEST(RUczenLayout, FieldsSitAtTheirOffsetsWithZerosBehindTexts) {
    const std::string b = RUczenToBytes(Sample());
    ASSERT_EQ(b.size(), kRUczenSize);
    std::string expected(95, '\0');
    expected.replace(0, 4, "\x03Jan");
    expected.replace(31, 9, "\x08Kowalski");
    expected.replace(62, 3,
                     "\x02"
                     "3b");
    expected[73] = 17;
    expected.replace(74, 4, "\x44\x70\xAD\x24");
    expected.replace(78, 13, "\x0CHISTORIA.MTW");
    expected.replace(91, 4, "\x34\x12\xCD\xAB");
    EXPECT_EQ(b, expected);
}

TEST(RUczenLayout, ReadsBackWhatItWrote) {
    EXPECT_EQ(RUczenFromBytes(RUczenToBytes(Sample())), Sample());
    EXPECT_EQ(RUczenToBytes(RUczen{}), std::string(95, '\0'));
}

TEST(RUczenLayout, TextsLongerThanTheirFieldsAreCut) {
    RUczen r;
    r.Imie = std::string(40, 'i');
    r.Klasa = std::string(11, 'k');
    r.NazwaPliku = "DLUGANAZWAPLIKU.MTW";
    RUczen back = RUczenFromBytes(RUczenToBytes(r));
    EXPECT_EQ(back.Imie, std::string(30, 'i'));
    EXPECT_EQ(back.Klasa, std::string(10, 'k'));
    EXPECT_EQ(back.NazwaPliku, "DLUGANAZWAPL");
    EXPECT_TRUE(back.Nazwisko.empty());
}

TEST(RUczenLayout, DamagedLengthBytesNeverReachIntoTheNextField) {
    std::string b = RUczenToBytes(Sample());
    b[0] = static_cast<char>(200);   // first name claims 200 bytes
    b[62] = static_cast<char>(255);  // class claims 255
    b[78] = static_cast<char>(13);   // file name one beyond its field
    RUczen r = RUczenFromBytes(b);
    EXPECT_EQ(r.Imie.size(), 30u);
    EXPECT_EQ(r.Klasa.size(), 10u);
    EXPECT_EQ(r.NazwaPliku, "HISTORIA.MTW");
    EXPECT_EQ(r.Nazwisko, "Kowalski");
    EXPECT_EQ(r.Pkt, 0x1234);
}

TEST(RUczenLayout, ShortInputCountsAsZeros) {
    RUczen r =
        RUczenFromBytes(std::string("\x02"
                                    "Al",
                                    3));
    EXPECT_EQ(r.Imie, "Al");
    EXPECT_EQ(r.AllPkt, 0);
}

}  // namespace
}  // namespace mtw
