#include "model/szyfr.h"

#include <array>
#include <cstring>
#include <vector>

namespace mtw {
namespace {

// Message bit n (1-based): bit (n-1) mod 8 from the top of byte (n-1) div 8.
int MsgBit(const uint8_t* buf, int64_t n) {
    return (buf[(n - 1) / 8] >> (7 - (n - 1) % 8)) & 1;
}

void SetMsgBit(uint8_t* buf, int64_t n) {
    // Can only turn a bit on, so the target buffer must start out zeroed.
    buf[(n - 1) / 8] = static_cast<uint8_t>(buf[(n - 1) / 8] | (0x80 >> ((n - 1) % 8)));
}

uint32_t LoadBe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void StoreBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

uint8_t ByteAt(const uint8_t* buf, int32_t len, int32_t i) {
    return i < len ? buf[i] : 0;
}

// Eight division steps depend only on the top byte of the remainder (the
// incoming bits are 32 places away), so they fold into two tables per key:
// the quotient byte and the bits xor-ed into the shifted remainder.
struct CipherTables {
    uint32_t key = 0;
    bool valid = false;
    std::array<uint8_t, 256> quotient{};
    std::array<uint32_t, 256> mask{};
    // Deciphering is linear in the remainder and the quotient byte.
    std::array<uint32_t, 256> back_mask{};
    std::array<uint8_t, 256> back_out{};
    // Four steps back at once: they shift the whole remainder out, so the
    // four bytes they give are the remainder xor-ed with what each of the
    // four quotient bytes makes of them on its own, and the remainder after
    // them is made of those quotient bytes alone. Each entry holds the four
    // output bytes (big-endian, lowest address first) in its high half and
    // the remainder in its low half; back4[0] is the byte taken first (the
    // highest address).
    std::array<std::array<uint64_t, 256>, 4> back4{};
};

// One step back from quotient byte q: returns the output byte, moves d on.
uint8_t BackStep(const CipherTables& t, uint32_t& d, uint8_t q) {
    const auto out = static_cast<uint8_t>((d & 0xFF) ^ t.back_out[q]);
    d = (d >> 8) ^ t.back_mask[q];
    return out;
}

// A reader of the results and the journal together alternates two keys, so
// the tables of the last few keys are kept.
const CipherTables& TablesFor(uint32_t k) {
    constexpr std::size_t kKeys = 4;
    thread_local std::array<CipherTables, kKeys> cache;
    thread_local std::size_t next = 0;
    thread_local const CipherTables* last = nullptr;
    // Record after record of one file comes with one key.
    if (last && last->key == k) return *last;
    for (const CipherTables& c : cache)
        if (c.valid && c.key == k) return *(last = &c);
    CipherTables& t = cache[next];
    last = &t;
    next = (next + 1) % kKeys;
    for (uint32_t top = 0; top < 256; ++top) {
        uint32_t d = top << 24;
        uint8_t q = 0;
        for (int step = 0; step < 8; ++step) {
            const bool carry = d >> 31;
            d <<= 1;
            q = static_cast<uint8_t>(q << 1 | (carry ? 1 : 0));
            if (carry) d ^= k;
        }
        t.quotient[top] = q;
        t.mask[top] = d;

        uint32_t e = 0;
        uint8_t out = 0;
        for (int step = 0; step < 8; ++step) {
            const uint32_t qbit = (top >> step) & 1;
            if (qbit) e ^= k;
            out = static_cast<uint8_t>(out | (e & 1) << step);
            e = e >> 1 | qbit << 31;
        }
        t.back_mask[top] = e;
        t.back_out[top] = out;
    }
    for (std::size_t pos = 0; pos < 4; ++pos) {
        for (uint32_t q = 0; q < 256; ++q) {
            uint32_t d = 0;
            uint32_t out = 0;
            for (std::size_t step = 0; step < 4; ++step) {
                const uint8_t byte = step == pos ? static_cast<uint8_t>(q) : 0;
                out |= static_cast<uint32_t>(BackStep(t, d, byte)) << (8 * step);
            }
            t.back4[pos][q] = static_cast<uint64_t>(out) << 32 | d;
        }
    }
    t.key = k;
    t.valid = true;
    return t;
}

struct CheckTable {
    uint16_t gen = 0;
    bool valid = false;
    std::array<uint16_t, 256> mask{};
    std::array<uint8_t, 256> reversed{};
    // Eight bytes a step: the division is linear, so eight steps are the sum
    // of what each of the state's two bytes and each of the eight bytes fed
    // (their bits reversed) becomes on its own; the last two fed bytes are
    // only shifted. Only the state's two lookups wait for the step before.
    std::array<uint16_t, 256> hi8{}, lo8{};
    std::array<std::array<uint16_t, 256>, 6> fed8{};
};

uint16_t CheckStep(const CheckTable& t, uint16_t d, uint8_t reversed) {
    return static_cast<uint16_t>((d << 8 | reversed) ^ t.mask[d >> 8]);
}

// Eight steps from `d` fed nothing but `reversed` at `place` (none: -1).
uint16_t CheckSteps(const CheckTable& t, uint16_t d, int place, uint8_t reversed) {
    for (int i = 0; i < 8; ++i) d = CheckStep(t, d, i == place ? reversed : 0);
    return d;
}

const CheckTable& CheckTableFor(uint16_t g) {
    thread_local CheckTable t;
    if (t.valid && t.gen == g) return t;
    for (uint32_t top = 0; top < 256; ++top) {
        uint16_t d = static_cast<uint16_t>(top << 8);
        for (int step = 0; step < 8; ++step) {
            const bool carry = d & 0x8000;
            d = static_cast<uint16_t>(d << 1);
            if (carry) d ^= g;
        }
        t.mask[top] = d;
        uint8_t r = 0;
        for (int bit = 0; bit < 8; ++bit)
            r = static_cast<uint8_t>(r | ((top >> bit) & 1) << (7 - bit));
        t.reversed[top] = r;
    }
    for (uint32_t b = 0; b < 256; ++b) {
        t.hi8[b] = CheckSteps(t, static_cast<uint16_t>(b << 8), -1, 0);
        t.lo8[b] = CheckSteps(t, static_cast<uint16_t>(b), -1, 0);
        for (int place = 0; place < 6; ++place)
            t.fed8[static_cast<std::size_t>(place)][b] = CheckSteps(t, 0, place, t.reversed[b]);
    }
    t.gen = g;
    t.valid = true;
    return t;
}

}  // namespace

void szyfrujR(Lcrc key, uint8_t* buf, int32_t Len) {
    if (Len < 5) return;
    const CipherTables& t = TablesFor(FromLcrc(key));
    uint32_t d = LoadBe32(buf);
    // Quotient byte j-4 is complete before byte j is consumed, so the buffer
    // can be overwritten behind the reader.
    for (int32_t j = 4; j < Len; ++j) {
        const uint8_t top = static_cast<uint8_t>(d >> 24);
        d = (d << 8 | buf[j]) ^ t.mask[top];
        buf[j - 4] = t.quotient[top];
    }
    // With 5 bytes the loop ran once: buf[0] holds the quotient byte and buf[1] to buf[4] take the
    // remainder.
    StoreBe32(buf + Len - 4, d);
}

void OdszyfrR(Lcrc key, uint8_t* buf, int32_t Len) {
    if (Len < 5) return;
    const CipherTables& t = TablesFor(FromLcrc(key));
    uint32_t d = LoadBe32(buf + Len - 4);
    // From the last quotient byte down; output byte j+4 lies behind every
    // quotient byte still to be read. Four at a time, then one by one.
    int32_t j = Len - 5;
    for (; j >= 3; j -= 4) {
        const uint32_t q = LoadBe32(buf + j - 3);
        const uint64_t x = t.back4[0][q & 0xFF] ^ t.back4[1][q >> 8 & 0xFF] ^
                           t.back4[2][q >> 16 & 0xFF] ^ t.back4[3][q >> 24];
        StoreBe32(buf + j + 1, d ^ static_cast<uint32_t>(x >> 32));
        d = static_cast<uint32_t>(x);
    }
    for (; j >= 0; --j) buf[j + 4] = BackStep(t, d, buf[j]);
    StoreBe32(buf, d);
}

void Check2(uint16_t& W, const uint8_t* buf, int32_t Len) {
    const CheckTable& t = CheckTableFor(W);
    uint16_t d = static_cast<uint16_t>(ByteAt(buf, Len, 1) | ByteAt(buf, Len, 2) << 8);
    int32_t j = 2;
    for (; j + 8 <= Len; j += 8) {
        const uint8_t* b = buf + j;
        const uint16_t fed = static_cast<uint16_t>(
            t.fed8[0][b[0]] ^ t.fed8[1][b[1]] ^ t.fed8[2][b[2]] ^ t.fed8[3][b[3]] ^
            t.fed8[4][b[4]] ^ t.fed8[5][b[5]] ^ t.reversed[b[6]] << 8 ^ t.reversed[b[7]]);
        d = static_cast<uint16_t>(t.hi8[d >> 8] ^ t.lo8[d & 0xFF] ^ fed);
    }
    for (; j < Len; ++j) d = CheckStep(t, d, t.reversed[buf[j]]);
    W = d;
}

namespace bitwise {

void szyfrujR(Lcrc key, uint8_t* buf, int32_t Len) {
    // Length 4 passes here, but the loop then makes no step and the same four bytes are written
    // back, which agrees with the byte-wise limit of 5.
    if (Len < 4) return;
    const uint32_t k = FromLcrc(key);
    std::vector<uint8_t> q(static_cast<std::size_t>(Len), 0);
    uint32_t d = LoadBe32(buf);
    for (int64_t n = 33; n <= 8 * static_cast<int64_t>(Len); ++n) {
        const bool t = d >> 31;
        d = d << 1 | static_cast<uint32_t>(MsgBit(buf, n));
        if (t) {
            SetMsgBit(q.data(), n - 32);
            d ^= k;
        }
    }
    StoreBe32(q.data() + Len - 4, d);
    std::memcpy(buf, q.data(), q.size());
}

void OdszyfrR(Lcrc key, uint8_t* buf, int32_t Len) {
    if (Len < 4) return;
    const uint32_t k = FromLcrc(key);
    std::vector<uint8_t> p(static_cast<std::size_t>(Len), 0);
    uint32_t d = LoadBe32(buf + Len - 4);
    for (int64_t n = 8 * (static_cast<int64_t>(Len) - 4); n >= 1; --n) {
        const uint32_t q = static_cast<uint32_t>(MsgBit(buf, n));
        if (q) d ^= k;
        if (d & 1) SetMsgBit(p.data(), n + 32);
        d = d >> 1 | q << 31;
    }
    StoreBe32(p.data(), d);
    std::memcpy(buf, p.data(), p.size());
}

void Check2(uint16_t& W, const uint8_t* buf, int32_t Len) {
    const uint16_t g = W;
    uint16_t d = static_cast<uint16_t>(ByteAt(buf, Len, 1) + 256 * ByteAt(buf, Len, 2));
    for (int64_t i = 16; i <= 8 * static_cast<int64_t>(Len) - 1; ++i) {
        const uint16_t b = (buf[i / 8] >> (i % 8)) & 1;
        const bool carry = d & 0x8000;
        d = static_cast<uint16_t>(d << 1 | b);
        if (carry) d ^= g;
    }
    W = d;
}

}  // namespace bitwise
}  // namespace mtw
