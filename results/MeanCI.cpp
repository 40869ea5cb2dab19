/*
 * Computes a mean and the half-width of its 95% confidence interval from a list of values.
 * MeanWithCI gathers count, mean and spread in two passes and scales the standard error by the
 * factor from StudentT975.
 */
#include "results/MeanCI.h"

#include <array>
#include <cmath>
#include <limits>

double StudentT975(int Df) {
    static constexpr std::array<double, 30> Table = {
        12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
        2.2010,  2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
        2.0796,  2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423};
    if (Df < 1) return std::numeric_limits<double>::quiet_NaN();
    // The table starts at one degree of freedom, so Df 1 reads index 0, 12.7062.
    if (Df <= 30) return Table[static_cast<std::size_t>(Df - 1)];
    // Cornish-Fisher expansion around the normal quantile; within 1e-5 beyond 30 degrees.
    const double Z = 1.959963984540054;
    const double Z3 = Z * Z * Z;
    const double Z5 = Z3 * Z * Z;
    const double Z7 = Z5 * Z * Z;
    const double N = Df;
    // The correction terms shrink as N grows, so the result falls towards Z.
    return Z + (Z3 + Z) / (4 * N) + (5 * Z5 + 16 * Z3 + 3 * Z) / (96 * N * N) +
           (3 * Z7 + 19 * Z5 + 17 * Z3 - 15 * Z) / (384 * N * N * N);
}

TMeanCI MeanWithCI(const std::vector<double>& Values) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    TMeanCI Result;
    double Sum = 0;
    for (const double V : Values)
        if (!std::isnan(V)) {
            Sum += V;
            ++Result.Count;
        }
    if (Result.Count == 0) return {NaN, NaN, 0};
    Result.Mean = Sum / Result.Count;
    if (Result.Count < 2) {
        Result.HalfWidth = NaN;
        return Result;
    }
    double Squares = 0;
    for (const double V : Values)
        if (!std::isnan(V)) Squares += (V - Result.Mean) * (V - Result.Mean);
    // Divides by Count - 1 because the mean comes from the same values. For 2, 4 and 6 the mean is
    // 4, Squares is 8 and StdDev is 2; the half-width is 4.3027 * 2 / sqrt(3), about 4.97.
    const double StdDev = std::sqrt(Squares / (Result.Count - 1));
    Result.HalfWidth = StudentT975(Result.Count - 1) * StdDev / std::sqrt(Result.Count);
    return Result;
}
