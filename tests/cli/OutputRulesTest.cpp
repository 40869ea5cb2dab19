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

TEST_F(CliTest, ACasePathWithQuotesAndLineBreaksKeepsTheCsvWholeAndReadsBackFromTheJson) {
    const std::string Path = Write("a \"b\", c\nd.sim", ProposedCaseText);
    for (const char* Replications : {"1", "3"}) {
        const TCliResult Csv = RunCli({Path, "--seed", "2", "-r", Replications, "--format", "csv"});
        ASSERT_EQ(Csv.Code, 0) << Csv.Err;
        const auto Rows = ParseDelimited(Csv.Out, ',');
        ASSERT_GE(Rows.size(), 2u);
        EXPECT_EQ(Rows[0], (std::vector<std::string>{"table", "class", "server", "figure", "value",
                                                     "half_width"}));
        // Every row is as wide as the header: nothing spilled into a row of its own.
        for (const auto& Row : Rows) EXPECT_EQ(Row.size(), Rows[0].size()) << Replications;
        const TCliResult Json =
            RunCli({Path, "--seed", "2", "-r", Replications, "--format", "json"});
        ASSERT_EQ(Json.Code, 0) << Json.Err;
        EXPECT_EQ(json::parse(Json.Out)["run"]["case"], Path) << Replications;
    }
}

TEST_F(CliTest, OneClassNamesItsServiceFiguresOnce) {
    const std::string Bank = std::string(WAITLINE_EXAMPLES_DIR) + "/bank.sim";
    // A figure over all classes has no class.
    const struct {
        std::string Case;
        std::set<std::string> Populations;
    } Cases[] = {
        {Proposed(), {""}},
        {Bank, {"", "B", "P"}},
    };
    for (const auto& Case : Cases) {
        const TCliResult Result =
            RunCli({Case.Case, "--seed", "1", "-r", "2", "--target", "1", "--format", "json"});
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        std::set<std::pair<std::string, std::string>> Names;
        std::set<std::string> Populations;
        std::size_t Count = 0;
        const json Report = json::parse(Result.Out);
        for (const json& Entry : Report["figures"]) {
            if (Entry["table"] != "service_levels") continue;
            const std::string Class = Entry.value("class", std::string());
            Names.insert({Entry["id"], Class});
            Populations.insert(Class);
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
        for (const json& Entry : Report["figures"])
            if (Entry["table"] == "servers" && Entry["id"] == "jobs")
                Order.push_back(std::to_string(Entry["server"].get<int>()));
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
        // Every figure that says who waited, for all classes and for class B.
        std::map<std::string, json> Figures;
        for (const json& Entry : Report["figures"])
            Figures[std::string(Entry["table"]) + " " + std::string(Entry["id"]) + " " +
                    Entry.value("class", std::string())] = Entry["value"];
        for (const char* Key :
             {"job_counts waiting B", "service_levels max_wait ", "service_levels max_wait B",
              "service_levels max_waiting ", "service_levels max_waiting B"})
            EXPECT_EQ(Figures[Key], 0.0)
                << Key << (WithDetails ? " with" : " without") << " details";
    }
}

}  // namespace
