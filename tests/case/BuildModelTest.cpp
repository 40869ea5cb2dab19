/*
 * Fills the customer and server tables in memory, runs BuildModel over them and checks the
 * classes, servers and seconds per unit left in the TSim. The integer argument is the index of the
 * time unit, and optional format settings choose the decimal separator of the cells. Tables and
 * TSim are local to a test or to one pass of its loop, so no result depends on the order of the
 * tests. Cells that do not convert raise EConvertError, whose whole message is compared through
 * ConvertMessageOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "CaseFixtures.h"
#include "case/BuildModel.h"

namespace {

// Both rows carry server number 1 and so merge. The server takes its name from the first row (X,
// not Y) but its cost rate and protocol from the last (7 and Time first), while each line keeps
// the rate of its own row, 5 for the first.
TEST(BuildModel, TwoRowsOfOneServerMakeOneServerWithBothLines) {
    TCaseTables T;
    T.Class({"A", "a", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Class({"B", "b", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Line({"1", "X", "A", "Exponential", "1", "", "5", "Class first"});
    T.Line({"1", "Y", "B", "Constant", "3", "", "7", "Time first"});
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    ASSERT_EQ(Sim.Servers.size(), 1u);
    const TServer& Server = *Sim.Servers[0];
    EXPECT_EQ(Server.ServerName, "X");
    ASSERT_EQ(Server.ClassLines.size(), 2u);
    EXPECT_EQ(Server.ClassLines[0].Letter, "A");
    EXPECT_EQ(Server.ClassLines[1].Letter, "B");
    EXPECT_EQ(Server.ClassLines[1].Process->ProcessDist, TDistKind::Constant);
    EXPECT_DOUBLE_EQ(Server.ClassLines[0].Process->CostRate, 5);
    EXPECT_DOUBLE_EQ(Server.CostRate, 7);
    EXPECT_EQ(Server.Protocol, TProtocol::TimeFirst);
}

// Rows 2, 1, 2 give servers 2 and 1: the third row joins the server made by the first although
// another server lies between them. Rows of one server therefore need not be adjacent, and sorting
// by number would break this.
TEST(BuildModel, ServersInOrderOfTheirFirstRow) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Line({"2", "two", "A", "Exponential", "1", "", "0", "Class first"});
    T.Line({"1", "one", "A", "Exponential", "1", "", "0", "Class first"});
    T.Line({"2", "ignored", "A", "Uniform", "4", "", "0", "Class first"});
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    ASSERT_EQ(Sim.Servers.size(), 2u);
    EXPECT_EQ(Sim.Servers[0]->ServerNbr, 2);
    EXPECT_EQ(Sim.Servers[0]->ServerName, "two");
    EXPECT_EQ(Sim.Servers[0]->ClassLines.size(), 2u);
    EXPECT_EQ(Sim.Servers[1]->ServerNbr, 1);
    EXPECT_EQ(Sim.Servers[1]->ClassLines.size(), 1u);
}

TEST(BuildModel, ClassFieldsFromTheirColumns) {
    TCaseTables T;
    // Only the first character of the letter cell counts, and the distribution is matched without
    // regard to case. The numbers all differ, so two swapped columns would show; the empty fifth
    // cell is the CV, which an exponential distribution does not take.
    T.Class({"AB", "Walk-in", "exponential", "2.5", "", "30", "12", "4", "0.5"});
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    ASSERT_EQ(Sim.Classes.size(), 1u);
    const TCustomerClass& C = *Sim.Classes[0];
    EXPECT_EQ(C.Letter, "A");
    EXPECT_EQ(C.ClassName, "Walk-in");
    EXPECT_EQ(C.ArrivalDist, TDistKind::Exponential);
    EXPECT_DOUBLE_EQ(C.MeanInterarrival, 2.5);
    EXPECT_DOUBLE_EQ(C.MaxWait, 30);
    EXPECT_DOUBLE_EQ(C.JobProfit, 12);
    EXPECT_DOUBLE_EQ(C.GiveUpCost, 4);
    EXPECT_DOUBLE_EQ(C.WaitCostRate, 0.5);
}

TEST(BuildModel, RowsWithoutFirstCellAreSkipped) {
    TCaseTables T;
    // The "abc" would raise an error if the row were converted, so the test also shows that a row
    // without a letter is skipped before its numbers are looked at.
    T.Class({"", "not an entry", "Exponential", "abc", "", "10", "0", "0", "0"});
    T.Class({"B", "", "Exponential", "1", "", "10", "0", "0", "0"});
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    ASSERT_EQ(Sim.Classes.size(), 1u);
    EXPECT_EQ(Sim.Classes[0]->Letter, "B");
}

TEST(BuildModel, BadCellStopsTheBuildKeepingWhatWasBuilt) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    // Two cells of this row are bad. The message must name "abc" in the maximum wait, which is
    // converted before the "x" in the last column.
    T.Class({"B", "", "Exponential", "2", "", "abc", "0", "0", "x"});
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Class first"});
    TSim Sim;
    Sim.UnitSeconds = 60;
    // The message counts data rows from 1 without the fixed rows, so table row 3 is reported as
    // row 2. Class A stays, no server has been started, and UnitSeconds keeps its 60 although unit
    // 0 would have made it 86400.
    EXPECT_EQ(ConvertMessageOf([&] { BuildModel(Sim, T.Custgrid, T.Servergrid, 0); }),
              "'abc' is not a valid floating point value: row 2 of the Customer/Job Classes "
              "table, column \"Max wait time\".");
    EXPECT_EQ(Sim.Classes.size(), 1u);
    EXPECT_TRUE(Sim.Servers.empty());
    EXPECT_EQ(Sim.UnitSeconds, 60);
}

TEST(BuildModel, ServerNumbersAreDecimalWholeNumbers) {
    // Fractions, hexadecimal, words and values beyond the range of an int are refused. The empty
    // text is the exception: it makes the row no entry, so no message is expected.
    for (const char* Number : {"1.5", "0x10", "", "one", "99999999999"}) {
        TCaseTables T;
        T.Line({"x", "S", "A", "Exponential", "1", "", "0", "Class first"});
        // SetCell takes the column first and then the table row; row 2 is the first data row, the
        // one Line has just filled.
        T.Servergrid.SetCell(ServerCol::Number, 2, Number);  // an empty cell makes no entry
        TSim Sim;
        const std::string Message =
            ConvertMessageOf([&] { BuildModel(Sim, T.Custgrid, T.Servergrid, 3); });
        EXPECT_EQ(Message, *Number ? "'" + std::string(Number) +
                                         "' is not a valid integer value: row 1 of the Servers "
                                         "table, column \"Server #\"."
                                   : std::string())
            << Number;
    }
}

TEST(BuildModel, ServerLineWithoutClassIsLeftOut) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    // This is the only line of server 1, so leaving it out means the server is not created at all
    // and server 2 comes first in the list.
    T.Line({"1", "S", "", "Exponential", "1", "", "0", "Class first"});
    T.Line({"2", "T", "A", "Exponential", "1", "", "0", "Class first"});
    TSim Sim;
    ASSERT_NO_THROW(BuildModel(Sim, T.Custgrid, T.Servergrid, 3));
    ASSERT_EQ(Sim.Servers.size(), 1u);
    EXPECT_EQ(Sim.Servers[0]->ServerNbr, 2);
}

// Left out or not, the line's number cells convert in the order of any other line.
TEST(BuildModel, ServerLineWithoutClassStillHasItsCellsChecked) {
    // The second case has a bad mean and a bad cost rate and expects the mean to be named, which
    // fixes the order: server number, mean process time, cost rate.
    const struct {
        std::vector<std::string> Line;
        const char* Message;
    } Cases[] = {
        {{"x", "S", "", "Exponential", "1", "", "0", ""},
         "'x' is not a valid integer value: row 1 of the Servers table, column \"Server #\"."},
        {{"1", "S", "", "Exponential", "-", "", "y", ""},
         "'-' is not a valid floating point value: row 1 of the Servers table, column \"Mean "
         "process time\"."},
        {{"1", "S", "", "Exponential", "1", "", "y", ""},
         "'y' is not a valid floating point value: row 1 of the Servers table, column \"Cost "
         "per time unit\"."},
    };
    for (const auto& Case : Cases) {
        TCaseTables T;
        T.Line(Case.Line);
        TSim Sim;
        EXPECT_EQ(ConvertMessageOf([&] { BuildModel(Sim, T.Custgrid, T.Servergrid, 3); }),
                  Case.Message);
    }
}

TEST(BuildModel, UnitSecondsFromTheTimeUnit) {
    // An index outside 0 to 4 leaves UnitSeconds as it was, and 7 is a value that none of the
    // units gives. An 8 hour day counts 8 * 3600 = 28800 seconds.
    const struct {
        int Index;
        int Seconds;
    } Cases[] = {{0, 86400}, {1, 28800}, {2, 3600}, {3, 60}, {4, 1}, {-1, 7}, {5, 7}};
    for (const auto& Case : Cases) {
        TCaseTables T;
        TSim Sim;
        Sim.UnitSeconds = 7;
        BuildModel(Sim, T.Custgrid, T.Servergrid, Case.Index);
        EXPECT_EQ(Sim.UnitSeconds, Case.Seconds) << "item " << Case.Index;
    }
}

TEST(BuildModel, EachTimeUnitByItsNameGivesItsSeconds) {
    // The units as the case page lists them: the item picked by its name sets its seconds.
    const struct {
        const char* Name;
        int Seconds;
    } Cases[] = {{"24 hour days", 86400},
                 {"8 hour days", 28800},
                 {"Hours", 3600},
                 {"Minutes", 60},
                 {"Seconds", 1}};
    // Equal sizes make a unit added to TimeUnits fail here until it gets its own case below.
    ASSERT_EQ(TimeUnits.size(), std::size(Cases));
    for (const auto& Case : Cases) {
        const auto Item = std::find_if(
            TimeUnits.begin(), TimeUnits.end(),
            [&](const TTimeUnit& Unit) { return std::string_view(Unit.Item) == Case.Name; });
        // Stops before a name that was not found could turn into index 5, which BuildModel would
        // ignore.
        ASSERT_NE(Item, TimeUnits.end()) << Case.Name;
        TCaseTables T;
        TSim Sim;
        BuildModel(Sim, T.Custgrid, T.Servergrid, static_cast<int>(Item - TimeUnits.begin()));
        EXPECT_EQ(Sim.UnitSeconds, Case.Seconds) << Case.Name;
    }
}

TEST(BuildModel, CommaLocaleReadsCommaAndPoint) {
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    // The point is the thousand separator here, yet "1.5" must still read as 1.5 and not as 15.
    Comma.ThousandSeparator = ".";
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2,5", "", "1.5", "0", "0", "0"});
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3, Comma);
    EXPECT_DOUBLE_EQ(Sim.Classes[0]->MeanInterarrival, 2.5);
    EXPECT_DOUBLE_EQ(Sim.Classes[0]->MaxWait, 1.5);
    // Under the point the comma is no separator.
    T.Custgrid.SetCell(CustCol::MaxWait, 2, "1.5");
    // The maximum wait is valid under both settings, so the error comes from the "2,5" in the mean
    // interarrival time.
    EXPECT_THROW(BuildModel(Sim, T.Custgrid, T.Servergrid, 3), EConvertError);
}

TEST(BuildModel, RebuildFreesThePreviousModel) {
    TCaseTables T = ProposedCase();
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    // A TSim that already holds a model may be built again: the second build replaces the first,
    // so the counts stay at one instead of growing to two.
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    EXPECT_EQ(Sim.Classes.size(), 1u);
    EXPECT_EQ(Sim.Servers.size(), 1u);
}

}  // namespace
