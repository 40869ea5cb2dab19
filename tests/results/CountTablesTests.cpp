/*
 * Checks the job count and server summary tables against runs scripted job by job, so every
 * expected cell can be worked out on paper. Each test registers classes and servers, files its
 * jobs, then compares the complete rows, order included. Only the server table takes format
 * settings, since the count table holds plain integers.
 */
#include <gtest/gtest.h>

#include "ResultFixtures.h"
#include "results/JobCounts.h"
#include "results/ServerSummary.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

TEST(JobCounts, CountsEveryJobThatDepartedAfterService) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    for (int I = 0; I < 7; ++I) Run.Served(A, S, I, 0, 1);
    Run.Served(A, S, 7, 0, 0);  // served in no time: still processed
    Run.GaveUp(A, 8, 3);
    Run.GaveUp(A, 9, 3);
    for (int I = 0; I < 3; ++I) Run.Waiting(A, 20 + I);
    // 8 processed and 2 given up make 10 finished; the 3 still waiting bring the total to 13.
    const TTextRows Expected = {{"A", "13", "8", "2", "10", "3"}};
    EXPECT_EQ(JobCountRows(Run.Sim), Expected);
}

TEST(JobCounts, LettersInAlphabeticalOrderThenLettersOutsideTheAlphabet) {
    TScriptedRun Run;
    auto& C = Run.AddClass("C");
    auto& Umlaut = Run.AddClass("\xC3\x84");  // "Ä"
    auto& Small = Run.AddClass("a");
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(Umlaut, S, 0, 0, 1);
    Run.Served(C, S, 1, 0, 1);
    Run.GaveUp(Small, 2, 1);
    Run.Waiting(A, 3);
    // Neither the order of registration nor of arrival shows here: the lowercase letter counts as
    // outside the alphabet and follows C.
    const TTextRows Expected = {{"A", "1", "0", "0", "0", "1"},
                                {"C", "1", "1", "0", "1", "0"},
                                {"a", "1", "0", "1", "1", "0"},
                                {"\xC3\x84", "1", "1", "0", "1", "0"}};
    EXPECT_EQ(JobCountRows(Run.Sim), Expected);
}

TEST(JobCounts, NoJobAtAllGivesOneEmptyRow) {
    TScriptedRun Run;
    Run.AddClass("A");
    const TTextRows Expected = {TTextRow(6)};
    EXPECT_EQ(JobCountRows(Run.Sim), Expected);
}

TEST(ServerSummary, RowsInFirstMetOrderThenIdleServersWithTheirOwnNumbers) {
    TScriptedRun Run(480, 480);
    auto& A = Run.AddClass("A");
    auto& S1 = Run.AddServer(1);
    Run.AddServer(2);
    auto& S3 = Run.AddServer(3);
    Run.AddServer(4);
    Run.Served(A, S3, 0, 0, 120);
    Run.GaveUp(A, 0.5, 30);  // a give-up counts for no server
    Run.Served(A, S1, 1, 0, 48);
    Run.Served(A, S3, 2, 118, 120);
    // Server 3 is busy 120 + 120 = 240 of 480, so 50.0%; server 1 has 48 of 480, so 10.0%.
    const TTextRows Expected = {{"3", "All", "2", "240.0", "50.0%"},
                                {"1", "All", "1", "48.0", "10.0%"},
                                {"2", "All", "0", "0.0", "0.0%"},
                                {"4", "All", "0", "0.0", "0.0%"}};
    EXPECT_EQ(ServerSummaryRows(Run.Sim, Point), Expected);
}

TEST(ServerSummary, UtilisationOfAClockThatNeverMovedHasNoValue) {
    // The second argument is the clock at the end; at 0 it would be the divisor of the
    // utilisation.
    TScriptedRun Run(10, 0);
    Run.AddServer(1);
    const TTextRows Expected = {{"1", "All", "0", "0.0", "-"}};
    EXPECT_EQ(ServerSummaryRows(Run.Sim, Point), Expected);
}

}  // namespace
