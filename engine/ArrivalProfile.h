// An arrival profile: factors on a class's arrival rate for periods of the day, repeating every
// 24 hours of model time. Written as "0:0.2;8:1.5;12:2;17:0.6": from 0:00 the rate is 0.2 times
// the class's own, from 8:00 1.5 times, and so on; the last period runs on to the first one of
// the next day (so a profile whose first period starts after 0:00 begins the day with its last
// factor). Its text is read and written by the case (case/ProfileText.h); here is the clock
// side. Pure C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"

// The largest factor a profile takes: beyond it the rate would make the clock's steps vanish
// against the run length, and no day of real arrivals varies by more.
inline constexpr double MaxProfileFactor = 1e6;

struct TProfilePeriod {
    double Hour = 0;    // start within the day, 0 <= Hour < 24
    double Factor = 1;  // on the arrival rate, 0 <= Factor <= MaxProfileFactor
};

// The factor on the arrival rate averaged over the day: each period weighs by its hours, the last
// one running on to the first period's start the next day.
double DayAverageFactor(const std::vector<TProfilePeriod>& Periods);

// A profile laid on the model's clock. Periods with the same factor one after the other are one
// period, so a profile with one factor all day is a constant rate: with factor 1 the arrivals
// are exactly those without a profile.
class TArrivalProfile {
public:
    // UnitSeconds: the seconds of one model time unit (a day is 86400 / UnitSeconds units).
    TArrivalProfile(const std::vector<TProfilePeriod>& Periods, int UnitSeconds);

    const std::vector<TProfilePeriod>& Periods() const { return FPeriods; }
    double DayLength() const { return FDay; }
    double MaxFactor() const { return FMax; }
    // The factor in force at model time T (T >= 0).
    double FactorAt(double T) const;

    // The next arrival after Now of exponential arrivals of mean Mean at factor 1: a
    // non-homogeneous Poisson process, by thinning (see the definition for the majorant); after
    // a whole day without an arrival, by the rate summed over whole days at once.
    double NextExponential(Random::TStream& Stream, double Now, double Mean) const;
    // The arrival one interval Interval (sampled at factor 1) after Now, the interval stretched
    // with the rate in force: the time at which the factor, summed over time, reaches Interval;
    // where that is the start of a period of factor 0, the start of the next one with arrivals.
    double Stretch(double Now, double Interval) const;

private:
    // The period that holds day position P (0 <= P < FDay).
    std::size_t PeriodAt(double P) const;
    // The period in force at time T: its index and the start of the day its start belongs to.
    void Locate(double T, double& Base, std::size_t& I) const;
    void Remember(double Base, std::size_t I) const;
    double EndOf(double Base, std::size_t I) const {
        return Base + (I + 1 < FStarts.size() ? FStarts[I + 1] : FDay + FStarts[0]);
    }

    std::vector<TProfilePeriod> FPeriods;  // as given, merged
    std::vector<double> FStarts;           // period starts in model units within the day
    double FDay = 1;
    double FMax = 0;
    double FDayWork = 0;  // the factor summed over one whole day
    // The period of the last arrival, [FCacheStart, FCacheEnd) in model time. Only a run uses
    // it, one at a time.
    mutable double FCacheBase = 0;
    mutable std::size_t FCacheIndex = 0;
    mutable double FCacheStart = 0;
    mutable double FCacheEnd = 0;
};
