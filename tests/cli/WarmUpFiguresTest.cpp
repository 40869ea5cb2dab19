// Every figure of every table with a warm-up, on one case of constant times worked by hand where
// each rule of the warm-up matters: jobs count by their arrival, one arriving exactly at the
// warm-up counts, utilisation and money run over the clock less the warm-up, a server on shifts
// over its time on duty from the warm-up on, and a gap of the timeline across the warm-up
// counts from the warm-up on.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CliFixtures.h"
#include "tests/support/Delimited.h"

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
    const char* Id;
    double Value;
} General[] = {
    {"avg_number_processed", 0.8},
    {"avg_number_waiting", 0.3},
    {"avg_number_in_system", 1.1},
    {"avg_process_time", 3.2},
    {"avg_waiting_time", 1.2},
    {"avg_time_in_system", 4.4},
    {"prob_0_processed", 0.5 / 18.5},
    {"prob_0_waiting", 12.5 / 18.5},
    {"total_profit", 15},
    {"total_give_up_cost", 0},
    {"total_waiting_cost", 0.6},
    {"total_server_cost", 11.6},
    {"profit_per_time", 0.14},
};

// The value of one figure of the document's list; null when the list has no such figure, which
// no expected value is.
json Figure(const json& Report, const std::string& Table, const std::string& Id,
            const std::string& Class = "", int Server = 0) {
    for (const json& Entry : Report["figures"])
        if (Entry["table"] == Table && Entry["id"] == Id &&
            Entry.value("class", std::string()) == Class && Entry.value("server", 0) == Server)
            return Entry["value"];
    ADD_FAILURE() << "no figure " << Table << "/" << Id << " " << Class << " " << Server;
    return nullptr;
}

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
    EXPECT_EQ(Report["run"]["warmUp"], 8);
    // A3 arrived before the warm-up and left after it: in no count. C1 waits at the end but
    // arrived before it; C2 arrived exactly at it and counts.
    std::vector<std::pair<std::string, std::vector<double>>> Counts;
    for (const json& Entry : Report["figures"])
        if (Entry["table"] == "job_counts") {
            if (Counts.empty() || Counts.back().first != Entry["class"])
                Counts.push_back({Entry["class"], {}});
            Counts.back().second.push_back(Entry["value"]);
        }
    const std::vector<std::pair<std::string, std::vector<double>>> ExpectedCounts = {
        {"A", {7, 5, 0, 5, 2}}, {"C", {6, 0, 0, 0, 6}}};
    EXPECT_EQ(Counts, ExpectedCounts);
    std::size_t GeneralCount = 0;
    for (const json& Entry : Report["figures"]) GeneralCount += Entry["table"] == "general";
    ASSERT_EQ(GeneralCount, std::size(General));
    for (const auto& Expected : General)
        EXPECT_NEAR(Figure(Report, "general", Expected.Id).get<double>(), Expected.Value, 1e-9)
            << Expected.Id;
    // Desk 2 is first met among the measured jobs (A4 before A5). Busy time and utilisation of
    // the measured jobs, over 20 minutes for desk 1 and desk 2's 6.4 minutes on duty after 8.
    std::vector<int> Order;
    for (const json& Entry : Report["figures"])
        if (Entry["table"] == "servers" && Entry["id"] == "jobs") Order.push_back(Entry["server"]);
    EXPECT_EQ(Order, (std::vector<int>{2, 1, 3}));
    const struct {
        int Server;
        double Jobs, Busy, OnDuty;
        json Utilization;
    } Servers[] = {{2, 1, 2, 6.4, 100 * 2 / 6.4}, {1, 4, 14, 20, 70.0}, {3, 0, 0, 0, nullptr}};
    for (const auto& Server : Servers) {
        EXPECT_EQ(Figure(Report, "servers", "jobs", "", Server.Server), Server.Jobs);
        EXPECT_NEAR(Figure(Report, "servers", "busy_time", "", Server.Server).get<double>(),
                    Server.Busy, 1e-9);
        EXPECT_NEAR(Figure(Report, "servers", "on_duty_time", "", Server.Server).get<double>(),
                    Server.OnDuty, 1e-9);
        const json Utilization = Figure(Report, "servers", "utilization", "", Server.Server);
        if (Server.Utilization.is_null())
            EXPECT_TRUE(Utilization.is_null()) << Server.Server;
        else
            EXPECT_NEAR(Utilization.get<double>(), Server.Utilization.get<double>(), 1e-9)
                << Server.Server;
    }
    // The service levels of A4 .. A8: waits 0 0 1 2 3, times in system 2 3.5 4.5 5.5 6.5;
    // all classes, class A, class C.
    const struct {
        const char* Id;
        json All, A, C;
    } Expected[] = {
        {"served", 5, 5, 0},
        {"max_wait", 3, 3, nullptr},
        // At the end A10, A11 and C2 .. C7 wait; C1 came before the warm-up.
        {"max_waiting", 8, 2, 6},
        {"within_target", 80, 80, nullptr},
        {"gave_up", 0, 0, nullptr},
    };
    for (const auto& Level : Expected) {
        const std::pair<const char*, const json*> Populations[] = {
            {"", &Level.All}, {"A", &Level.A}, {"C", &Level.C}};
        for (const auto& [Class, Value] : Populations) {
            const json Actual = Figure(Report, "service_levels", Level.Id, Class);
            if (Value->is_null())
                EXPECT_TRUE(Actual.is_null()) << Level.Id << " " << Class;
            else
                EXPECT_NEAR(Actual.get<double>(), Value->get<double>(), 1e-9)
                    << Level.Id << " " << Class;
        }
    }
    // Percentiles come from a sketch, within 0.39%.
    for (const auto& [Id, Value] :
         {std::pair{"wait_p50", 1.0}, {"wait_p90", 3.0}, {"system_p50", 4.5}, {"system_p90", 6.5}})
        EXPECT_NEAR(Figure(Report, "service_levels", Id).get<double>(), Value,
                    0.005 * Value + 0.005)
            << Id;
    // The detail list: A4 .. A8 measured, arrived over 10 minutes, four gaps of 2.5; waits 6,
    // process times 16.
    EXPECT_EQ(Report["finishedJobs"], 5);
    const std::string Details = (Dir / "jobs.csv").string();
    Run({"--details", Details});
    const auto Rows = ParseDelimited(Read(Details), ',');
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows[0], (std::vector<std::string>{"job", "class", "arrival", "wait", "processed",
                                                 "start", "process", "end", "warm_up"}));
    std::vector<double> Arrivals;
    double Waits = 0, Processing = 0;
    for (std::size_t R = 1; R < Rows.size(); ++R) {
        ASSERT_EQ(Rows[R].size(), 9u) << R;
        if (Rows[R][8] != "false") continue;
        Arrivals.push_back(std::stod(Rows[R][2]));
        Waits += std::stod(Rows[R][3]);
        Processing += std::stod(Rows[R][6]);
    }
    ASSERT_EQ(Arrivals.size(), 5u);
    EXPECT_NEAR(Arrivals.back() - Arrivals.front(), 10, 1e-9);
    EXPECT_NEAR(Waits, 6, 1e-9);
    EXPECT_NEAR(Processing, 16, 1e-9);
    // The first hour, seen for 20 minutes: 14 measured arrivals (A4 .. A11, C2 .. C7), three
    // times that a day; desks on duty 20 + 6.4 minutes of the 20.
    for (const auto& [Id, Value] : {std::pair{"arrivals_per_day_h00", 42.0},
                                    {"mean_wait_h00", 1.2},
                                    {"service_level_h00", 80.0},
                                    {"servers_on_duty_h00", 1.32}})
        EXPECT_NEAR(Figure(Report, "hour_of_day", Id).get<double>(), Value, 1e-9) << Id;
}

TEST_F(WarmUpFigures, ReplicationsAndComparisonsCountFromTheWarmUp) {
    // Constant times: every replication is the run worked by hand.
    const json Study = Run({"-r", "2"});
    for (const auto& Expected : General)
        EXPECT_NEAR(Figure(Study, "general", Expected.Id).get<double>(), Expected.Value, 1e-9)
            << Expected.Id;
    EXPECT_NEAR(Figure(Study, "servers", "utilization", "", 1).get<double>(), 70, 1e-9);
    EXPECT_NEAR(Figure(Study, "servers", "utilization", "", 2).get<double>(), 100 * 2 / 6.4, 1e-9);
    EXPECT_NEAR(Figure(Study, "service_levels", "within_target").get<double>(), 80, 1e-9);
    EXPECT_NEAR(Figure(Study, "service_levels", "within_target", "A").get<double>(), 80, 1e-9);
    EXPECT_NEAR(Figure(Study, "service_levels", "max_wait").get<double>(), 3, 1e-9);
    EXPECT_NEAR(Figure(Study, "service_levels", "max_waiting").get<double>(), 8, 1e-9);
    EXPECT_NEAR(Figure(Study, "service_levels", "max_waiting", "C").get<double>(), 6, 1e-9);

    // The per-class waits of a comparison: A4 .. A8 only.
    const json Compared = Run({Write("again.sim", WarmUpCase), "--compare", "-r", "2"});
    std::set<int> Cases;
    for (const json& Entry : Compared["figures"])
        if (Entry["table"] == "classes" && Entry["id"] == "avg_waiting_time" &&
            Entry.value("class", std::string()) == "A") {
            Cases.insert(Entry["case"].get<int>());
            EXPECT_NEAR(Entry["value"].get<double>(), 1.2, 1e-9);
        }
    EXPECT_EQ(Cases, (std::set<int>{1, 2})) << Compared.dump(1);
}

}  // namespace
