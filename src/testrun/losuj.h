#pragma once
// The random numbers of a run: one generator, reseeded from the time of day
// when a run fixes its order, so that two runs of one test ask the questions
// in different orders.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Reseeds the generator from the time of day (hours, minutes, seconds,
// hundredths), or from the seed a test fixed.
void Randomize();

// A number drawn uniformly from 0..n-1; 0 when n is 0.
uint32_t Random(uint32_t n);

// Fills P[1..n] with a random arrangement of the numbers 1..n: each next
// number goes into a slot drawn from 1..n that is still empty (0). P gets
// n + 1 entries; P[0] is not used and stays 0. Reseeds first.
void Mieszaj(std::vector<uint16_t>& P, uint16_t n);

// Tests fix the seed that Randomize takes; nullopt gives the time of day back.
std::optional<uint32_t> SetRandomSeedForTest(std::optional<uint32_t> seed);
using ScopedRandomSeed = ScopedSeam<&SetRandomSeedForTest>;

}  // namespace mtw
