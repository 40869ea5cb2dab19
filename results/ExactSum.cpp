/*
 * Normalises, merges and rounds a sum held as 70 signed limbs of 32 bits each. Merging and reading
 * both carry first, since Add leaves limbs out of range. Value works on a copy, so reading does
 * not disturb the running sum. Once an infinity or NaN has been added, the limbs no longer matter
 * to the result.
 */
#include "results/ExactSum.h"

#include <cmath>

namespace {
__extension__ typedef unsigned __int128 TUint128;
}  // namespace

void TExactSum::AddSpecial(double X) {
    FSpecial += X;
    FHasSpecial = true;
}

// Leaves every limb but the last in 0 to 2^32 - 1, so the last alone holds the sign: a limb of -1
// becomes 2^32 - 1 and passes -1 up.
void TExactSum::Carry() {
    for (int I = 0; I + 1 < LimbCount; ++I) {
        const std::int64_t Over = FLimbs[I] >> 32;  // floor division by 2^32
        FLimbs[I] -= Over * (std::int64_t{1} << 32);
        FLimbs[I + 1] += Over;
    }
    FTerms = 0;
}

TExactSum& TExactSum::operator+=(const TExactSum& Other) {
    Carry();
    // Copied after this sum is carried, so adding a sum to itself works too.
    TExactSum Copy = Other;
    Copy.Carry();
    for (int I = 0; I < LimbCount; ++I) FLimbs[I] += Copy.FLimbs[I];
    FTerms = 2;
    Carry();
    if (Other.FHasSpecial) AddSpecial(Other.FSpecial);
    return *this;
}

double TExactSum::Value() const {
    if (FHasSpecial) return FSpecial;
    TExactSum Sum = *this;
    Sum.Carry();
    auto& Limbs = Sum.FLimbs;
    const bool Negative = Limbs[LimbCount - 1] < 0;
    if (Negative) {
        // The limbs below the top are non-negative even in a negative sum; negating all and
        // carrying again yields the magnitude.
        for (auto& Limb : Limbs) Limb = -Limb;
        Sum.Carry();
    }
    int Top = LimbCount - 1;
    while (Top >= 0 && Limbs[Top] == 0) --Top;
    if (Top < 0) return 0.0;
    // The top three limbs hold at least 65 significant bits; what lies below only decides
    // ties, so it is folded into the lowest bit.
    const int Low = Top >= 2 ? Top - 2 : 0;
    TUint128 Head = 0;
    for (int I = Top; I >= Low; --I) Head = (Head << 32) | static_cast<std::uint32_t>(Limbs[I]);
    for (int I = 0; I < Low; ++I)
        if (Limbs[I] != 0) {
            Head |= 1;
            break;
        }
    const double Magnitude = std::ldexp(static_cast<double>(Head), 32 * Low - 1074);
    return Negative ? -Magnitude : Magnitude;
}
