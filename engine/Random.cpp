#include "engine/Random.h"

#include <chrono>

namespace Random {
namespace {

// xoshiro256** by Blackman and Vigna: fast, small state, good statistical quality.
struct TState {
    std::uint64_t S[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};
    std::uint64_t Draws = 0;
};

thread_local TState State;

std::uint64_t Rotl(std::uint64_t X, int K) { return (X << K) | (X >> (64 - K)); }

std::uint64_t SplitMix(std::uint64_t& X) {
    std::uint64_t Z = (X += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

}  // namespace

void Seed(std::uint64_t Value) {
    std::uint64_t X = Value;
    for (auto& Word : State.S) Word = SplitMix(X);
    State.Draws = 0;
}

std::uint64_t Bits() {
    auto& S = State.S;
    const std::uint64_t Result = Rotl(S[1] * 5, 7) * 9;
    const std::uint64_t T = S[1] << 17;
    S[2] ^= S[0];
    S[3] ^= S[1];
    S[1] ^= S[2];
    S[0] ^= S[3];
    S[2] ^= T;
    S[3] = Rotl(S[3], 45);
    ++State.Draws;
    return Result;
}

double Uniform() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }

std::uint64_t ClockSeed() {
    using namespace std::chrono;
    const auto Now = system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(Now).count());
}

std::uint64_t DrawCount() { return State.Draws; }

}  // namespace Random
