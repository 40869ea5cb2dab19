// The program's uniform random source. Each thread has its own, so that the batch runner can
// run replications side by side; the desktop program only ever uses one thread.
#pragma once

#include <cstdint>

namespace Random {

// Uniform on [0, 1), 53 random bits.
double Uniform();
// The next 64 raw bits of the same stream (one draw, like Uniform).
std::uint64_t Bits();
void Seed(std::uint64_t Seed);
// A seed from the time of day to the millisecond, as every interactive run uses.
std::uint64_t ClockSeed();
// Number of values drawn since the last Seed (lets tests check that a sampler drew nothing).
std::uint64_t DrawCount();

// The source as a uniform random bit generator, so that the standard library's distributions
// draw from the program's one stream (and are repeated by its seed).
struct TBitSource {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() const { return Bits(); }
};

}  // namespace Random
