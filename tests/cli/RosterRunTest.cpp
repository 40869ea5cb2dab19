// --roster in the batch runner: the cheapest roster of the allowed shifts for an hourly need,
// simulated hour by hour, and the refusals that say what is missing.
#include <nlohmann/json.hpp>

#include "CliFixtures.h"

namespace {

// Calls in minutes from 8:00 to 20:00 only, 30 an hour from 8 and 60 an hour from 12 on; 4
// minutes each; two days.
const char* const DayCase = R"([Class A]
Class=A
Classname=Calls
QDist=Exponential
MeanInterArrivalTime=2
GiveUpCost=0
JobProfit=0
WaitCostRate=0
MaxWait=5
PatienceDist=Exponential
Profile=0:0;8:1;12:2;20:0
[Server  1A]
ServerNbr=1
ServerName=Agents
Class=A
SelectionProtocol=1
ProcessDist=Exponential
MeanProcessTime=4
CostRate=0.5
[General]
RunTime=2880
Timeunits=3
)";

// 4 agents from 8 to 12, 7 from 12 to 16 and 3 (too few) from 16 to 20: 4 agents 8-16 and 3
// agents 12-20 cover it.
const char* const Need = "0,0,0,0,0,0,0,0,4,4,4,4,7,7,7,7,3,3,3,3,0,0,0,0";

class RosterTest : public CliTest {};

TEST_F(RosterTest, TheCheapestRosterSimulatedHourByHour) {
    const std::string Case = Write("day.sim", DayCase);
    const TCliResult Run = RunCli({Case, "--seed", "3", "--staff", "1", "--service-level", "80@1",
                                   "--roster", "8-16;10-18;12-20", "--hourly-need", Need,
                                   "--replications", "6", "--format", "json"});
    ASSERT_EQ(Run.Code, 0) << Run.Err;
    const nlohmann::json Json = nlohmann::json::parse(Run.Out);
    EXPECT_TRUE(Json["cheapest"].get<bool>());
    ASSERT_EQ(Json["roster"].size(), 2u);
    EXPECT_EQ(Json["roster"][0]["shift"], "8-16");
    EXPECT_EQ(Json["roster"][0]["agents"], 4);
    EXPECT_EQ(Json["roster"][1]["shift"], "12-20");
    EXPECT_EQ(Json["roster"][1]["agents"], 3);
    // The figures of the roster as a whole have no shift; each hour's have its hour.
    auto Figure = [&](const std::string& Table, const std::string& Id, int Hour = -1) {
        for (const nlohmann::json& F : Json["figures"])
            if (F["table"] == Table && F["id"] == Id && !F.contains("shift") &&
                (Hour < 0 ? !F.contains("hour") : F.value("hour", -1) == Hour))
                return F;
        return nlohmann::json();
    };
    EXPECT_EQ(Figure("roster", "agent_hours")["value"], 56);
    // The server's cost rate of 0.5 a minute is 30 an agent-hour.
    EXPECT_DOUBLE_EQ(Figure("roster", "cost_per_hour")["value"].get<double>(), 30);
    EXPECT_DOUBLE_EQ(Figure("roster", "cost")["value"].get<double>(), 56 * 30);
    EXPECT_EQ(Json["run"]["replications"], 6);
    for (int H = 0; H < 24; ++H) {
        const nlohmann::json OnDuty = Figure("roster_check", "on_duty", H);
        ASSERT_TRUE(OnDuty.is_object()) << H;
        const bool Open = H >= 8 && H < 20;
        EXPECT_EQ(OnDuty["value"], H < 8 || H >= 20 ? 0 : H < 12 ? 4 : H < 16 ? 7 : 3) << H;
        EXPECT_EQ(OnDuty["verdict"] == "no_jobs", !Open) << H;
    }
    // 60 calls an hour of 4 minutes are 4 agents' work: 3 agents from 16:00 fall short.
    EXPECT_EQ(Json["short"], nlohmann::json({16, 17, 18, 19}));
    const TCliResult Text =
        RunCli({Case, "--seed", "3", "--staff", "1", "--service-level", "80@1", "--roster",
                "8-16;10-18;12-20", "--hourly-need", Need, "--replications", "6"});
    ASSERT_EQ(Text.Code, 0) << Text.Err;
    EXPECT_NE(Text.Out.find("Hours that fall short: 16:00-20:00"), std::string::npos) << Text.Out;
    EXPECT_NE(Text.Out.find("Roster (the cheapest)"), std::string::npos);
}

TEST_F(RosterTest, TheCheckIsTheSameOnAnyNumberOfThreads) {
    const std::string Case = Write("day.sim", DayCase);
    std::vector<std::string> Outputs;
    for (const char* Threads : {"1", "3"}) {
        const TCliResult Run =
            RunCli({Case, "--seed", "9", "--staff", "1", "--max-abandon", "5%", "--roster", "8h",
                    "--hourly-need", Need, "-r", "5", "--threads", Threads, "--format", "csv"});
        ASSERT_EQ(Run.Code, 0) << Run.Err;
        Outputs.push_back(Run.Out);
    }
    EXPECT_EQ(Outputs[0], Outputs[1]);
    int Hours = 0;
    for (const TCsvRow& Row : CsvRowsOf(Outputs[0])) Hours += Row.at("figure") == "need";
    EXPECT_EQ(Hours, 24);
}

TEST_F(RosterTest, RefusalsSayWhatIsMissing) {
    const std::string Case = Write("day.sim", DayCase);
    struct TCase {
        std::vector<std::string> Args;
        const char* Says;
    };
    const std::vector<TCase> Cases = {
        {{"--staff", "1", "--service-level", "80@1", "--roster", "9-17", "--hourly-need", Need},
         "no pattern of --roster '9-17' is on duty in 08:00-09:00, 17:00-20:00, which need "
         "agents."},
        {{"--roster", "8h", "--hourly-need", Need}, "name it with --staff"},
        {{"--staff", "1", "--service-level", "80@1", "--roster", "8h"},
         "give them with --hourly-need"},
        {{"--staff", "1", "--service-level", "80@1", "--roster", "8h", "--hourly-need", "1,2,3"},
         "is not 24 whole numbers"},
        {{"--staff", "1", "--service-level", "80@1", "--roster", "8-8", "--hourly-need", Need},
         "starts and ends at the same hour"},
        {{"--staff", "1", "--max-wait-mean", "1", "--roster", "8h", "--hourly-need", Need},
         "give one of them"},
        {{"--cost-per-hour", "3"}, "give the shift patterns with --roster"},
    };
    for (const TCase& C : Cases) {
        std::vector<std::string> Args = {Case};
        Args.insert(Args.end(), C.Args.begin(), C.Args.end());
        const TCliResult Run = RunCli(Args);
        EXPECT_EQ(Run.Code, 1) << C.Says;
        EXPECT_NE(Run.Err.find(C.Says), std::string::npos) << Run.Err;
    }
}

}  // namespace
