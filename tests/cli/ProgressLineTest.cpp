// The progress line's numbers: whatever the run length, they read as the number it is.
#include <gtest/gtest.h>

#include <limits>

#include "cli/ProgressLine.h"

TEST(ProgressLine, SimulatedTimeShowsAnyRunLengthAsItsNumber) {
    const double Infinity = std::numeric_limits<double>::infinity();
    struct TCase {
        double SimTime, RunLength;
        const char* Text;
    };
    const TCase Cases[] = {
        {12.75, 480, "simulated time 12.75 of 480"},
        {0.000125, 0.5, "simulated time 0.000125 of 0.5"},
        {98765432.4, 1e9, "simulated time 98765432 of 1000000000"},
        // Past what a 64-bit integer holds: a cast would print a negative number here.
        {3.5e18, 1e20, "simulated time 3.5e+18 of 1e+20"},
        {1234567, Infinity, "simulated time 1234567 of infinity"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SimulatedTimeText(Case.SimTime, Case.RunLength), Case.Text);
}
