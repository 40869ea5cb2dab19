/*
 * Checks how numbers, lengths of time in seconds and means over replications become text. The
 * number and clock tables run as parameterised tests: a struct holds the input and the expected
 * text, a PrintTo overload describes the call in a failure message, and a lambda names the case.
 * The mean table is walked by a loop inside one test. The constants Point and Comma supply two
 * sets of separators for these checks. One test switches the process-wide C locale and sets it to
 * "C" at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "results/ReplicationMeans.h"
#include "results/TextForms.h"
#include "tests/support/CommaLocale.h"

namespace {

const TFormatSettings Point{".", ",", ":"};
const TFormatSettings Comma{",", ".", "."};

struct TNumberCase {
    double Value;
    // P limits the significant digits and D sets the decimals. 12.3456 with P 3 and D 2 is first
    // rounded to 12.3 and then filled up to 12.30.
    int P;
    int D;
    const char* Point;
    const char* Comma;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TNumberCase; without it a failure shows the struct as raw bytes.
void PrintTo(const TNumberCase& Case, std::ostream* Out) {
    *Out << "FormatNumber(" << Case.Value << ", " << Case.P << ", " << Case.D << ")";
}

class FormatNumberTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(FormatNumberTest, WritesRoundedValueWithRegionalSeparators) {
    const TNumberCase& Case = GetParam();
    EXPECT_EQ(FormatNumber(Case.Value, Case.P, Case.D, Point), Case.Point);
    EXPECT_EQ(FormatNumber(Case.Value, Case.P, Case.D, Comma), Case.Comma);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumberTest,
    ::testing::Values(
        TNumberCase{1234.5, 5, 2, "1,234.50", "1.234,50"},
        TNumberCase{1234.5, 3, 2, "1.23E3", "1,23E3"}, TNumberCase{12.3456, 3, 2, "12.30", "12,30"},
        TNumberCase{12.3456, 5, 2, "12.35", "12,35"},
        TNumberCase{999.96, 5, 1, "1,000.0", "1.000,0"}, TNumberCase{1000, 3, 1, "1E3", "1E3"},
        TNumberCase{-12.5, 7, 2, "-12.50", "-12,50"}, TNumberCase{0.5, 5, 1, "0.5", "0,5"},
        TNumberCase{0, 5, 2, "0.00", "0,00"}, TNumberCase{-1234.5, 3, 2, "-1.23E3", "-1,23E3"},
        TNumberCase{1920, 7, 2, "1,920.00", "1.920,00"},
        TNumberCase{1234567.891, 7, 2, "1,234,568.00", "1.234.568,00"},
        TNumberCase{12345678, 6, 1, "1.23457E7", "1,23457E7"},
        TNumberCase{99999.6, 5, 1, "1E5", "1E5"},
        // Rounds to zero: no minus sign on a zero.
        TNumberCase{-0.001, 5, 2, "0.00", "0,00"}, TNumberCase{0.046, 3, 1, "0.0", "0,0"},
        TNumberCase{240, 6, 1, "240.0", "240,0"}),
    [](const auto& Info) { return "case" + std::to_string(Info.index); });

TEST(FormatNumber, ValueThatIsNotFiniteReadsDash) {
    EXPECT_EQ(FormatNumber(std::nan(""), 5, 2, Point), "-");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 5, 2, Point), "-");
}

struct TClockCase {
    double Seconds;
    const char* Text;
};

void PrintTo(const TClockCase& Case, std::ostream* Out) {
    *Out << "ClockText(" << Case.Seconds << ")";
}

class ClockTextTest : public ::testing::TestWithParam<TClockCase> {};

TEST_P(ClockTextTest, WritesHoursMinutesSeconds) {
    EXPECT_EQ(ClockText(GetParam().Seconds, Point), GetParam().Text);
}

// The last case is 7518 seconds, 2 x 3600 + 5 x 60 + 18. Should the product fall a hair short of
// that in floating point, rounding to the millisecond restores it before the cut.
INSTANTIATE_TEST_SUITE_P(Values, ClockTextTest,
                         ::testing::Values(TClockCase{3725, "01:02:05"},
                                           // A day is not dropped: the hours keep counting.
                                           TClockCase{90000, "25:00:00"},
                                           TClockCase{360000, "100:00:00"},
                                           TClockCase{2.5, "00:00:02"}, TClockCase{0, "00:00:00"},
                                           // To the millisecond first, then cut to the second.
                                           TClockCase{1.9996, "00:00:02"},
                                           TClockCase{1.9994, "00:00:01"},
                                           TClockCase{125.3 * 60, "02:05:18"}),
                         [](const auto& Info) { return "case" + std::to_string(Info.index); });

TEST(ClockText, UsesRegionalTimeSeparator) { EXPECT_EQ(ClockText(3725, Comma), "01.02.05"); }

}  // namespace

// The desktop program runs under the user's C locale; the texts must not follow it.
TEST(FormatNumber, IndependentOfTheProcessLocale) {
    // GTEST_SKIP returns from the test at once, so the reset at the end runs only where the locale
    // was switched.
    if (!UseCommaLocale()) GTEST_SKIP() << "no comma locale available";
    EXPECT_EQ(FormatNumber(1234.5678, 3, 2, TFormatSettings{}), "1.23E3");
    EXPECT_EQ(FormatNumber(1234.5, 7, 2, TFormatSettings{}), "1,234.50");
    EXPECT_EQ(FormatNumber(0.5, 5, 1, TFormatSettings{}), "0.5");
    // Left as it was, the locale would carry over into later tests. The checks above are EXPECT,
    // which go on after a failure, so this line is still reached.
    std::setlocale(LC_ALL, "C");
}

namespace {

// A mean over replications with its half-width: the width to two significant digits, the mean
// to the same place, both fixed; without a width the single run's form.
TEST(MeanText, HalfWidthToTwoSignificantDigitsAndTheMeanToTheSamePlace) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // The rounded width sets the place of the mean: 5321 becomes 5,300, so 1323456.7 goes to the
    // hundreds as 1,323,500; 0.0996 becomes 0.10, so 5 gets two decimals. The literals break after
    // \xB1 because a hex escape would take in the digit that follows.
    const struct {
        double Mean, HalfWidth;
        const char* Point;
        const char* Comma;
    } Cases[] = {
        {12.3456, 0.5678,
         "12.35\xC2\xB1"
         "0.57",
         "12,35\xC2\xB1"
         "0,57"},
        {0.45, 0.0049,
         "0.4500\xC2\xB1"
         "0.0049",
         "0,4500\xC2\xB1"
         "0,0049"},
        {1323456.7, 5321,
         "1,323,500\xC2\xB1"
         "5,300",
         "1.323.500\xC2\xB1"
         "5.300"},
        {5, 0.0996,
         "5.00\xC2\xB1"
         "0.10",
         "5,00\xC2\xB1"
         "0,10"},
        {-7.26, 1.04,
         "-7.3\xC2\xB1"
         "1.0",
         "-7,3\xC2\xB1"
         "1,0"},
        // All replications alike: the width is exactly 0, not rounded to the mean's decimals.
        {2, 0,
         "2.00\xC2\xB1"
         "0",
         "2,00\xC2\xB1"
         "0"},
        {0, -0.0,
         "0.00\xC2\xB1"
         "0",
         "0,00\xC2\xB1"
         "0"},
        {3, NaN, "3.00", "3,00"},
        {NaN, 1, "-", "-"},
    };
    for (const auto& C : Cases) {
        // The 5 and 2 shape the mean where the width is NaN or 0, as in 3.00 and 2.00. Beside any
        // other width they do not apply: 1,323,500 has more than five digits and still gets no
        // exponent.
        EXPECT_EQ(MeanText({C.Mean, C.HalfWidth}, 5, 2, Point), C.Point) << C.Mean;
        EXPECT_EQ(MeanText({C.Mean, C.HalfWidth}, 5, 2, Comma), C.Comma) << C.Mean;
    }
}

}  // namespace
