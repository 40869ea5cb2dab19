// A running accumulator of observations: count, sum, smallest and largest.
#pragma once

#include <cstdint>
#include <limits>

class TStatsrec {
public:
    void AddValue(double X);

    double Sum = 0;
    double Min = 1e30;
    // Starts below every observation, so that a series of negative values still gets its
    // largest one (starting at 0 would report 0 for it).
    double Max = -std::numeric_limits<double>::infinity();
    std::int32_t Count = 0;
};
