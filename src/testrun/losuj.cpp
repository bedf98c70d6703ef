#include "testrun/losuj.h"

#include <random>
#include <utility>

#include "testrun/czas.h"

namespace mtw {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

std::optional<uint32_t>& FixedSeed() {
    static std::optional<uint32_t> seed;
    return seed;
}

}  // namespace

std::optional<uint32_t> SetRandomSeedForTest(std::optional<uint32_t> seed) {
    return std::exchange(FixedSeed(), seed);
}

void Randomize() {
    // The time of day in hundredths holds hours, minutes, seconds and
    // hundredths. Runs started moments apart have seeds that differ in their
    // last digits only; the seed sequence spreads them over the whole state,
    // so that their orders have nothing in common.
    const uint32_t seed =
        FixedSeed() ? *FixedSeed() : static_cast<uint32_t>(Czas::OdczytajZegar());
    std::seed_seq seq{seed};
    Generator().seed(seq);
}

uint32_t Random(uint32_t n) {
    if (n == 0) return 0;
    std::uniform_int_distribution<uint32_t> d(0, n - 1);
    return d(Generator());
}

void Mieszaj(std::vector<uint16_t>& P, uint16_t n) {
    P.assign(static_cast<std::size_t>(n) + 1, 0);
    Randomize();
    uint32_t v = 1;
    while (v <= n) {
        const uint32_t slot = Random(n) + 1;
        if (P[slot] == 0) {
            P[slot] = static_cast<uint16_t>(v);
            ++v;
        }
    }
}

}  // namespace mtw
