/*
 * Checks the way from a text of shifts to the cheapest roster. ParseShiftPatterns turns the text
 * into patterns of a start hour and a length, which may run over midnight, and CheapestRoster
 * decides how many agents work each pattern so that the hours have the agents they need for the
 * fewest agent-hours. A solution's status is looked at before its roster, because the roster is
 * empty when some hour cannot be covered. Totals are compared where several rosters may be equally
 * cheap, and single shifts only where there is one best answer.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "staffing/Roster.h"

namespace {

// Hours not listed need nobody; an hour listed twice keeps its last need.
std::array<int, 24> Needs(std::initializer_list<std::pair<int, int>> HoursAndNeeds) {
    std::array<int, 24> Need{};
    for (const auto& [Hour, N] : HoursAndNeeds) Need[Hour] = N;
    return Need;
}

// EXPECT rather than ASSERT, since ASSERT returns without a value and works only in a void
// function.
std::vector<TShiftPattern> Patterns(const char* Text) {
    const TPatternsParse Parse = ParseShiftPatterns(Text);
    EXPECT_EQ(Parse.Error, "") << Text;
    return Parse.Patterns;
}

// More agents than needed are fine: shifts are longer than the peaks they cover.
void ExpectCovers(const TRoster& Roster, const std::array<int, 24>& Need) {
    for (int Hour = 0; Hour < 24; ++Hour) EXPECT_GE(Roster.OnDuty[Hour], Need[Hour]) << Hour;
}

}  // namespace

TEST(ShiftPatterns, TextsReadAndWritten) {
    struct TCase {
        const char* Text;
        std::vector<TShiftPattern> Expected;
    };
    // Patterns keep the order of the text, spaces after a semicolon are skipped, a repeated
    // pattern is kept once, and a start at 24 is read as 0.
    const std::vector<TCase> Cases = {
        {"8-16;10-18; 12-20", {{8, 8}, {10, 8}, {12, 8}}},
        {"22-6", {{22, 8}}},
        {"0-24", {{0, 24}}},
        {"20-24;8-16;8-16", {{20, 4}, {8, 8}}},
        {"24-8", {{0, 8}}},
    };
    for (const TCase& Case : Cases) {
        const TPatternsParse Parse = ParseShiftPatterns(Case.Text);
        if (Case.Expected.empty()) {
            EXPECT_NE(Parse.Error, "") << Case.Text;
            continue;
        }
        EXPECT_EQ(Parse.Error, "") << Case.Text;
        EXPECT_EQ(Parse.Patterns, Case.Expected) << Case.Text;
    }
    EXPECT_EQ(PatternText({22, 8}), "22-6");
    // Shifts cannot wrap as a pattern does, so 22-6 becomes two pieces; 16-24 ends exactly at
    // midnight and stays whole.
    EXPECT_EQ(PatternShifts({22, 8}), "22-24;0-6");
    EXPECT_EQ(PatternShifts({16, 8}), "16-24");
    EXPECT_EQ(PatternShifts({0, 24}), "0-24");
    EXPECT_TRUE(PatternCovers({22, 8}, 23));
    EXPECT_TRUE(PatternCovers({22, 8}, 5));
    // The end hour is not covered: 22-6 has its last agent on duty in the hour from 5 to 6.
    EXPECT_FALSE(PatternCovers({22, 8}, 6));
    EXPECT_FALSE(PatternCovers({22, 8}, 21));
    EXPECT_EQ(HourName(23), "23:00-00:00");
}

TEST(ShiftPatterns, EveryStartOfALength) {
    const TPatternsParse Eight = ParseShiftPatterns("8h");
    ASSERT_EQ(Eight.Patterns.size(), 24u);
    for (int Start = 0; Start < 24; ++Start)
        EXPECT_EQ(Eight.Patterns[Start], (TShiftPattern{Start, 8}));
    // Whatever its start, a 24-hour shift covers the same hours, so one pattern stands for all.
    EXPECT_EQ(ParseShiftPatterns("24h").Patterns.size(), 1u);
    // 24 starts of 8 hours and 24 of 4; 8-16 is already among the first.
    EXPECT_EQ(ParseShiftPatterns("8h;4h;8-16").Patterns.size(), 48u);
}

TEST(ShiftPatterns, RefusalsSayWhichEntryAndWhy) {
    for (const char* Text : {"8-8", "8", "8.5-16", "0h", "25h", "8-25", "-3-5", "a-b", "", " ; "}) {
        const TPatternsParse Parse = ParseShiftPatterns(Text);
        EXPECT_NE(Parse.Error, "") << Text;
        EXPECT_TRUE(Parse.Patterns.empty() || !Parse.Error.empty());
    }
    // Entries are counted from 1, and the text of the entry is quoted.
    EXPECT_EQ(ParseShiftPatterns("8-16;8-8").Error,
              "entry 2, \"8-8\", starts and ends at the same hour; an all-day shift is 0-24");
}

// Answers worked out by hand.
TEST(CheapestRoster, KnownOptima) {
    struct TCase {
        const char* Patterns;
        std::array<int, 24> Need;
        long long AgentHours;
    };
    std::array<int, 24> Flat{};
    Flat.fill(3);
    const std::vector<TCase> Cases = {
        // 8-16 covers 8..15, 12-20 covers 12..19: 2 agents 8-16 and 3 agents 12-20.
        {"8-16;10-18;12-20", Needs({{8, 2}, {9, 2}, {12, 3}, {13, 3}, {19, 3}}), 40},
        // Only the middle pattern covers 10..17 in one: 4 agents on 10-18 beat two patterns.
        {"8-16;10-18;12-20", Needs({{10, 4}, {17, 4}}), 32},
        // A need over midnight covered by the wrapping pattern alone.
        {"8-16;16-24;22-6", Needs({{23, 2}, {0, 2}, {5, 1}}), 16},
        // Three 8-hour shifts round the clock, 3 agents each hour: 9 agents, 72 agent-hours.
        {"0-8;8-16;16-24", Flat, 72},
        // Any start allowed: a 24-hour need of 3 takes 72 agent-hours too.
        {"8h", Flat, 72},
        // Hours needing 0 everywhere: nobody.
        {"8h", Needs({}), 0},
        // One hour's need 5: five agents of any pattern covering it, of the shorter length.
        {"8h;4h", Needs({{3, 5}}), 20},
    };
    for (const TCase& Case : Cases) {
        // 25 is the cost of an agent-hour, so the 40 agent-hours of the first case cost 1000.
        const TRosterSolution Solution = CheapestRoster(Case.Need, Patterns(Case.Patterns), 25);
        ASSERT_EQ(Solution.Status, TRosterStatus::Cheapest) << Case.Patterns;
        EXPECT_EQ(Solution.Roster.AgentHours, Case.AgentHours) << Case.Patterns;
        EXPECT_DOUBLE_EQ(Solution.Roster.Cost, 25.0 * Case.AgentHours);
        ExpectCovers(Solution.Roster, Case.Need);
        // The total is added up again from the shifts, for the first case 2 * 8 + 3 * 8 = 40, so
        // that it cannot drift from the roster it describes.
        long long Hours = 0;
        for (const TRosterShift& Shift : Solution.Roster.Shifts) {
            EXPECT_GE(Shift.Agents, 1);
            Hours += static_cast<long long>(Shift.Agents) * Shift.Pattern.Hours;
        }
        EXPECT_EQ(Hours, Solution.Roster.AgentHours);
    }
}

TEST(CheapestRoster, TheRosterItselfWhereItIsTheOnlyCheapestOne) {
    // Only 8-16 covers hour 8 and only 12-20 covers hour 19, which forces 2 and 3 agents. These
    // already cover the other hours, so anyone on 10-18 would only add cost.
    const TRosterSolution Solution = CheapestRoster(
        Needs({{8, 2}, {9, 2}, {12, 3}, {13, 3}, {19, 3}}), Patterns("8-16;10-18;12-20"), 1);
    ASSERT_EQ(Solution.Status, TRosterStatus::Cheapest);
    ASSERT_EQ(Solution.Roster.Shifts.size(), 2u);
    EXPECT_EQ(Solution.Roster.Shifts[0].Pattern, (TShiftPattern{8, 8}));
    EXPECT_EQ(Solution.Roster.Shifts[0].Agents, 2);
    EXPECT_EQ(Solution.Roster.Shifts[1].Pattern, (TShiftPattern{12, 8}));
    EXPECT_EQ(Solution.Roster.Shifts[1].Agents, 3);
    EXPECT_EQ(Solution.Roster.OnDuty[8], 2);
    // Both shifts are on duty at 12, giving 2 + 3 agents where 3 are needed.
    EXPECT_EQ(Solution.Roster.OnDuty[12], 5);
    EXPECT_EQ(Solution.Roster.OnDuty[20], 0);
}

// Round the clock, one agent each hour, 16-hour shifts from 0, 8 and 16: half an agent on each
// would do (24 agent-hours), but agents are whole, so two of them (32 agent-hours).
TEST(CheapestRoster, WholeAgentsWhereHalvesWouldDo) {
    std::array<int, 24> Need{};
    Need.fill(1);
    // One agent leaves eight hours of the day empty, while any two of these patterns cover it all,
    // with eight hours covered twice.
    const TRosterSolution Solution = CheapestRoster(Need, Patterns("0-16;8-24;16-8"), 1);
    ASSERT_EQ(Solution.Status, TRosterStatus::Cheapest);
    EXPECT_EQ(Solution.Roster.AgentHours, 32);
    ExpectCovers(Solution.Roster, Need);
}

TEST(CheapestRoster, HoursNoPatternCoversAreNamed) {
    const TRosterSolution Solution =
        CheapestRoster(Needs({{7, 1}, {9, 2}, {20, 1}, {21, 0}}), Patterns("8-16;10-18;12-20"), 1);
    EXPECT_EQ(Solution.Status, TRosterStatus::Uncovered);
    // Hour 7 comes before the first start and hour 20 is the end of the last shift. Hour 21 is not
    // covered either, but needs nobody and so is not named.
    EXPECT_EQ(Solution.Uncovered, (std::vector<int>{7, 20}));
    EXPECT_TRUE(Solution.Roster.Shifts.empty());
}

TEST(CheapestRoster, LargeNeedsStayWhole) {
    std::array<int, 24> Need{};
    // Needs from 90000 to 100000, uneven from hour to hour.
    for (int Hour = 0; Hour < 24; ++Hour) Need[Hour] = 90000 + 1000 * ((Hour * 7) % 11);
    const TRosterSolution Solution = CheapestRoster(Need, Patterns("8h;6h"), 0.5);
    // A search this large may end without proof that its roster is the cheapest, but the roster
    // must still cover the need.
    ASSERT_TRUE(Solution.Status == TRosterStatus::Cheapest ||
                Solution.Status == TRosterStatus::NotProven);
    ExpectCovers(Solution.Roster, Need);
    // An agent-hour fills the need of one hour by one, so no roster can take fewer agent-hours
    // than the sum of the needs.
    const long long Lower = std::accumulate(Need.begin(), Need.end(), 0LL);
    EXPECT_GE(Solution.Roster.AgentHours, Lower);
}
