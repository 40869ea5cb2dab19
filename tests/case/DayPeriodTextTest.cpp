// The texts of arrival profiles and shifts: read with the reason a text is refused, written in
// their shortest form, and summed up for the tables.
#include <gtest/gtest.h>

#include "case/ProfileText.h"
#include "case/ShiftsText.h"

namespace {

// Each row fixes the whole message, with periods counted from 1 in typed order. A refused text
// must also leave Periods empty: "0:1;x:2" has a good first period, yet the expected count is 0,
// so a caller never gets half a profile. The limits are tested on both sides: a factor of 1000000
// passes and 1000001 does not.
TEST(ProfileText, ParsesAndRefusesWithTheReason) {
    const struct {
        const char* Text;
        const char* Error;  // "" when it is a profile
        std::size_t Periods;
    } Cases[] = {
        {"0:0.2;8:1.5;12:2;17:0.6", "", 4},
        {" 8 : 2 ; 20:0 ", "", 2},
        {"6.5:1", "", 1},
        {"", "it has no period", 0},
        {"8-1.5", "period 1, \"8-1.5\", is not an hour and a factor such as 8:1.5", 0},
        {"0:1;x:2", "period 2, \"x:2\", is not an hour and a factor such as 8:1.5", 0},
        {"0:1;24:2", "period 2 starts outside the day (hours from 0 to below 24)", 0},
        {"8:1;8:2", "period 2 does not start after the one before it", 0},
        {"0:1;9:-1", "period 2 has a negative factor", 0},
        {"0:0;12:0", "every factor is 0, so nobody would ever arrive", 0},
        {"0:1;9:1000000", "", 2},
        {"0:1;9:1000001", "period 2 has a factor above 1000000", 0},
        {"0:1e300", "period 1 has a factor above 1000000", 0},
    };
    // The text is streamed into both checks because a failure inside the loop would not otherwise
    // tell which row it came from.
    for (const auto& C : Cases) {
        const TProfileParse Parse = ParseProfile(C.Text);
        EXPECT_EQ(Parse.Error, C.Error) << C.Text;
        EXPECT_EQ(Parse.Periods.size(), C.Periods) << C.Text;
    }
    // Blanks and trailing zeros go, so 2.50 comes back as 2.5, while the period with factor 0
    // stays, since it ends the arrivals from hour 20.
    EXPECT_EQ(ProfileText(ParseProfile(" 8 : 2.50 ; 20:0 ").Periods), "8:2.5;20:0");
    // The summary takes the raw cell text rather than parsed periods. Text that does not parse is
    // returned unchanged, so a table still shows what was typed.
    EXPECT_EQ(ProfileSummary("0:0.2;8:1.5;12:2;17:0.6"), "4 periods");
    EXPECT_EQ(ProfileSummary("6:1"), "1 period");
    EXPECT_EQ(ProfileSummary(""), "");
    EXPECT_EQ(ProfileSummary("nonsense"), "nonsense");
}

// Unlike a profile's start hour, a shift's end may be 24. Messages number shifts as typed, though
// the result is sorted: in "1-2;13-17;8-14" the third typed shift sorts between the others and
// runs past 13, so it is reported against shift 2.
TEST(ShiftsText, ParsesAndRefusesWithTheReason) {
    const struct {
        const char* Text;
        const char* Error;  // "" when it is shifts
        std::size_t Periods;
    } Cases[] = {
        {"8-12;13-17", "", 2},
        {" 6.5 - 14 ", "", 1},
        {"0-6;22-24", "", 2},
        {"", "it has no shift", 0},
        {"8:12", "shift 1, \"8:12\", is not a start and an end hour such as 8-12", 0},
        {"8-12;x-17", "shift 2, \"x-17\", is not a start and an end hour such as 8-12", 0},
        {"8-25", "shift 1 lies outside the day (hours from 0 to 24)", 0},
        {"12-8", "shift 1 does not end after it starts", 0},
        {"8-12;11-17", "shift 2 does not start after the one before it ends", 0},
        // Typed in any order, kept in the order of the day; an overlap names the later typed.
        {"22-24;0-6", "", 2},
        {"13-17;8-12", "", 2},
        {"11-17;8-12", "shift 2 overlaps shift 1", 0},
        {"1-2;13-17;8-14", "shift 3 overlaps shift 2", 0},
    };
    for (const auto& C : Cases) {
        const TShiftsParse Parse = ParseShifts(C.Text);
        EXPECT_EQ(Parse.Error, C.Error) << C.Text;
        EXPECT_EQ(Parse.Periods.size(), C.Periods) << C.Text;
    }
    EXPECT_EQ(ShiftsText(ParseShifts(" 8 - 12.50 ; 13-17 ").Periods), "8-12.5;13-17");
    // Sorting happens while parsing, so the written text follows the day and not the typing.
    EXPECT_EQ(ShiftsText(ParseShifts("22-24;13-17;0-6").Periods), "0-6;13-17;22-24");
    EXPECT_EQ(ShiftsSummary("8-12;13-17"), "2 shifts");
    EXPECT_EQ(ShiftsSummary("8-17"), "1 shift");
    EXPECT_EQ(ShiftsSummary(""), "");
    EXPECT_EQ(ShiftsSummary("nonsense"), "nonsense");
}

}  // namespace
