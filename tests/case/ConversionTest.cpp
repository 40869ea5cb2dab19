// The number texts every cell and case file goes through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "CaseFixtures.h"
#include "platform/FormatSettings.h"

namespace {

TEST(FloatToStr, GeneralForm) {
    const struct {
        double Value;
        const char* Text;
    } Cases[] = {
        {2, "2"},           {0.5, "0.5"},
        {9999, "9999"},     {-2.5, "-2.5"},
        {0, "0"},           {-0.0, "0"},
        {0.0001, "0.0001"}, {1.5e-5, "1.5E-5"},
        {1e20, "1E20"},     {-1e-300, "-1E-300"},
        {1e15, "1E15"},     {999999999999999, "999999999999999"},
        {0.1, "0.1"},       {1.0 / 3, "0.333333333333333"},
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
    Comma.ThousandSeparator = ".";
    EXPECT_DOUBLE_EQ(StrToFloat("2,5", Comma), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", Comma), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -1,5e2 ", Comma), -150);
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", {}), 2.5);
    EXPECT_EQ(ConvertMessageOf([] { StrToFloat("2,5", TFormatSettings{}); }),
              "'2,5' is not a valid floating point value");
    for (const char* Bad : {"", "-", ".", "abc", "1e", "1,2,3", "1e999", "nan", "inf"})
        EXPECT_EQ(ConvertMessageOf([&] { StrToFloat(Bad, Comma); }),
                  "'" + std::string(Bad) + "' is not a valid floating point value");
}

// A toolkit may switch the C library to the user's locale; the conversions must not notice.
// Without an installed comma locale, one is compiled into a scratch folder when the machine has
// the locale sources.
bool UseCommaLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const std::string Folder = "/tmp/waitline-locale-" + std::to_string(::getpid());
    const std::string Command = "mkdir -p " + Folder + " && localedef -i de_DE -f UTF-8 " + Folder +
                                "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(Command.c_str()) != 0) return false;
    ::setenv("LOCPATH", Folder.c_str(), 1);
    const bool Loaded = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::system(("rm -rf " + Folder).c_str());  // once loaded, the locale no longer needs them
    return Loaded;
}

TEST(StrToFloat, IndependentOfTheProcessLocale) {
    if (!UseCommaLocale()) GTEST_SKIP() << "no comma locale available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_DOUBLE_EQ(StrToFloat("2.5", {}), 2.5);
    EXPECT_EQ(FloatToStr(2.5, {}), "2.5");
    std::setlocale(LC_ALL, "C");
}

TEST(StrToInt, DecimalAndHexadecimal) {
    EXPECT_EQ(StrToInt("12"), 12);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    EXPECT_EQ(StrToInt("0x1F"), 31);
    EXPECT_EQ(ConvertMessageOf([] { StrToInt("2147483648"); }),
              "'2147483648' is not a valid integer value");
    EXPECT_EQ(ConvertMessageOf([] { StrToInt("1.0"); }), "'1.0' is not a valid integer value");
}

}  // namespace
