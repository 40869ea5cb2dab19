// Every figure of every table with a warm-up, on one case of constant times worked by hand where
// each rule of the warm-up matters: jobs count by their arrival, one arriving exactly at the
// warm-up counts, utilisation and money run over the clock less the warm-up, a server on shifts
// over its time on duty from the warm-up on, and a gap of the timeline across the warm-up
// counts from the warm-up on.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "CliFixtures.h"

namespace {

using json = nlohmann::json;

// Minutes, warm-up 8, run length 28.
//   Class A every 2.5 minutes from 2.5. Desk 1 (3.5 a job, always on) comes first, desk 2
//   (2 a job) is on duty from 3 to 14.4 minutes only:
//     A1 2.5-6 at 1, A2 5-7 at 2                     before the warm-up, gone before it
//     A3 7.5-11 at 1                                 arrived before it, leaves after it
//     A4 10-12 at 2, A5 12.5-16 at 1                 no wait
//     A6 15: waits 1, 16-19.5; A7 17.5: waits 2, 19.5-23; A8 20: waits 3, 23-26.5
//     A9 22.5: waits 4, in service at the end; A10 25 and A11 27.5 wait at the end.
//   Class C every 4 minutes from 4; its only desk comes on duty after the run: C1 at 4 (before
//   the warm-up), C2 at 8 (exactly at it) ... C7 at 28 all wait at the end.
// Measured and finished: A4 .. A8, waits 0 0 1 2 3 (6), process times 2 + 4 x 3.5 (16), over
// 20 minutes.
const char* const WarmUpCase =
    "[Class A]\r\nClass=A\r\nClassname=Walk-in\r\nQDist=Constant\r\nMeanInterArrivalTime=2.5\r\n"
    "GiveUpCost=1\r\nJobProfit=3\r\nWaitCostRate=0.1\r\nMaxWait=1000\r\n"
    "[Class C]\r\nClass=C\r\nClassname=Caller\r\nQDist=Constant\r\nMeanInterArrivalTime=4\r\n"
    "GiveUpCost=1\r\nJobProfit=5\r\nWaitCostRate=0.2\r\nMaxWait=1000\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nServerName=Desk\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Constant\r\nMeanProcessTime=3.5\r\nCostRate=0.5\r\n"
    "[Server  2A]\r\nServerNbr=2\r\nServerName=Early\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Constant\r\nMeanProcessTime=2\r\nCostRate=0.25\r\nShifts=0.05-0.24\r\n"
    "[Server  3C]\r\nServerNbr=3\r\nServerName=Phone\r\nClass=C\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Constant\r\nMeanProcessTime=1\r\nCostRate=1\r\nShifts=1-2\r\n"
    "[General]\r\nDescription=Warm-up\r\nRunTime=28\r\nTimeunits=3\r\nWarmUp=8\r\n";

// The general summary over the measured span, by hand:
//   being processed 16/20, waiting 6/20, in system 22/20; per job 16/5, 6/5, 22/5;
//   the timeline of the finished jobs runs to 26.5, from the warm-up on 18.5 minutes: nobody
//   in service 12-12.5, somebody waiting 15-16, 17.5-19.5 and 20-23 (the gap 7.5-10 with
//   nobody waiting counts from 8);
//   profit 5 x 3, waiting cost 0.1 x 6; server cost 0.5 x 20 for desk 1, 0.25 x 6.4 for desk
//   2 (on duty 8-14.4), nothing for the phone (never on duty); per minute (15 - 0.6 - 11.6)/20.
const struct {
    const char* Label;
    double Value;
    const char* Text;
} General[] = {
    {"Avg. # being processed", 0.8, "0.80"},
    {"Avg # waiting", 0.3, "0.30"},
    {"Avg # in system", 1.1, "1.10"},
    {"Avg process time", 3.2, "3.20"},
    {"Avg waiting time", 1.2, "1.20"},
    {"Avg time in system", 4.4, "4.40"},
    {"Prob of 0 customers being processed", 0.5 / 18.5, "0.0"},
    {"Prob of 0 customers waiting", 12.5 / 18.5, "0.7"},
    {"Total profit from processed jobs", 15, "15.00"},
    {"Total cost of give-ups", 0, "0.00"},
    {"Total cost of waiting for service", 0.6, "0.60"},
    {"Total server cost", 11.6, "11.60"},
    {"Total Profit/loss per unit time", 0.14, "0.14"},
};

class WarmUpFigures : public CliTest {
protected:
    json Run(std::vector<std::string> Args) {
        Args.insert(Args.begin(), Write("warm.sim", WarmUpCase));
        for (const char* Arg : {"--seed", "1", "--target", "2", "--format", "json"})
            Args.push_back(Arg);
        const TCliResult Result = RunCli(Args);
        EXPECT_EQ(Result.Code, 0) << Result.Err;
        return json::parse(Result.Out);
    }
};

TEST_F(WarmUpFigures, EveryTableOfARunCountsFromTheWarmUp) {
    const json Report = Run({});
    EXPECT_EQ(Report["warmUp"], 8);
    // A3 arrived before the warm-up and left after it: in no count. C1 waits at the end but
    // arrived before it; C2 arrived exactly at it and counts.
    EXPECT_EQ(Report["jobCounts"]["rows"],
              json::parse(R"([["A","7","5","0","5","2"],["C","6","0","0","0","6"]])"));
    ASSERT_EQ(Report["generalSummary"].size(), std::size(General));
    for (std::size_t I = 0; I < std::size(General); ++I) {
        EXPECT_EQ(Report["generalSummary"][I]["label"], General[I].Label);
        EXPECT_EQ(Report["generalSummary"][I]["value"], General[I].Text) << General[I].Label;
    }
    // Desk 2 is first met among the measured jobs (A4 before A5). Busy time and utilisation of
    // the measured jobs, over 20 minutes for desk 1 and desk 2's 6.4 minutes on duty after 8.
    EXPECT_EQ(Report["serverSummary"]["rows"],
              json::parse(R"([["2","All","1","2.0","31.3%","6.4"],)"
                          R"( ["1","All","4","14.0","70.0%","20.0"],)"
                          R"( ["3","All","0","0.0","-","0.0"]])"));
    // The service levels of A4 .. A8: waits 0 0 1 2 3, times in system 2 3.5 4.5 5.5 6.5.
    std::map<std::string, json> Levels;
    for (const json& Row : Report["serviceLevels"]["rows"]) Levels[Row[0]] = Row;
    const std::map<std::string, json> Expected = {
        {"Served jobs", json::parse(R"(["Served jobs","5","5","0"])")},
        {"Max waiting time", json::parse(R"(["Max waiting time","3.00","3.00","-"])")},
        // At the end A10, A11 and C2 .. C7 wait; C1 came before the warm-up.
        {"Max # waiting", json::parse(R"(["Max # waiting","8","2","6"])")},
        {"Waited at most 2", json::parse(R"(["Waited at most 2","80.0%","80.0%","-"])")},
        {"Gave up", json::parse(R"(["Gave up","0.0%","0.0%","-"])")},
    };
    for (const auto& [Figure, Row] : Expected) EXPECT_EQ(Levels[Figure], Row) << Figure;
    // Percentiles come from a sketch, within 0.39%.
    for (const auto& [Figure, Value] : {std::pair{"Waiting time 50%", 1.0},
                                        {"Waiting time 90%", 3.0},
                                        {"Time in system 50%", 4.5},
                                        {"Time in system 90%", 6.5}}) {
        ASSERT_TRUE(Levels[Figure].is_array()) << Figure;
        EXPECT_NEAR(std::stod(Levels[Figure][1].get<std::string>()), Value, 0.005 * Value + 0.005)
            << Figure;
    }
    // The detail summary: A4 .. A8 arrived over 10 minutes, four gaps of 2.5.
    EXPECT_EQ(Report["jobDetails"]["jobs"], 5);
    EXPECT_EQ(Report["jobDetails"]["total"],
              json::parse(R"(["Total","Interarrival","10.0","6.0","","","16.0",""])"));
    EXPECT_EQ(Report["jobDetails"]["average"],
              json::parse(R"(["Average","Interarrival","2.5","1.2","","","3.2",""])"));
    // The first hour, seen for 20 minutes: 14 measured arrivals (A4 .. A11, C2 .. C7), three
    // times that a day; desks on duty 20 + 6.4 minutes of the 20.
    EXPECT_EQ(Report["hourOfDay"]["rows"][0],
              json::parse(R"(["00:00-01:00","42.00","1.20","80.00%","1.32"])"));
}

TEST_F(WarmUpFigures, ReplicationsAndComparisonsCountFromTheWarmUp) {
    // Constant times: every replication is the run worked by hand.
    const json Study = Run({"-r", "2"});
    std::map<std::string, double> Means;
    for (const json& Entry : Study["statistics"])
        if (Entry["mean"].is_number()) Means[Entry["figure"]] = Entry["mean"];
    for (const auto& Figure : General)
        EXPECT_NEAR(Means[Figure.Label], Figure.Value, 1e-9) << Figure.Label;
    EXPECT_NEAR(Means["Server 1 utilization (%)"], 70, 1e-9);
    EXPECT_NEAR(Means["Server 2 utilization (%)"], 100 * 2 / 6.4, 1e-9);
    std::map<std::string, double> Levels;
    for (const json& Entry : Study["serviceLevels"]["statistics"])
        if (Entry["mean"].is_number()) Levels[Entry["figure"]] = Entry["mean"];
    EXPECT_NEAR(Levels["Waited at most target (%) (all classes)"], 80, 1e-9);
    EXPECT_NEAR(Levels["Waited at most target (%) (class A)"], 80, 1e-9);
    EXPECT_NEAR(Levels["Max waiting time (all classes)"], 3, 1e-9);
    EXPECT_NEAR(Levels["Max # waiting (all classes)"], 8, 1e-9);
    EXPECT_NEAR(Levels["Max # waiting (class C)"], 6, 1e-9);

    // The per-class waits of a comparison: A4 .. A8 only.
    const json Compared = Run({Write("again.sim", WarmUpCase), "--compare", "-r", "2"});
    bool Found = false;
    for (const json& Entry : Compared["figures"])
        if (Entry["figure"] == "Avg waiting time, class A") {
            Found = true;
            for (const json& Case : Entry["cases"])
                EXPECT_NEAR(Case["mean"].get<double>(), 1.2, 1e-9);
        }
    EXPECT_TRUE(Found) << Compared.dump(1);
}

}  // namespace
