#include "engine/PoissonArrivals.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

void TPoissonArrivals::Start(std::uint64_t Seed, double Mean) {
    FSeed = Seed;
    // The power of two at or above 8 * Mean, taken from the number's exponent: exact, so no
    // maths library can make two builds choose another width.
    int Exponent = 0;
    const double Fraction = std::frexp(8 * Mean, &Exponent);
    FWidth = std::ldexp(1.0, Fraction == 0.5 ? Exponent - 1 : Exponent);
    FCountMean = FWidth / Mean;
    FSlot = -1;
    FPoints.clear();
    FNext = 0;
}

void TPoissonArrivals::Fill() {
    Random::TStream Stream(
        Random::Mix(FSeed + static_cast<std::uint64_t>(FSlot + 1) * Random::TStream::Gamma));
    const double U = Stream.Uniform();
    double Term = std::exp(-FCountMean);
    double Cumulative = Term;
    std::size_t Count = 0;
    // The count ends where its distribution first reaches U; the bound only guards against a
    // sum that rounding keeps below U.
    while (U >= Cumulative && Count < 1000) {
        ++Count;
        Term *= FCountMean / static_cast<double>(Count);
        Cumulative += Term;
    }
    FPoints.clear();
    const double From = static_cast<double>(FSlot) * FWidth;
    for (std::size_t I = 0; I < Count; ++I) {
        const double Place = Stream.Uniform();
        FPoints.emplace_back(From + Place * FWidth, Stream.Key());
    }
    std::sort(FPoints.begin(), FPoints.end());
    FNext = 0;
}

std::pair<double, std::uint64_t> TPoissonArrivals::Next() {
    while (FNext == FPoints.size()) {
        ++FSlot;
        Fill();
    }
    return FPoints[FNext++];
}
