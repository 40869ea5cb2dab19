#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixtures.h"

namespace {

TEST(Records, JobNamesCarryTheNumberInFivePlaces) {
    TCustomerClass B("B", "", TDistKind::Constant, 1, 0, 0, 0, 0, 0);
    std::unique_ptr<TCustQueueObj> Job;
    for (int I = 0; I < 12; ++I) Job = B.NewArrival(0);
    EXPECT_EQ(Job->JobName.Str(), "B   12");
    EXPECT_EQ(B.JobCount, 12);
    EXPECT_EQ(Job->JobClass, &B);
    EXPECT_EQ(Job->EventKind, TEventKind::Arrival);
    EXPECT_DOUBLE_EQ(Job->ArrivalTime, 1.0);  // one interval after the given time
    B.JobCount = 123455;
    EXPECT_EQ(B.NewArrival(0)->JobName.Str(), "B123456");
}

TEST(Records, NameConversions) {
    EXPECT_EQ(DistKindOf("uniform"), TDistKind::Uniform);
    EXPECT_EQ(DistKindOf("EXPONENTIAL"), TDistKind::Exponential);
    EXPECT_EQ(DistKindOf("Unknown"), TDistKind::Unknown);
    EXPECT_EQ(DistKindOf(""), TDistKind::Unknown);
    EXPECT_EQ(DistKindOf("Normal"), TDistKind::Unknown);
    EXPECT_EQ(DistName(TDistKind::Constant), "Constant");
    EXPECT_EQ(ProtocolOf("time FIRST"), 1);
    EXPECT_EQ(ProtocolOf("Class first"), 0);
    EXPECT_EQ(ProtocolOf("whatever"), 0);
}

TEST(Records, NamesCompareWithoutAsciiCaseOnly) {
    // Only A-Z change case: an accented letter is compared byte for byte, in every locale. A
    // sequence broken by a byte that continues none is its first byte; one cut off keeps the rest.
    EXPECT_EQ(AsciiUpper("ab-z\xC3\xA9"), "AB-Z\xC3\xA9");
    EXPECT_TRUE(SameTextAscii("Time First", "tIME fIRST"));
    EXPECT_FALSE(SameTextAscii("\xC3\xA9", "\xC3\x89"));
    EXPECT_FALSE(SameTextAscii("A", "AB"));
    const struct {
        const char* Text;
        const char* First;
    } Cases[] = {{"", ""},
                 {"Ab", "A"},
                 {"\xC3\xA9t\xC3\xA9", "\xC3\xA9"},
                 {"\xE2\x82\xAC"
                  "1",
                  "\xE2\x82\xAC"},
                 {"\xC3x", "\xC3"},
                 {"\xF0\x9F", "\xF0\x9F"}};
    for (const auto& Case : Cases) EXPECT_EQ(FirstCharacter(Case.Text), Case.First) << Case.Text;
}

TEST(Records, ProtocolNumbers) {
    // A case file's number and the dialog's item id name a row; any other number is row 0.
    const struct {
        int Number;
        const char* Name;
    } Cases[] = {{0, "Class first"}, {1, "Time first"}, {2, "Class first"}, {-1, "Class first"}};
    for (const auto& Case : Cases) EXPECT_STREQ(ProtocolAt(Case.Number).Name, Case.Name);
    for (const TProtocolRow& Row : Protocols)
        EXPECT_EQ(ProtocolOf(Row.Name), ProtocolNumber(Row.Protocol)) << Row.Name;
    EXPECT_STREQ(ProtocolName(TProtocol::TimeFirst), "Time first");
}

TEST(Records, AddLineProtocolAndCostRate) {
    struct TCase {
        const char* Protocol;
        bool TimeFirst;
    } Cases[] = {{"Class first", false},
                 {"cLASS FIRST", false},
                 {"Time first", true},
                 {"", true},
                 {"other", true}};
    for (const auto& Case : Cases) {
        TServer Server(1, "S");
        Server.AddLine("A", TDistKind::Constant, 2, 0, 5, Case.Protocol);
        EXPECT_EQ(Server.Protocol == TProtocol::TimeFirst, Case.TimeFirst) << Case.Protocol;
    }
    TServer Server(1, "S");
    Server.AddLine("A", TDistKind::Constant, 2, 0, 5, "Class first");
    Server.AddLine("B", TDistKind::Exponential, 3, 0, 7, "Class first");
    EXPECT_EQ(Server.CostRate, 7);
    EXPECT_EQ(Server.FindProcessLine("A")->CostRate, 5);
    EXPECT_EQ(Server.FindProcessLine("b")->CostRate, 7);
    EXPECT_TRUE(Server.Handles("a"));
    EXPECT_FALSE(Server.Handles("C"));
    EXPECT_EQ(Server.FindProcessLine("A")->Sampler, &SampleConstant);
}

TEST(Samplers, RangesAndMeans) {
    Random::TStream Stream(7);
    const int N = 200000;
    double SumU = 0, SumE = 0;
    for (int I = 0; I < N; ++I) {
        const double U = SampleUniform(Stream, 4, 0);
        ASSERT_GT(U, 0.0);
        ASSERT_LE(U, 8.0);
        SumU += U;
        const double E = SampleExponential(Stream, 4, 0);
        ASSERT_TRUE(std::isfinite(E));
        ASSERT_GE(E, 0.0);
        SumE += E;
    }
    // The typed value is the mean of the uniform distribution, which spans (0, 2 * mean].
    EXPECT_NEAR(SumU / N, 4.0, 0.03);
    EXPECT_NEAR(SumE / N, 4.0, 0.05);
    const auto Before = Random::DrawCount();
    EXPECT_EQ(SampleConstant(Stream, 4, 0), 4.0);
    EXPECT_EQ(Random::DrawCount(), Before);
}

TEST(Samplers, ExponentialNeverInfinite) {
    // U may be exactly 0; the sampler must still give a finite value.
    Random::TStream Stream(1);
    for (int I = 0; I < 1000000; ++I) ASSERT_TRUE(std::isfinite(SampleExponential(Stream, 1, 0)));
    EXPECT_EQ(SamplerOf(TDistKind::Unknown), nullptr);
}

}  // namespace

TEST(Records, FindServerGivesTheFirstServerOfANumberAcrossRebuilds) {
    TSim Sim;
    auto Add = [&](std::int32_t Nbr, const char* Name) {
        Sim.AddServer(std::make_unique<TServer>(Nbr, Name));
    };
    Add(7, "first seven");
    Add(-3, "minus three");
    Add(7, "second seven");
    ASSERT_NE(Sim.FindServer(7), nullptr);
    EXPECT_EQ(Sim.FindServer(7)->ServerName, "first seven");
    EXPECT_EQ(Sim.FindServer(-3)->ServerName, "minus three");
    EXPECT_EQ(Sim.FindServer(0), nullptr);

    Sim.ClearModel();
    EXPECT_EQ(Sim.FindServer(7), nullptr);
    Add(7, "rebuilt seven");
    EXPECT_EQ(Sim.FindServer(7)->ServerName, "rebuilt seven");

    // A server put into the public list directly is found all the same.
    Sim.Servers.push_back(std::make_unique<TServer>(9, "by hand"));
    ASSERT_NE(Sim.FindServer(9), nullptr);
    EXPECT_EQ(Sim.FindServer(9)->ServerName, "by hand");
    EXPECT_EQ(Sim.FindServer(7)->ServerName, "rebuilt seven");
}

namespace {

TEST(Records, NumberedNamesReadTheSameWhenWrittenLate) {
    // A numbered name is written out when first read; copies taken before that read the same.
    struct TCase {
        std::string Letter;
        std::uint32_t Number;
        std::string Expected;
    } Cases[] = {{"A", 1, "A    1"},
                 {"Z", 99999, "Z99999"},
                 {"B", 123456, "B123456"},
                 {"\xC3\x84", 7, "\xC3\x84    7"},  // two-byte letter
                 {"\xF0\x9F\x98\x80", 2147483647,
                  "\xF0\x9F\x98\x80"
                  "2147483647"},               // four bytes
                 {"ABCDE", 3, "ABCDE    3"}};  // no one character: at once
    for (const auto& Case : Cases) {
        TCustQueueObj Job, Copy;
        Job.JobName.SetNumbered(Case.Letter, Case.Number);
        Copy.CopyFrom(Job);
        EXPECT_FALSE(Job.JobName.Empty());
        EXPECT_EQ(Job.JobName.Str(), Case.Expected);
        EXPECT_EQ(Copy.JobName, Job.JobName);
        EXPECT_EQ(Copy.JobName.View(), Case.Expected);
    }
}

}  // namespace
