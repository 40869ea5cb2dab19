// A sum of doubles that is exact until it is read, and then rounded once to the nearest double.
// Its result does not depend on the order of the terms, so a total taken as jobs finish equals
// the same total taken over the finished jobs in arrival order, to the last bit.
#pragma once

#include <array>
#include <cstdint>

class TExactSum {
public:
    void Add(double X) {
        std::uint64_t Bits;
        __builtin_memcpy(&Bits, &X, sizeof Bits);
        const int Biased = static_cast<int>((Bits >> 52) & 0x7FF);
        if (Biased == 0x7FF) {
            AddSpecial(X);
            return;
        }
        std::uint64_t Mantissa = Bits & ((std::uint64_t{1} << 52) - 1);
        if (Biased != 0) Mantissa |= std::uint64_t{1} << 52;
        if (Mantissa == 0) return;
        // X = Mantissa * 2^(max(Biased, 1) - 1075); bit 0 of the accumulator weighs 2^-1074.
        const int Position = (Biased == 0 ? 1 : Biased) - 1;
        const int Limb = Position >> 5;
        const int Shift = Position & 31;
        // Mantissa << Shift is at most 85 bits, cut into three 32-bit pieces; the two-step
        // shifts keep every shift count below 64.
        const auto Low = static_cast<std::int64_t>((Mantissa << Shift) & 0xFFFFFFFFu);
        const auto Mid = static_cast<std::int64_t>(((Mantissa >> 1) >> (31 - Shift)) & 0xFFFFFFFFu);
        const auto High = static_cast<std::int64_t>((Mantissa >> 1) >> (63 - Shift));
        if (Bits >> 63) {
            FLimbs[Limb] -= Low;
            FLimbs[Limb + 1] -= Mid;
            FLimbs[Limb + 2] -= High;
        } else {
            FLimbs[Limb] += Low;
            FLimbs[Limb + 1] += Mid;
            FLimbs[Limb + 2] += High;
        }
        // Each limb takes 2^31 terms before it could overflow; carry long before that.
        if (++FTerms == (1u << 30)) Carry();
    }
    TExactSum& operator+=(const TExactSum& Other);
    // The exact sum rounded to the nearest double (ties to even).
    double Value() const;
    void Clear() { *this = TExactSum(); }

private:
    void AddSpecial(double X);
    void Carry();
    // 32 bits of the fixed-point sum per limb, in 64-bit signed limbs so that carries can wait.
    static constexpr int LimbCount = 70;
    std::array<std::int64_t, LimbCount> FLimbs{};
    std::uint32_t FTerms = 0;
    double FSpecial = 0;  // infinities and NaNs, summed as usual
    bool FHasSpecial = false;
};
