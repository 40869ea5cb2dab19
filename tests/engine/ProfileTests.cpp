// Arrival profiles: the factor in force over the day, thinning for
// exponential arrivals, stretching for the others, and a profile of factor 1 changing nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixtures.h"
#include "case/ProfileText.h"

namespace {

TEST(ArrivalProfile, FactorsRepeatEveryDayInTheCaseTimeUnit) {
    // Minutes: a day is 1440 units. Before 6:00 the last period (from 18:00) is in force.
    const TArrivalProfile P({{6, 2}, {18, 0.5}}, 60);
    EXPECT_EQ(P.DayLength(), 1440);
    EXPECT_EQ(P.MaxFactor(), 2);
    EXPECT_EQ(P.FactorAt(0), 0.5);
    EXPECT_EQ(P.FactorAt(359.9), 0.5);
    EXPECT_EQ(P.FactorAt(360), 2);
    EXPECT_EQ(P.FactorAt(1079), 2);
    EXPECT_EQ(P.FactorAt(1080), 0.5);
    EXPECT_EQ(P.FactorAt(1440 + 400), 2);
    // Hours and "8 hour days": 24 and 3 units a day.
    EXPECT_EQ(TArrivalProfile({{0, 1}}, 3600).DayLength(), 24);
    EXPECT_EQ(TArrivalProfile({{0, 1}}, 28800).DayLength(), 3);
}

TEST(ArrivalProfile, StretchingSumsTheFactorOverTime) {
    // Hours: factor 2 from 6 to 18, 0 from 18 to 6 (the night has no arrivals).
    const TArrivalProfile P({{6, 2}, {18, 0}}, 3600);
    EXPECT_DOUBLE_EQ(P.Stretch(7, 4), 9);        // 4 units of work at rate 2
    EXPECT_DOUBLE_EQ(P.Stretch(17, 4), 24 + 7);  // 2 before 18:00, the night, 2 after 6:00
    EXPECT_DOUBLE_EQ(P.Stretch(2, 1), 6.5);      // from the night
    EXPECT_DOUBLE_EQ(P.Stretch(7, 24 * 10 + 4), 10 * 24 + 9);  // whole days at once
    // One factor all day is a constant rate.
    EXPECT_DOUBLE_EQ(TArrivalProfile({{0, 4}, {12, 4}}, 3600).Stretch(10, 8), 12);
}

TEST(ArrivalProfile, AnIntervalEndingWhereTheRateFallsToZeroArrivesWhenItRisesAgain) {
    // A period of factor 0 is closed: an interval whose summed factor is reached exactly at its
    // start belongs to the next period with arrivals. Ending where arrivals go on stays.
    struct TCase {
        std::vector<TProfilePeriod> Periods;
        double Now, Interval, At;
    };
    const TCase Cases[] = {
        {{{0, 0}, {8, 1}, {17, 0}}, 16.25, 0.75, 24 + 8},  // a clinic's 17:00, to 8:00
        {{{0, 0}, {8, 1}, {17, 0}}, 8, 9, 24 + 8},
        {{{0, 0}, {8, 1}, {17, 0}}, 16, 0.75, 16.75},
        {{{6, 2}, {18, 0}}, 17, 2, 24 + 6},  // over the day's last period into the first
        {{{0, 1}, {12, 2}}, 11, 1, 12},      // into a positive period: on its start
        {{{0, 1}, {12, 0}, {13, 1}}, 11, 1, 12 + 1},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(TArrivalProfile(C.Periods, 3600).Stretch(C.Now, C.Interval), C.At)
            << C.Now << " + " << C.Interval;

    // Appointments every 0.75 h from 8:00 to 17:00: none at 17:00 or later.
    const std::vector<double> PerHour = [] {
        TSim Sim;
        Sim.UnitSeconds = 3600;
        auto Class = MakeClass("A", TDistKind::Constant, 0.75, 1e12);
        Class->Profile.emplace(ParseProfile("0:0;8:1;17:0").Periods, Sim.UnitSeconds);
        Sim.AddClass(std::move(Class));
        Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0}}));
        Sim.FixedSeed = 1;
        Sim.Run(24.0 * 3);
        std::vector<double> Hours(24);
        for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
            Hours[static_cast<std::size_t>(std::fmod(Job->ArrivalTime, 24))] += 1;
        return Hours;
    }();
    for (int H = 0; H < 24; ++H) EXPECT_EQ(PerHour[H] > 0, H >= 8 && H < 17) << H;
}

// Arrivals of a class counted per hour of the day over many days.
std::vector<double> ArrivalsPerHour(TDistKind Kind, const std::string& Profile, int Days) {
    TSim Sim;
    Sim.UnitSeconds = 3600;                        // hours
    auto Class = MakeClass("A", Kind, 0.1, 1e12);  // ten an hour at factor 1
    Class->ProfileText = Profile;
    Class->Profile.emplace(ParseProfile(Profile).Periods, Sim.UnitSeconds);
    Sim.AddClass(std::move(Class));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0}}));
    Sim.FixedSeed = 17;
    Sim.Run(24.0 * Days);
    std::vector<double> PerHour(24);
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
        PerHour[static_cast<std::size_t>(std::fmod(Job->ArrivalTime, 24))] += 1.0 / Days;
    return PerHour;
}

TEST(ArrivalProfile, ArrivalsFollowTheProfileForEveryKind) {
    const std::string Profile = "0:0.2;8:1.5;12:2;17:0.6";
    auto Factor = [](int Hour) { return Hour < 8 ? 0.2 : Hour < 12 ? 1.5 : Hour < 17 ? 2 : 0.6; };
    for (const TDistKind Kind : {TDistKind::Exponential, TDistKind::Uniform, TDistKind::Constant}) {
        const std::vector<double> PerHour = ArrivalsPerHour(Kind, Profile, 2000);
        for (int Hour = 0; Hour < 24; ++Hour) {
            const double Expected = 10 * Factor(Hour);
            // Poisson counts over 2000 days: a standard error of sqrt(expected / 2000).
            EXPECT_NEAR(PerHour[static_cast<std::size_t>(Hour)], Expected,
                        5 * std::sqrt(Expected / 2000) + 0.02)
                << DistName(Kind) << " hour " << Hour;
        }
    }
}

// Exponential arrivals far apart against the day: after one day walked period by period the
// wait is drawn once and laid over whole days, not drawn again in every period of every day.
TEST(ArrivalProfile, ExponentialArrivalsFarApartSkipWholeDays) {
    const TArrivalProfile P({{0, 0.5}, {8, 1.5}, {16, 1}}, 3600);  // a day factor of 1
    Random::TStream Stream(5);
    Random::ResetDrawCount();
    const double First = P.NextExponential(Stream, 0, 1e10);
    EXPECT_GT(First, 0);
    EXPECT_LE(Random::DrawCount(), 4u);  // one per period of the first day, one for the rest
    // The gaps keep the mean of the profile's day: the mean at factor 1.
    for (const double Mean : {1e6, 30.0}) {
        double T = 0;
        const int Count = 4000;
        for (int I = 0; I < Count; ++I) T = P.NextExponential(Stream, T, Mean);
        EXPECT_NEAR(T / Count / Mean, 1, 0.08) << Mean;
    }
}

TEST(ArrivalProfile, AProfileOfFactorOneChangesNothing) {
    for (const TDistKind Kind : {TDistKind::Exponential, TDistKind::Uniform, TDistKind::Gamma}) {
        std::vector<double> Times[2];
        for (int WithProfile = 0; WithProfile < 2; ++WithProfile) {
            TSim Sim;
            Sim.UnitSeconds = 60;
            Sim.AddClass(std::make_unique<TCustomerClass>("A", "", Kind, 0.7, 0, 3, 0, 0, 0, 0.8));
            if (WithProfile) {
                Sim.Classes[0]->ProfileText = "0:1;9:1;17:1";
                Sim.Classes[0]->Profile.emplace(ParseProfile("0:1;9:1;17:1").Periods, 60);
            }
            Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, 0.6}}));
            Sim.FixedSeed = 5;
            Sim.Run(5000);
            for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
                Times[WithProfile].push_back(Job->ArrivalTime);
                Times[WithProfile].push_back(Job->WaitTime);
            }
        }
        EXPECT_GT(Times[0].size(), 1000u);
        EXPECT_EQ(Times[0], Times[1]) << DistName(Kind);  // bit for bit
    }
}

}  // namespace
