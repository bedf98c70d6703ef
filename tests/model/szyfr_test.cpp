/*
 * Tests a 16-bit checksum, Check2, and a cipher pair, szyfrujR and OdszyfrR, which works under a
 * 32-bit key held as two words. The implementations under test are compared with slower bit-by-bit
 * versions in the namespace bitwise, and fixed results and edge lengths are checked besides. The
 * cipher functions change the buffer in place, so a test keeps the plain bytes and works on
 * copies. Random data comes from generators seeded with constants or with the buffer length, so a
 * failure repeats on the next run.
 */
#include "model/szyfr.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mtw {
namespace {

// The generator is taken by reference, so a second call continues its sequence and gives other
// bytes. Only the low byte of each draw is kept.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, std::size_t n) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// Check2 uses its first argument both ways: the generator polynomial goes in and the checksum
// comes out in the same variable. The local w keeps the caller's g intact.
uint16_t Check(const std::vector<uint8_t>& v, uint16_t g = 0x8005) {
    uint16_t w = g;
    Check2(w, v.data(), static_cast<int32_t>(v.size()));
    return w;
}

TEST(Check2, WorkedExampleAbc) {
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(Check(abc), 0x638C);
    uint16_t w = 0x8005;
    bitwise::Check2(w, abc.data(), 3);
    EXPECT_EQ(w, 0x638C);
}

TEST(Check2, AllZeroBufferGivesZero) {
    // The 0x8005 passed in must leave no trace in the result when the data has no bit set.
    EXPECT_EQ(Check(std::vector<uint8_t>(64, 0)), 0);
}

TEST(Check2, FirstByteTakesNoPartEveryOtherBitDoes) {
    std::mt19937 rng(7);
    const std::vector<uint8_t> block = RandomBytes(rng, 64);
    const uint16_t base = Check(block);
    for (int bit = 0; bit < 8; ++bit) {
        // A fresh copy for each bit, so that exactly one bit differs from the block behind base.
        auto changed = block;
        changed[0] ^= static_cast<uint8_t>(1 << bit);
        EXPECT_EQ(Check(changed), base);
    }
    for (std::size_t i = 1; i < block.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto changed = block;
            changed[i] ^= static_cast<uint8_t>(1 << bit);
            EXPECT_NE(Check(changed), base) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(Check2, ShortBuffersAreDefined) {
    const uint8_t two[] = {0x11, 0x22};
    uint16_t w = 0x8005;
    Check2(w, two, 2);
    EXPECT_EQ(w, 0x0022);
    // The call above replaced the generator with its result, so it has to be set again. A length
    // of 0 must still write 0 and not leave 0x8005 standing.
    w = 0x8005;
    Check2(w, two, 0);
    EXPECT_EQ(w, 0);
}

TEST(Check2, ByteWiseFormMatchesTheBitwiseReference) {
    std::mt19937 rng(99);
    // Every length up to a few hundred (the fast form takes eight bytes a
    // step and the rest one by one), then random ones.
    for (int round = 0; round < 600; ++round) {
        // Rounds 0 to 299 use the round number as the length, so the empty buffer is included;
        // later rounds draw a length from 0 to 1999.
        const auto v = RandomBytes(rng, round < 300 ? static_cast<std::size_t>(round) : rng() % 2000);
        // Every third round takes the usual generator, the others a random one, so a form that
        // works for 0x8005 alone would fail here.
        const uint16_t g = round % 3 == 0 ? 0x8005 : static_cast<uint16_t>(rng());
        uint16_t a = g, b = g;
        Check2(a, v.data(), static_cast<int32_t>(v.size()));
        bitwise::Check2(b, v.data(), static_cast<int32_t>(v.size()));
        ASSERT_EQ(a, b) << "round " << round;
    }
}

// The parameter is the buffer length in bytes.
class Cipher : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Cipher, DecipheringRestoresEveryBuffer) {
    std::mt19937 rng(static_cast<unsigned>(GetParam()));
    const std::size_t n = GetParam();
    std::vector<std::vector<uint8_t>> buffers = {RandomBytes(rng, n), std::vector<uint8_t>(n, 0),
                                                 std::vector<uint8_t>(n, 0xFF)};
    // Besides a mixed key these are the extremes: all bits set, only the lowest bit, and only the
    // highest.
    for (const Lcrc key :
         {Lcrc{0x6B3A, 0x91C5}, Lcrc{0xFFFF, 0xFFFF}, Lcrc{0, 1}, Lcrc{0x8000, 0}}) {
        for (const auto& plain : buffers) {
            auto v = plain;
            szyfrujR(key, v.data(), static_cast<int32_t>(n));
            // A buffer of zeros may come back unchanged, so it is held only to the round trip
            // below. The lengths and keys used here already meet the first two conditions.
            if (n > 4 && FromLcrc(key) != 0 && plain != std::vector<uint8_t>(n, 0)) {
                EXPECT_NE(v, plain);
            }
            OdszyfrR(key, v.data(), static_cast<int32_t>(n));
            EXPECT_EQ(v, plain) << "length " << n;
        }
    }
}

TEST_P(Cipher, ByteWiseFormsMatchTheBitwiseReference) {
    std::mt19937 rng(static_cast<unsigned>(GetParam() * 31 + 1));
    const std::size_t n = GetParam();
    for (int round = 0; round < 40; ++round) {
        const Lcrc key = ToLcrc(static_cast<uint32_t>(rng()));
        const auto plain = RandomBytes(rng, n);
        auto fast = plain, ref = plain;
        szyfrujR(key, fast.data(), static_cast<int32_t>(n));
        bitwise::szyfrujR(key, ref.data(), static_cast<int32_t>(n));
        ASSERT_EQ(fast, ref) << "length " << n;
        // Deciphering arbitrary bytes, not only enciphered ones.
        auto fast2 = plain, ref2 = plain;
        OdszyfrR(key, fast2.data(), static_cast<int32_t>(n));
        bitwise::OdszyfrR(key, ref2.data(), static_cast<int32_t>(n));
        ASSERT_EQ(fast2, ref2) << "length " << n;
    }
}

// 5 is the shortest length the cipher changes; CipherEdges covers 0 to 4. 21 and 95 are not
// multiples of eight, so they leave a remainder after steps of several bytes.
INSTANTIATE_TEST_SUITE_P(Lengths, Cipher, ::testing::Values(5, 6, 8, 21, 95, 512, 4096));

// The fast forms take several bytes a step and the rest one by one: every
// length up to a few hundred, random keys and bytes, against the reference.
TEST(CipherEveryLength, FastFormsMatchTheBitwiseReference) {
    std::mt19937 rng(2027);
    for (int32_t n = 0; n < 300; ++n) {
        const Lcrc key = ToLcrc(static_cast<uint32_t>(rng()));
        const auto plain = RandomBytes(rng, static_cast<std::size_t>(n));
        auto fast = plain, ref = plain;
        OdszyfrR(key, fast.data(), n);
        bitwise::OdszyfrR(key, ref.data(), n);
        ASSERT_EQ(fast, ref) << "deciphering, length " << n;
        // Both buffers were deciphered in place, so they go back to the plain bytes before the
        // other direction is compared.
        fast = ref = plain;
        szyfrujR(key, fast.data(), n);
        bitwise::szyfrujR(key, ref.data(), n);
        ASSERT_EQ(fast, ref) << "enciphering, length " << n;
    }
}

TEST(CipherEdges, ZeroKeyLeavesTheBufferUnchanged) {
    std::mt19937 rng(3);
    const auto plain = RandomBytes(rng, 95);
    auto v = plain;
    szyfrujR(Lcrc{0, 0}, v.data(), 95);
    EXPECT_EQ(v, plain);
    OdszyfrR(Lcrc{0, 0}, v.data(), 95);
    EXPECT_EQ(v, plain);
}

TEST(CipherEdges, BuffersOfFourBytesOrFewerStayAsTheyAre) {
    for (int32_t n = 0; n <= 4; ++n) {
        // The vector keeps four bytes throughout and only the length passed grows. As no call may
        // change it, the calls can follow one another without a reset.
        std::vector<uint8_t> v = {1, 2, 3, 4};
        szyfrujR(Lcrc{0x1234, 0x5678}, v.data(), n);
        EXPECT_EQ(v, (std::vector<uint8_t>{1, 2, 3, 4}));
        bitwise::szyfrujR(Lcrc{0x1234, 0x5678}, v.data(), n);
        EXPECT_EQ(v, (std::vector<uint8_t>{1, 2, 3, 4}));
        OdszyfrR(Lcrc{0x1234, 0x5678}, v.data(), n);
        EXPECT_EQ(v, (std::vector<uint8_t>{1, 2, 3, 4}));
    }
}

TEST(CipherEdges, KnownBytesOfAFiveByteBuffer) {
    // One quotient byte, worked by hand for key 00000001 over 80 00 00 00 00:
    // the top bit falls out at the first step (quotient bit 1) and the key's
    // single bit is xor-ed in; the seven steps left shift it to 1 << 7.
    std::vector<uint8_t> v = {0x80, 0, 0, 0, 0};
    szyfrujR(Lcrc{0, 1}, v.data(), 5);
    // The quotient byte 0x80 lands on the fifth byte, 0 xor 0x80, while the first four bytes stay
    // as they were.
    EXPECT_EQ(v, (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00, 0x80}));
}

TEST(CipherKey, TwoWordsMakeOneNumber) {
    // The first word is the upper half. With the words swapped the number would be 0x738516AC, so
    // the unequal halves show a wrong order.
    EXPECT_EQ(FromLcrc(Lcrc{0x16AC, 0x7385}), 0x16AC7385u);
    EXPECT_EQ(ToLcrc(0x16AC7385u), (Lcrc{0x16AC, 0x7385}));
}

}  // namespace
}  // namespace mtw
