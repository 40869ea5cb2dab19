// What the Run command takes as a run length, and what it refuses with a sentence.
#include <gtest/gtest.h>

#include "case/RunCheck.h"
#include "platform/FormatSettings.h"

namespace {

const char* const InUnit = " in the chosen time unit.";

std::string NotANumber(const std::string& Text) {
    return "The run length '" + Text + "' is not a number; type the length" + InUnit;
}

TEST(RunLength, BlanksAroundTheNumberAreFineAnythingElseIsRefused) {
    const struct {
        const char* Text;
        std::string Refusal;
    } Cases[] = {
        {"480", ""},
        {"  1.5\t", ""},
        {"1e3", ""},
        {"+2", ""},
        {"8 hours", NotANumber("8 hours")},
        {"abc", NotANumber("abc")},
        {"12abc", NotANumber("12abc")},
        {"1,5", NotANumber("1,5")},  // the box is read with a point
        {"1.5.2", NotANumber("1.5.2")},
        {"2e", NotANumber("2e")},
        {"0x10", NotANumber("0x10")},
        {"", std::string("The run length is empty; type the length") + InUnit},
        {"   ", std::string("The run length is empty; type the length") + InUnit},
        {"0",
         std::string("The run length '0' is not greater than 0; type a length greater than 0") +
             InUnit},
        {" -3", std::string("The run length ' -3' is not greater than 0; type a length greater "
                            "than 0") +
                    InUnit},
        {"1e400", std::string("The run length '1e400' is too large a number; type a smaller "
                              "length") +
                      InUnit},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RunLengthRefusal(Case.Text), Case.Refusal) << '"' << Case.Text << '"';
}

TEST(RunLength, APointWhateverTheRegionalSettings) {
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    EXPECT_EQ(RunLengthRefusal("1.5"), "");
    EXPECT_EQ(RunLengthRefusal("1,5"), NotANumber("1,5"));
    FormatSettings = Saved;
}

TEST(TooLargeNumbers, OverflowIsToldApartFromOtherText) {
    for (const char* Text : {"1e400", "-1e400", "1.8e308", "123456789e302", " 1E+999 "})
        EXPECT_TRUE(IsTooLargeNumber(Text)) << Text;
    // An underflow is small, not large; text that is no number is no number.
    for (const char* Text : {"1e-400", "0.0000001e-320", "0e999", "1e308", "abc", "1e", ""})
        EXPECT_FALSE(IsTooLargeNumber(Text)) << Text;
    // Too small for any number but 0, and so told apart from 0 itself.
    for (const char* Text : {"1e-400", "-1e-400", "0.0000001e-320", " 2E-324 "})
        EXPECT_TRUE(IsTooSmallNumber(Text)) << Text;
    for (const char* Text : {"0e-400", "0", "1e-320", "1e400", "abc"})
        EXPECT_FALSE(IsTooSmallNumber(Text)) << Text;
    double Value = 7;
    EXPECT_FALSE(TryStrToFloat("1e400", Value));
    EXPECT_EQ(Value, 7);
}

}  // namespace
