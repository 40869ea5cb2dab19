// Values in a case file that the runner refuses instead of running something the user did not
// mean.
#include <gtest/gtest.h>

#include <utility>

#include "tests/cli/CliFixtures.h"

// The refusal comes from the RunTime key in the case file, not from an option, so it ends with
// ExitCode::Refused and leaves standard output empty. The message quotes the value as it was
// written.
TEST_F(CliTest, ARunTimeThatIsNoRunLengthIsRefusedAsTheRunCommandRefusesIt) {
    const struct {
        const char* RunTime;
        std::string Reason;
    } Cases[] = {
        {"8 hours", "is not a number; type the length in the chosen time unit."},
        {"abc", "is not a number; type the length in the chosen time unit."},
        {"1e400", "is too large a number; type a smaller length in the chosen time unit."},
        {"-5", "is not greater than 0; type a length greater than 0 in the chosen time unit."},
    };
    for (const auto& Case : Cases) {
        std::string Text = ProposedCaseText;
        // The 11 is the length of "RunTime=480". If the sample case no longer held that text, find
        // would return npos and replace would throw, so the loop cannot quietly run an unchanged
        // case.
        Text.replace(Text.find("RunTime=480"), 11, std::string("RunTime=") + Case.RunTime);
        const std::string Path = Write("case.sim", Text);
        const TCliResult Result = RunCli({Path, "--seed", "1"});
        EXPECT_EQ(Result.Code, ExitCode::Refused) << Case.RunTime;
        EXPECT_EQ(Result.Out, "") << Case.RunTime;
        EXPECT_EQ(Result.Err, "waitline-run: " + Path + ": The run length '" + Case.RunTime + "' " +
                                  Case.Reason + " --runtime gives one for this run.\n");
    }
    // Blanks around the number are fine.
    std::string Text = ProposedCaseText;
    // The value becomes " 48 ", with a blank on both sides, and the run must still end with Ok.
    Text.replace(Text.find("RunTime=480"), 11, "RunTime= 48 ");
    EXPECT_EQ(RunCli({Write("blanks.sim", Text), "--seed", "1"}).Code, ExitCode::Ok);
}

TEST_F(CliTest, ANumberTooLargeOrTooSmallInTheFileIsRefusedWithItsRow) {
    // The first pair names its type and the second takes it from there. 1e400 lies above the
    // largest double (about 1.8e308) and 1e-400 below the smallest one above zero (about
    // 4.9e-324).
    for (const auto& [Value, Size] : {std::pair{"1e400", "large"}, {"1e-400", "small"}}) {
        std::string Text = ProposedCaseText;
        // The 22 is the length of "MeanInterArrivalTime=2". Just the first match is changed, which
        // is why the message speaks of row 1.
        Text.replace(Text.find("MeanInterArrivalTime=2"), 22,
                     std::string("MeanInterArrivalTime=") + Value);
        const std::string Path = Write("odd.sim", Text);
        const TCliResult Result = RunCli({Path, "--seed", "1"});
        EXPECT_EQ(Result.Code, ExitCode::Refused) << Value;
        EXPECT_EQ(Result.Out, "");
        EXPECT_EQ(Result.Err, "waitline-run: " + Path + ": The case file holds '" + Value +
                                  "' for row 1 of the Customer/Job Classes table, column \"Avg. "
                                  "time between arrivals\": that number is too " +
                                  Size +
                                  ", and the row shows 1 in its place. Type the value you mean "
                                  "in the row's dialog.\n");
    }
}
