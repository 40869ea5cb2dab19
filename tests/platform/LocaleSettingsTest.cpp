/*
 * Checks that FormatSettingsOf takes the decimal, thousands and time separators from the QLocale
 * it is given, not from fixed values.
 */
#include <gtest/gtest.h>

#include "platform/qt/LocaleSettings.h"

namespace {

TEST(LocaleSettings, SeparatorsComeFromTheLocale) {
    struct Case {
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char* Decimal;
        const char* Thousands;
        const char* Time;
    } Cases[] = {
        {QLocale::English, QLocale::UnitedStates, ".", ",", ":"},
        {QLocale::German, QLocale::Germany, ",", ".", ":"},
        {QLocale::Finnish, QLocale::Finland, ",", "\u00A0", "."},
    };
    // No single separator is the same in all three rows: Finnish, for one, groups thousands with a
    // no-break space and writes times with a dot.
    for (const Case& C : Cases) {
        const TFormatSettings Settings = FormatSettingsOf(QLocale(C.Language, C.Territory));
        EXPECT_EQ(Settings.DecimalSeparator, C.Decimal) << C.Language;
        EXPECT_EQ(Settings.ThousandSeparator, C.Thousands) << C.Language;
        EXPECT_EQ(Settings.TimeSeparator, C.Time) << C.Language;
    }
}

}  // namespace
