// Throughput of the record cipher and the header checksum, byte-wise beside
// the bit-by-bit reference, for the sizes the system uses (password slots,
// result records, program texts) and the largest buffer.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/szyfr.h"

namespace mtw {
namespace {

// The generator's seed is fixed, so the reference and the fast version work on the same bytes, in
// this run and in the next.
std::vector<uint8_t> Buffer(std::size_t n) {
    std::mt19937 rng(1);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

constexpr Lcrc kKey{0x6B3A, 0x91C5};

// The routine is a template argument, so one body times both versions. The cipher writes into the
// buffer it reads, and the buffer isn't refilled: each pass starts from what the previous one
// left.
template <void (*Op)(Lcrc, uint8_t*, int32_t)>
void BM_Cipher(benchmark::State& state) {
    std::vector<uint8_t> v = Buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Op(kKey, v.data(), static_cast<int32_t>(v.size()));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.size()));
}

template <void (*Op)(uint16_t&, const uint8_t*, int32_t)>
void BM_Check(benchmark::State& state) {
    std::vector<uint8_t> v = Buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Reset for each pass because Op updates it through the reference; the data is const here,
        // so each pass repeats the same computation.
        uint16_t w = 0x8005;
        Op(w, v.data(), static_cast<int32_t>(v.size()));
        benchmark::DoNotOptimize(w);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    // The last size is the greatest a uint16_t can hold.
    for (int n : {5, 20, 95, 512, 65535}) b->Arg(n);
}

BENCHMARK(BM_Cipher<szyfrujR>)->Name("szyfrujR")->Apply(Sizes);
BENCHMARK(BM_Cipher<bitwise::szyfrujR>)->Name("szyfrujR/bitwise")->Apply(Sizes);
BENCHMARK(BM_Cipher<OdszyfrR>)->Name("OdszyfrR")->Apply(Sizes);
BENCHMARK(BM_Cipher<bitwise::OdszyfrR>)->Name("OdszyfrR/bitwise")->Apply(Sizes);
BENCHMARK(BM_Check<Check2>)->Name("Check2")->Arg(64)->Arg(65535);
BENCHMARK(BM_Check<bitwise::Check2>)->Name("Check2/bitwise")->Arg(64)->Arg(65535);

}  // namespace
}  // namespace mtw
