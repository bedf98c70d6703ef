#pragma once
// The record cipher and the header checksum. The cipher divides the buffer,
// read as one bit string from the first byte's top bit on, by the polynomial
// of a leading 1 and the 32 key bits: the quotient bits replace the leading
// bytes and the 32-bit remainder the last four. Deciphering multiplies back.
// The checksum is the same kind of division in 16 bits, fed from each byte's
// low bit up, starting at the second byte.

#include <cstdint>

namespace mtw {

// A 32-bit value as two words, the form of the keys and of the stored header
// checksum.
struct Lcrc {
    uint16_t Hi = 0;
    uint16_t Lo = 0;
    bool operator==(const Lcrc&) const = default;
};

constexpr Lcrc ToLcrc(uint32_t v) {
    return Lcrc{static_cast<uint16_t>(v >> 16), static_cast<uint16_t>(v & 0xFFFF)};
}
constexpr uint32_t FromLcrc(Lcrc k) {
    return static_cast<uint32_t>(k.Hi) << 16 | k.Lo;
}

// Enciphers `Len` bytes of `buf` in place. Buffers of fewer than 5 bytes have
// no quotient bit and stay as they are.
void szyfrujR(Lcrc key, uint8_t* buf, int32_t Len);

// Restores what szyfrujR made of `Len` bytes with the same key. Buffers of
// fewer than 5 bytes stay as they are.
void OdszyfrR(Lcrc key, uint8_t* buf, int32_t Len);

// On entry W is the generator, on return the checksum of `Len` bytes. The
// first byte takes no part; bytes missing from a buffer shorter than 3 count
// as 0.
void Check2(uint16_t& W, const uint8_t* buf, int32_t Len);

// The same three, one bit at a time as the algorithm is written down; they
// are the reference that the byte-wise forms above are held to.
namespace bitwise {
void szyfrujR(Lcrc key, uint8_t* buf, int32_t Len);
void OdszyfrR(Lcrc key, uint8_t* buf, int32_t Len);
void Check2(uint16_t& W, const uint8_t* buf, int32_t Len);
}  // namespace bitwise

}  // namespace mtw
