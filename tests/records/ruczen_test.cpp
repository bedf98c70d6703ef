/*
 * Pins down the 95 bytes in which an RUczen is stored: texts as a length byte and a fixed room
 * filled up with zeros, numbers with the low byte first. RUczenToBytes and RUczenFromBytes are
 * held against a record built by hand, against each other, and against texts and lengths too big
 * for their fields. RUczenMozliwy is then given good records and damaged ones to show which bytes
 * it accepts.
 */
#include "records/ruczen.h"

#include <gtest/gtest.h>

#include "platform/base/dostime.h"

namespace mtw {
namespace {

// The texts are shorter than their fields, so the padding shows, and the two point values share no
// byte, so swapped bytes or swapped fields would be noticed.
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
    // The fields follow each other without gaps: 31 bytes each for first name and surname, 11 for
    // the class, 1 for the number, 4 for the stamp, 13 for the file name and 2 + 2 for the points,
    // 95 together.
    std::string expected(95, '\0');
    expected.replace(0, 4, "\x03Jan");
    expected.replace(31, 9, "\x08Kowalski");
    // The literal is split because \x takes in every hex digit that follows: written as one, the 3
    // and the b would become part of the escape.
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
    // Ten of the 40 letters do not fit; had they been written on, they would have landed in the
    // surname's length byte at offset 31.
    EXPECT_TRUE(back.Nazwisko.empty());
}

TEST(RUczenLayout, DamagedLengthBytesNeverReachIntoTheNextField) {
    std::string b = RUczenToBytes(Sample());
    b[0] = static_cast<char>(200);   // first name claims 200 bytes
    b[62] = static_cast<char>(255);  // class claims 255
    b[78] = static_cast<char>(13);   // file name one beyond its field
    RUczen r = RUczenFromBytes(b);
    // The length is limited to the room of the field, not repaired, so the zeros behind "Jan"
    // count as text: 30 characters, not 3.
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

// What the programs write is a record; zeros, a torn write, another file's
// bytes or an impossible stamp are not.
TEST(RUczenLayout, OnlyWhatAProgramCanWriteCountsAsARecord) {
    const std::string good = RUczenToBytes(Sample());
    ASSERT_TRUE(RUczenMozliwy(good));
    // Changes one byte of a good record. In the cases below, offsets 0, 62 and 78 are length bytes
    // set one above their room of 30, 10 and 12, while 31 + 30 and 62 + 10 are the last bytes of
    // their fields, which must be zero behind a shorter text.
    auto with = [&](std::size_t off, uint8_t v) {
        std::string b = good;
        b[off] = static_cast<char>(v);
        return b;
    };
    auto stamp = [&](DateTime d) {
        RUczen r = Sample();
        r.DataSystemowa = PackTime(d);
        return RUczenToBytes(r);
    };
    // Takes the packed value as it is, for fields out of their range. The year since 1980 starts
    // at bit 25, the month at 21, the day at 16, the hour at 11 and the minute at 5; the lowest
    // five bits count seconds in twos. So 44 means 2024, and a low part of 30 means second 60.
    auto raw_stamp = [&](uint32_t packed) {
        RUczen r = Sample();
        r.DataSystemowa = packed;
        return RUczenToBytes(r);
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool record;
    } cases[] = {
        {"all zeros", std::string(kRUczenSize, '\0'), false},
        {"one byte short", good.substr(0, kRUczenSize - 1), false},
        {"first name longer than its field", with(0, 31), false},
        {"class longer than its field", with(62, 11), false},
        {"file name longer than its field", with(78, 13), false},
        {"a byte behind the surname's text", with(31 + 30, 'x'), false},
        {"a byte behind the class's text", with(62 + 10, 'x'), false},
        {"month 13", raw_stamp((44u << 25) | (13u << 21) | (14u << 16)), false},
        {"month 0", raw_stamp((44u << 25) | (0u << 21) | (14u << 16)), false},
        {"day 0", raw_stamp((44u << 25) | (3u << 21) | (0u << 16)), false},
        {"30 February", stamp({2024, 2, 30, 9, 0, 0}), false},
        {"29 February of a common year", stamp({2023, 2, 29, 9, 0, 0}), false},
        {"hour 24", raw_stamp((44u << 25) | (3u << 21) | (14u << 16) | (24u << 11)), false},
        {"minute 60", raw_stamp((44u << 25) | (3u << 21) | (14u << 16) | (60u << 5)), false},
        {"second 60", raw_stamp((44u << 25) | (3u << 21) | (14u << 16) | 30u), false},
        {"29 February of a leap year", stamp({2024, 2, 29, 9, 0, 0}), true},
        {"2000 was a leap year", stamp({2000, 2, 29, 23, 59, 58}), true},
        {"31 December", stamp({2107, 12, 31, 0, 0, 0}), true},
        {"empty texts",
         [] {
             RUczen r;
             // The stamp has to be set: the default of 0 has month 0 and day 0 and would be
             // refused whatever the texts are.
             r.DataSystemowa = PackTime({2024, 3, 14, 9, 30, 0});
             return RUczenToBytes(r);
         }(),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(RUczenMozliwy(c.bytes), c.record) << c.what;
}

}  // namespace
}  // namespace mtw
