#include "engine/ArrivalProfile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Distributions.h"
#include "engine/Random.h"

double DayAverageFactor(const std::vector<TProfilePeriod>& Periods) {
    if (Periods.empty()) return 1;
    double Weighted = 0;
    for (std::size_t I = 0; I < Periods.size(); ++I) {
        const double End = I + 1 < Periods.size() ? Periods[I + 1].Hour : 24 + Periods[0].Hour;
        Weighted += Periods[I].Factor * (End - Periods[I].Hour);
    }
    return Weighted / 24;
}

TArrivalProfile::TArrivalProfile(const std::vector<TProfilePeriod>& Periods, int UnitSeconds) {
    if (Periods.empty() || UnitSeconds <= 0) throw std::invalid_argument("no arrival profile");
    const double UnitsPerHour = 3600.0 / UnitSeconds;
    FDay = 24 * UnitsPerHour;
    for (const TProfilePeriod& Period : Periods) {
        if (!FPeriods.empty() && FPeriods.back().Factor == Period.Factor) continue;
        FPeriods.push_back(Period);
        FStarts.push_back(Period.Hour * UnitsPerHour);
    }
    for (std::size_t I = 0; I < FPeriods.size(); ++I) {
        const double End = I + 1 < FStarts.size() ? FStarts[I + 1] : FDay + FStarts[0];
        FDayWork += (End - FStarts[I]) * FPeriods[I].Factor;
        FMax = std::max(FMax, FPeriods[I].Factor);
    }
    if (!(FMax > 0)) throw std::invalid_argument("an arrival profile without arrivals");
}

std::size_t TArrivalProfile::PeriodAt(double P) const {
    // Before the first start the day's last period is still in force.
    const auto After = std::upper_bound(FStarts.begin(), FStarts.end(), P);
    return After == FStarts.begin() ? FStarts.size() - 1
                                    : static_cast<std::size_t>(After - FStarts.begin()) - 1;
}

double TArrivalProfile::FactorAt(double T) const {
    double P = std::fmod(T, FDay);
    if (P < 0) P += FDay;
    return FPeriods[PeriodAt(P)].Factor;
}

void TArrivalProfile::Locate(double T, double& Base, std::size_t& I) const {
    // Arrivals come in time order, so the period of the last one nearly always holds the next.
    if (T >= FCacheStart && T < FCacheEnd) {
        Base = FCacheBase;
        I = FCacheIndex;
        return;
    }
    double P = std::fmod(T, FDay);
    if (P < 0) P += FDay;
    Base = T - P;  // the start of T's day
    I = PeriodAt(P);
    if (P < FStarts[0]) Base -= FDay;  // still in the last period of the day before
    Remember(Base, I);
}

void TArrivalProfile::Remember(double Base, std::size_t I) const {
    FCacheBase = Base;
    FCacheIndex = I;
    FCacheStart = Base + FStarts[I];
    FCacheEnd = EndOf(Base, I);
}

double TArrivalProfile::NextExponential(Random::TStream& Stream, double Now, double Mean) const {
    // Thinning against a majorant that is constant over each period and equal to the rate in
    // force there, so that no candidate is ever thinned out: each is drawn at the rate of its
    // period, and one that falls past the period's end is dropped and drawn again from the end
    // at the next period's rate (the exponential forgets how long it has waited). A profile of
    // one factor draws exactly what arrivals without a profile draw.
    if (FPeriods.size() == 1) return Now + SampleExponential(Stream, Mean / FPeriods[0].Factor, 0);
    double Base = 0;
    std::size_t I = 0;
    Locate(Now, Base, I);
    double T = Now;
    const std::size_t N = FPeriods.size();
    for (std::size_t Walked = 0;; ++Walked) {
        const double End = EndOf(Base, I);
        const double Factor = FPeriods[I].Factor;
        if (Factor > 0) {
            const double Candidate = T + SampleExponential(Stream, Mean / Factor, 0);
            if (Candidate < End) {
                if (End != FCacheEnd) Remember(Base, I);
                return Candidate;
            }
        }
        T = End;
        if (++I == N) {
            I = 0;
            Base += FDay;
        }
        // A whole day walked without an arrival: the rate is small against the day, and walking
        // on would take a draw for every period of every day to come. From a period's start the
        // wait is the time at which the rate, summed, reaches one exponential draw of the mean
        // at factor 1 (the same process: the exponential forgets how long it has waited), and
        // that sum skips whole days at once.
        if (Walked + 1 == N) return Stretch(T, SampleExponential(Stream, Mean, 0));
    }
}

double TArrivalProfile::Stretch(double Now, double Interval) const {
    if (FPeriods.size() == 1) return Now + Interval / FPeriods[0].Factor;
    double T = Now;
    double Work = Interval;
    // Whole days at once: a long interval need not walk through every period of every day.
    if (Work > FDayWork) {
        const double Days = std::floor(Work / FDayWork) - 1;
        if (Days > 0) {
            T += Days * FDay;
            Work -= Days * FDayWork;
        }
    }
    double Base = 0;
    std::size_t I = 0;
    Locate(T, Base, I);
    const std::size_t N = FPeriods.size();
    for (;;) {
        const double End = EndOf(Base, I);
        const double Factor = FPeriods[I].Factor;
        double Room = (End - T) * Factor;
        if (Factor > 0 && Work <= Room) {
            const double At = T + Work / Factor;
            // A period of factor 0 is closed: an interval that ends exactly where one starts
            // (0.75 h from 16:15 with the rate falling to 0 at 17:00: the factor summed reaches
            // it at the start of its flat stretch, exactly in binary) arrives when the rate is
            // positive again, not at the closing time.
            if (!(At >= End && FPeriods[I + 1 < N ? I + 1 : 0].Factor == 0)) {
                if (End != FCacheEnd) Remember(Base, I);
                return At;
            }
            Room = Work;
        }
        Work -= Room;
        T = End;
        if (++I == N) {
            I = 0;
            Base += FDay;
        }
    }
}
