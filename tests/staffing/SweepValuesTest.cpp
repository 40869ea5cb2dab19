/*
 * Checks that ParseSweepValues splits sweep text at commas and expands the ranges a..b and
 * a:b:step into strings, or throws std::invalid_argument when the text is no usable list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "staffing/SweepValues.h"

namespace {

using TValues = std::vector<std::string>;

TEST(SweepValues, ListsRangesAndSteps) {
    struct TCase {
        const char* Text;
        TValues Values;
    };
    // Values are compared as text, so 0.45 must come back without rounding digits. A step that
    // misses the end stops before it: 1:2:0.4 gives 1.8 last, as 2.2 would pass 2.
    const TCase Cases[] = {
        {"3,4,5", {"3", "4", "5"}},
        {" 7 ", {"7"}},
        {"Exponential,Constant", {"Exponential", "Constant"}},
        {"3..6", {"3", "4", "5", "6"}},
        {"9..9", {"9"}},
        {"0.4:0.6:0.05", {"0.4", "0.45", "0.5", "0.55", "0.6"}},
        {"0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},  // the last value is not lost to rounding
        {"1:2:0.4", {"1", "1.4", "1.8"}},
        {"-1:1:1", {"-1", "0", "1"}},
        // A range only when the whole item is one, of numbers; anything else is a value.
        {"0:0;8:1;17:0", {"0:0;8:1;17:0"}},
        {"0:0;8:1;17:0,0:0;8:2;17:0", {"0:0;8:1;17:0", "0:0;8:2;17:0"}},
        {"0:1", {"0:1"}},
        {"1:2:x", {"1:2:x"}},
        {"1:2:3:4", {"1:2:3:4"}},
        {"a..b", {"a..b"}},
        {"8-16;10-18", {"8-16;10-18"}},
        {"3..5,8", {"3", "4", "5", "8"}},
        {"1,0:2:1", {"1", "0", "1", "2"}},
    };
    for (const TCase& C : Cases) EXPECT_EQ(ParseSweepValues(C.Text), C.Values) << C.Text;
}

TEST(SweepValues, RefusesWhatIsNoListWithAReason) {
    // One bad item refuses the whole list: in "4,1:2:-1" the 4 alone would be fine.
    for (const char* Text :
         {"", "3,,4", "5..3", "1.5..3", "1:2:0", "2:1:0.5", "0..20000", "4,1:2:-1"})
        EXPECT_THROW(ParseSweepValues(Text), std::invalid_argument) << Text;
    // The limit of 10 is passed in, and 1..100 makes 100 values. The message is matched whole, so
    // rewording it breaks this test.
    try {
        ParseSweepValues("1..100", 10);
        ADD_FAILURE();
    } catch (const std::invalid_argument& Error) {
        EXPECT_STREQ(Error.what(), "the values '1..100' are more than 10; sweep fewer at once.");
    }
}

}  // namespace
