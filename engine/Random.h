// The program's uniform random source. Each thread has its own, so that the batch runner can
// run replications side by side; the desktop program only ever uses one thread.
#pragma once

#include <cstdint>

namespace Random {

// Uniform on [0, 1), 53 random bits.
double Uniform();
void Seed(std::uint64_t Seed);
// A seed from the time of day to the millisecond, as every interactive run uses.
std::uint64_t ClockSeed();
// Number of values drawn since the last Seed (lets tests check that a sampler drew nothing).
std::uint64_t DrawCount();

}  // namespace Random
