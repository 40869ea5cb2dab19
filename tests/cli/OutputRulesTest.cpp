// Rules of the batch runner's output that no figure shows: a detail path in a missing folder is
// refused before the run, text columns align by characters, CSV quotes the fields that need it,
// one class's service figures are named once, and servers first met at one instant come in the
// described order.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "CliFixtures.h"
#include "cli/BatchReport.h"
#include "results/ResultReport.h"
#include "tests/support/Delimited.h"

namespace {

using json = nlohmann::json;

TEST_F(CliTest, ADetailPathInAMissingFolderIsRefusedBeforeTheRun) {
    const std::string Path = (Dir / "no such folder" / "jobs.csv").string();
    // Refused after the run, the report would have been printed.
    const TCliResult Result = RunCli({Proposed(), "--details", Path});
    EXPECT_EQ(Result.Code, ExitCode::Usage);
    EXPECT_EQ(Result.Err, "waitline-run: cannot write the detail list to '" + Path +
                              "': No such file or directory.\n");
    EXPECT_EQ(Result.Out, "");
    EXPECT_FALSE(std::filesystem::exists(Dir / "no such folder"));
}

// Code points of a line: what a terminal gives a column.
std::size_t Characters(const std::string& Line) {
    std::size_t Count = 0;
    for (const char C : Line) Count += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    return Count;
}

TEST(TextOutput, ColumnsAlignByCharactersWithAMultiByteSeparator) {
    // A narrow no-break space groups the digits, three bytes in UTF-8, as some locales do.
    TFormatSettings Settings;
    Settings.DecimalSeparator = ",";
    Settings.ThousandSeparator = "\u202F";
    TReplicationReport Report;
    Report.FigureNames = {"Total profit", "Avg waiting time", "Total server cost"};
    Report.Statistics = {{1234567.25, 12345.5, 2}, {2.5, 0.25, 2}, {98765.0, 4321.0, 2}};
    Report.Runs = {{0, 0, 0}, {0, 0, 0}};
    std::ostringstream Out;
    WriteText(Out, Report, Settings);
    const std::vector<std::string> Lines = LinesOf(Out.str());
    std::size_t Table = 0;
    while (Table < Lines.size() && !Lines[Table].starts_with("Figure")) ++Table;
    ASSERT_LT(Table + 3, Lines.size()) << Out.str();
    EXPECT_NE(Lines[Table + 1].find("\u202F"), std::string::npos) << Lines[Table + 1];
    // Right-aligned to the last column: every line of the table is as wide as its caption.
    for (std::size_t I = Table + 1; I <= Table + 3; ++I)
        EXPECT_EQ(Characters(Lines[I]), Characters(Lines[Table])) << Lines[I];
}

TEST(CsvOutput, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
    const struct {
        const char* Text;
        const char* Field;
    } Cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"1,5", "\"1,5\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"ends\r", "\"ends\r\""},
        {"a 'b' c", "a 'b' c"},
    };
    for (const auto& Case : Cases) EXPECT_EQ(CsvField(Case.Text), Case.Field) << Case.Text;
}

TEST_F(CliTest, ACasePathWithQuotesAndLineBreaksReadsBackFromTheCsv) {
    const std::string Path = Write("a \"b\", c\nd.sim", ProposedCaseText);
    for (const char* Replications : {"1", "3"}) {
        const TCliResult Result =
            RunCli({Path, "--seed", "2", "-r", Replications, "--format", "csv"});
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        const auto Rows = ParseDelimited(Result.Out, ',');
        ASSERT_GE(Rows.size(), 2u);
        EXPECT_EQ(Rows[1], (std::vector<std::string>{"run", "setting", "Case", Path}))
            << Replications;
        // Every row keeps the table and kind columns: nothing spilled into a row of its own.
        for (const auto& Row : Rows) EXPECT_GE(Row.size(), 3u) << Replications;
    }
}

TEST_F(CliTest, OneClassNamesItsServiceFiguresOnce) {
    const std::string Bank = std::string(WAITLINE_EXAMPLES_DIR) + "/bank.sim";
    const struct {
        std::string Case;
        std::set<std::string> Populations;
    } Cases[] = {
        {Proposed(), {"(all classes)"}},
        {Bank, {"(all classes)", "(class B)", "(class P)"}},
    };
    for (const auto& Case : Cases) {
        const TCliResult Result =
            RunCli({Case.Case, "--seed", "1", "-r", "2", "--target", "1", "--format", "json"});
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        std::set<std::string> Names, Populations;
        std::size_t Count = 0;
        const json Report = json::parse(Result.Out);
        for (const json& Entry : Report["serviceLevels"]["statistics"]) {
            const std::string Name = Entry["figure"];
            Names.insert(Name);
            Populations.insert(Name.substr(Name.rfind(" (") + 1));
            ++Count;
        }
        EXPECT_EQ(Names.size(), Count) << Case.Case;
        EXPECT_EQ(Populations, Case.Populations) << Case.Case;
    }
}

// Two classes arrive together every 10 minutes, each with its own desk; the desk whose job
// finishes later stands first (among jobs of one arrival time, the one finished last comes
// first); a desk that finished nothing comes last, in the case's order.
TEST_F(CliTest, ServersFirstMetAtOneInstantComeInTheDescribedOrder) {
    auto CaseText = [](const char* ProcessA, const char* ProcessB) {
        return std::string(
                   "[Class A]\r\nClass=A\r\nClassname=A\r\nQDist=Constant\r\n"
                   "MeanInterArrivalTime=10\r\nMaxWait=1000\r\n"
                   "[Class B]\r\nClass=B\r\nClassname=B\r\nQDist=Constant\r\n"
                   "MeanInterArrivalTime=10\r\nMaxWait=1000\r\n"
                   "[Server  3C]\r\nServerNbr=3\r\nServerName=Idle\r\nClass=C\r\n"
                   "SelectionProtocol=1\r\nProcessDist=Constant\r\nMeanProcessTime=1\r\n"
                   "[Server  1A]\r\nServerNbr=1\r\nServerName=One\r\nClass=A\r\n"
                   "SelectionProtocol=1\r\nProcessDist=Constant\r\nMeanProcessTime=") +
               ProcessA +
               "\r\n[Server  2B]\r\nServerNbr=2\r\nServerName=Two\r\nClass=B\r\n"
               "SelectionProtocol=1\r\nProcessDist=Constant\r\nMeanProcessTime=" +
               ProcessB +
               "\r\n[Class C]\r\nClass=C\r\nClassname=C\r\nQDist=Constant\r\n"
               "MeanInterArrivalTime=1000\r\nMaxWait=1000\r\n"
               "[General]\r\nRunTime=95\r\nTimeunits=3\r\n";
    };
    const struct {
        const char* ProcessA;
        const char* ProcessB;
        std::vector<std::string> Order;
    } Cases[] = {
        {"1", "2", {"2", "1", "3"}},
        {"2", "1", {"1", "2", "3"}},
    };
    for (const auto& Case : Cases) {
        const std::string Path = Write("together.sim", CaseText(Case.ProcessA, Case.ProcessB));
        const TCliResult Result = RunCli({Path, "--seed", "1", "--format", "json"});
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        std::vector<std::string> Order;
        const json Report = json::parse(Result.Out);
        for (const json& Row : Report["serverSummary"]["rows"]) Order.push_back(Row[0]);
        EXPECT_EQ(Order, Case.Order) << Case.ProcessA << " " << Case.ProcessB;
    }
}

// The odd jobs come while both desks are busy and are taken from the line by the desk that
// finishes at that instant: none of them ever waits, with the detail list or without it.
TEST_F(CliTest, AJobTakenAtItsArrivalInstantNeverCountsAsWaiting) {
    std::string Text =
        "[Class B]\r\nClass=B\r\nClassname=B\r\nQDist=Constant\r\nMeanInterArrivalTime=1\r\n"
        "MaxWait=1000\r\n[General]\r\nRunTime=7.7\r\nTimeunits=3\r\n";
    for (const char* Process : {"2", "1.5"})
        Text += std::string("[Server  ") + (Process[1] ? "2" : "1") +
                "B]\r\nServerNbr=" + (Process[1] ? "2" : "1") +
                "\r\nServerName=Desk\r\nClass=B\r\nSelectionProtocol=1\r\n"
                "ProcessDist=Constant\r\nMeanProcessTime=" +
                Process + "\r\n";
    const std::string Path = Write("together.sim", Text);
    const std::string Details = (Dir / "jobs.csv").string();
    for (const bool WithDetails : {false, true}) {
        std::vector<std::string> Args = {Path, "--seed", "1", "--format", "json"};
        if (WithDetails) Args.insert(Args.end(), {"--details", Details});
        const TCliResult Result = RunCli(Args);
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        const json Report = json::parse(Result.Out);
        EXPECT_EQ(Report["jobCounts"]["rows"][0][5], "0");
        std::map<std::string, json> Levels;
        for (const json& Row : Report["serviceLevels"]["rows"]) Levels[Row[0]] = Row;
        EXPECT_EQ(Levels["Max waiting time"], json::parse(R"(["Max waiting time","0.00","0.00"])"));
        EXPECT_EQ(Levels["Max # waiting"], json::parse(R"(["Max # waiting","0","0"])"))
            << (WithDetails ? "with" : "without") << " details";
    }
}

}  // namespace
