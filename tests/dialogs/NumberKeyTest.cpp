// The number boxes' key rule where it reaches past what a keyboard test can type: control
// characters and a regional separator outside ASCII.
#include <gtest/gtest.h>

#include "case/RowDialogs.h"

namespace {

struct TKey {
    const char* Text;
    bool AtStart;
    char32_t Key;
    bool Passes;
};

TEST(NumberKeyPasses, ControlCharactersAndNonAsciiSeparators) {
    TFormatSettings Arabic;
    Arabic.DecimalSeparator = "\u066B";  // the Arabic decimal separator, two bytes in UTF-8
    const TKey Cases[] = {
        {"1", false, U'\b', true},        {"1", false, U'\x16', false},  // Backspace, Ctrl+V
        {"1", false, U'\x03', false},     {"", true, U'\r', false},
        {"1", false, U'\u066B', true},    {"1\u066B5", false, U'.', false},
        {"1.5", false, U'\u066B', false}, {"15", false, U'\u0665', false},  // an Arabic digit
        {"", true, U'-', true},           {"", false, U'-', false},
    };
    for (const TKey& C : Cases)
        EXPECT_EQ(NumberKeyPasses(C.Text, C.AtStart, C.Key, Arabic), C.Passes)
            << C.Text << " + U+" << std::hex << static_cast<unsigned>(C.Key);
}

TEST(NumberBoxText, AnEmptyBoxHoldsZero) {
    EXPECT_EQ(NumberBoxText(""), "0");
    EXPECT_EQ(NumberBoxText("-"), "-");
}

}  // namespace
