// The program's random numbers: one stream for each purpose, so that two cases that differ in one
// server, one mean or one count draw every other number the same (common random numbers that
// stay common), and a class or server added to a case shifts nothing the others draw.
//
// The scheme, written down so that anyone can repeat a run from its seed:
// - A generator is SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
//   generators", 2014): a 64-bit counter advanced by the golden gamma 0x9E3779B97F4A7C15, each
//   output the counter passed through the finaliser Mix below. One word of state, so a job can
//   carry the seed of its own.
// - A stream's seed is Mix(Mix(RunSeed) ^ Mix(SourceId)), where SourceId is the FNV-1a hash
//   (64 bits) of a text naming the source: "arrivals:" or "keys:" followed by the class letter
//   in upper case and, for a second class of the same letter, "#2" and so on. The run seed is
//   the replication's (the base seed for replication 1), which depends only on the base seed
//   and the replication number.
// - Exponential arrivals (without a profile, or with one of a single factor) are a thinned
//   Poisson process drawn from the "arrivals" stream, each with its job's key, so that a faster
//   rate only adds arrivals (PoissonArrivals.h). Other arrivals draw their intervals from the
//   "arrivals" stream, and every job draws a key from its class's "keys" stream as it is made,
//   the next arrival of its class.
//   Its patience comes from the generator seeded Mix(Key ^ PatienceTag), its process time from the
//   one seeded Mix(Key ^ ProcessTag), whichever line serves it and whenever it starts: a job's
//   draws do not depend on what other jobs do.
#pragma once

#include <cstdint>
#include <string_view>

namespace Random {

// The SplitMix64 finaliser: a bijection of 64 bits whose every output bit depends on every input
// bit.
constexpr std::uint64_t Mix(std::uint64_t Z) {
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

// FNV-1a, 64 bits, of a text: a source's identity.
constexpr std::uint64_t Fnv1a(std::string_view Text) {
    std::uint64_t Hash = 0xCBF29CE484222325ull;
    for (const char C : Text) {
        Hash ^= static_cast<unsigned char>(C);
        Hash *= 0x100000001B3ull;
    }
    return Hash;
}

namespace Detail {
// Draws made by samplers on this thread since the last ResetDrawCount (for tests that check that
// a sampler drew nothing).
inline thread_local std::uint64_t Draws = 0;
}  // namespace Detail

// One random stream.
class TStream {
public:
    static constexpr std::uint64_t Gamma = 0x9E3779B97F4A7C15ull;
    constexpr explicit TStream(std::uint64_t Seed = 0) : FState(Seed) {}

    // The next 64 bits, counted as a sampler's draw.
    std::uint64_t Bits() {
        ++Detail::Draws;
        return Mix(FState += Gamma);
    }
    // Uniform on [0, 1), 53 random bits.
    double Uniform() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }
    // The next 64 bits as a key for another stream: not a sampler's draw.
    std::uint64_t Key() { return Mix(FState += Gamma); }
    std::uint64_t State() const { return FState; }

private:
    std::uint64_t FState;
};

// The seed of the stream of a source within a run.
constexpr std::uint64_t StreamSeed(std::uint64_t RunSeed, std::string_view Source) {
    return Mix(Mix(RunSeed) ^ Mix(Fnv1a(Source)));
}

// What a job's key is used for.
inline constexpr std::uint64_t ProcessTag = Fnv1a("process");
inline constexpr std::uint64_t PatienceTag = Fnv1a("patience");

// A job's own generator for one purpose.
inline TStream JobStream(std::uint64_t Key, std::uint64_t Tag) { return TStream(Mix(Key ^ Tag)); }

// A seed from the time of day to the millisecond, as every interactive run uses.
std::uint64_t ClockSeed();
// Draws made by samplers on this thread since the last ResetDrawCount.
inline std::uint64_t DrawCount() { return Detail::Draws; }
inline void ResetDrawCount() { Detail::Draws = 0; }

}  // namespace Random
