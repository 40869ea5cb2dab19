// The example cases shipped with the program: each opens, builds, passes the Run check, runs
// with a fixed seed and gives results that make sense for a queue.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/RunCheck.h"

namespace {

std::string ExamplePath(const std::string& Name) {
    return std::string(WAITLINE_EXAMPLES_DIR) + "/" + Name;
}

struct TCounts {
    int Served = 0;
    int GaveUp = 0;
};

class Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Examples, OpensBuildsAndRunsSoundly) {
    const std::string Path = ExamplePath(GetParam());
    ASSERT_TRUE(std::filesystem::exists(Path)) << Path;
    TCaseTables T;
    const TCaseDocumentData Data = ReadCaseFile(Path, T.Custgrid, T.Servergrid);
    EXPECT_NE(Data.Description.find('\n'), std::string::npos) << "a description of some lines";

    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, Data.Timeunits);
    ASSERT_FALSE(Sim.Classes.empty());
    ASSERT_FALSE(Sim.Servers.empty());
    EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid), "");

    // The file is exactly what the program itself would save for the case.
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    EXPECT_EQ(CaseFileText(Sim, Data), Bytes.str());

    const double Length = ReadRunLength(Data.RunTime);
    ASSERT_GT(Length, 0);
    Sim.FixedSeed = 20240611;
    Sim.Run(Length);
    EXPECT_GE(Sim.SimTime, Length);

    std::map<const TCustomerClass*, TCounts> PerClass;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        ASSERT_NE(Job->JobClass, nullptr);
        EXPECT_GE(Job->WaitTime, 0);
        EXPECT_LE(Job->ArrivalTime, Job->EventTime);
        EXPECT_LE(Job->EventTime, Sim.SimTime);
        if (Job->EventKind == TEventKind::MaxWaitExceeded) {
            ++PerClass[Job->JobClass].GaveUp;
            EXPECT_NEAR(Job->WaitTime, Job->JobClass->MaxWait, 1e-9);
        } else {
            ++PerClass[Job->JobClass].Served;
            EXPECT_LE(Job->WaitTime, Job->JobClass->MaxWait + 1e-9);
            ASSERT_NE(Job->Server, nullptr);
            EXPECT_TRUE(Job->Server->Handles(Job->JobClass->Letter));
        }
    }
    for (const auto& Class : Sim.Classes) {
        const TCounts Counts = PerClass[Class.get()];
        EXPECT_GT(Counts.Served, 0) << "class " << Class->Letter;
        // Roughly the expected number of arrivals of the run reached an end; a class of few
        // arrivals (a count that varies by its square root) gets the room of three deviations.
        const double Expected = Length / Class->MeanInterarrival;
        EXPECT_GT(Counts.Served + Counts.GaveUp, 0.6 * Expected - 3 * std::sqrt(Expected))
            << "class " << Class->Letter;
        EXPECT_LT(Counts.Served + Counts.GaveUp, 1.3 * Expected + 2) << "class " << Class->Letter;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Examples,
                         ::testing::Values("bank.sim", "helpdesk.sim", "clinic.sim"));

TEST(ExampleHelpDesk, OverloadMakesCallersGiveUp) {
    TCaseTables T;
    const TCaseDocumentData Data =
        ReadCaseFile(ExamplePath("helpdesk.sim"), T.Custgrid, T.Servergrid);
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, Data.Timeunits);
    for (const auto& Server : Sim.Servers) EXPECT_EQ(Server->Protocol, TProtocol::ClassFirst);
    Sim.FixedSeed = 7;
    Sim.Run(ReadRunLength(Data.RunTime));
    int GaveUp = 0;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
        GaveUp += Job->EventKind == TEventKind::MaxWaitExceeded;
    EXPECT_GT(GaveUp, 0);
    EXPECT_EQ(Sim.UnitSeconds, 60);
}

}  // namespace
