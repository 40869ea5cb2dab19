// The number texts every cell and case file goes through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "CaseFixtures.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"

namespace {

// Values are rounded to 15 significant digits, so 0.1 + 0.2 gives "0.3" and 123456789012345678
// ends in 346E17. Plain decimals are used from 0.0001 up to below 1e15: 999999999999999 is written
// out, while 1e15 and 0.00009 take an exponent, without plus sign or leading zeros. Negative zero
// loses its sign.
TEST(FloatToStr, GeneralForm) {
    const struct {
        double Value;
        const char* Text;
    } Cases[] = {
        {2, "2"},
        {0.5, "0.5"},
        {9999, "9999"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
        {1.5e-5, "1.5E-5"},
        {1e20, "1E20"},
        {-1e-300, "-1E-300"},
        {1e15, "1E15"},
        {999999999999999, "999999999999999"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {10, "10"},
        {1e-5, "1E-5"},
        {0.00015, "0.00015"},
        {0.00009, "9E-5"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-1440, "-1440"},
        {2.5e-10, "2.5E-10"},
    };
    for (const auto& Case : Cases) EXPECT_EQ(FloatToStr(Case.Value, {}), Case.Text);
}

TEST(FloatToStr, RegionalSeparatorOnlyWithAFraction) {
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    EXPECT_EQ(FloatToStr(2.5, Comma), "2,5");
    EXPECT_EQ(FloatToStr(1.5e-5, Comma), "1,5E-5");
    EXPECT_EQ(FloatToStr(12, Comma), "12");
}

TEST(StrToFloat, PointAlwaysAndTheRegionalSeparator) {
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    // The thousand separator is not used for reading: "2.5" stays 2.5 and never becomes 25.
    Comma.ThousandSeparator = ".";
    EXPECT_DOUBLE_EQ(StrToFloat("2,5", Comma), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", Comma), 2.5);
    // Spaces around the number are ignored, and the comma works together with an exponent: -1.5 *
    // 100 = -150.
    EXPECT_DOUBLE_EQ(StrToFloat(" -1,5e2 ", Comma), -150);
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", {}), 2.5);
    EXPECT_EQ(ConvertMessageOf([] { StrToFloat("2,5", TFormatSettings{}); }),
              "'2,5' is not a valid floating point value");
    // Overflow as in "1e999" is an error and not infinity, and the words for infinity and
    // not-a-number are refused as well.
    for (const char* Bad : {"", "-", ".", "abc", "1e", "1,2,3", "1e999", "nan", "inf"})
        EXPECT_EQ(ConvertMessageOf([&] { StrToFloat(Bad, Comma); }),
                  "'" + std::string(Bad) + "' is not a valid floating point value");
}

// A toolkit may switch the C library to the user's locale; the conversions must not notice.
TEST(StrToFloat, IndependentOfTheProcessLocale) {
    if (!UseCommaLocale()) GTEST_SKIP() << "no comma locale available";
    // Makes sure the switch took hold; under a point locale the checks below would pass without
    // proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", {}), 2.5);
    EXPECT_EQ(FloatToStr(2.5, {}), "2.5");
    // The locale belongs to the whole process, so it is set back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

// Server numbers in a cell are decimal; only the case file's whole values may be hexadecimal.
TEST(StrToInt, DecimalInCellsHexadecimalOnlyInFiles) {
    // The limit is that of a 32-bit int: 2147483647 passes and one more fails. 0x80000000 is that
    // same 2147483648 and must be refused, not wrapped to a negative number.
    const struct {
        const char* Text;
        bool Cell;  // accepted by the cell conversion
        bool File;  // accepted by the case file reader
        int Value;
    } Cases[] = {
        {"12", true, true, 12},          {" -7 ", true, true, -7},
        {"+3", true, true, 3},           {"0x1F", false, true, 31},
        {"0X1f", false, true, 31},       {"$1F", false, false, 0},
        {"0x", false, false, 0},         {"1.0", false, false, 0},
        {"", false, false, 0},           {"2147483647", true, true, 2147483647},
        {"2147483648", false, false, 0}, {"0x80000000", false, false, 0},
    };
    for (const auto& Case : Cases) {
        int Value = 0;
        EXPECT_EQ(TryStrToInt(Case.Text, Value), Case.Cell) << Case.Text;
        if (Case.Cell) {
            EXPECT_EQ(Value, Case.Value) << Case.Text;
        }
        // Cleared so that the second conversion cannot pass on the value left by the first.
        Value = 0;
        EXPECT_EQ(TryStrToIntOrHex(Case.Text, Value), Case.File) << Case.Text;
        if (Case.File) {
            EXPECT_EQ(Value, Case.Value) << Case.Text;
        }
    }
    EXPECT_EQ(ConvertMessageOf([] { StrToInt("0x10"); }), "'0x10' is not a valid integer value");
}

}  // namespace
