/*
 * Sorts the jobs of a run into 24 hours of the day by their arrival time and turns the counts into
 * a table. RunStarted resets the counts and sets the hour's length, the job events then fill them,
 * and RunEnded adds the time covered and the server time on duty, without which the rates stay
 * missing. HourOfDayNumbers derives four figures an hour, and both text tables, for a single run
 * and for means over replications, lay out that same flat order.
 */
#include "results/HourOfDay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Messages.h"
#include "results/ReplicationMeans.h"
#include "results/TextForms.h"

const char* const HourOfDayTitle = TrNoop("Results", "By Hour of Day (over all days of the run)");

bool WantsHourOfDay(const TSim& Sim) {
    for (const auto& Class : Sim.Classes)
        if (Class->Profile) return true;
    for (const auto& Server : Sim.Servers)
        if (Server->Shifts) return true;
    return false;
}

void THourOfDayCollector::RunStarted(const TSim& Sim) {
    // Target, warm-up and the choice to keep waits are settings and outlast a new run.
    FHours = {};
    for (std::vector<double>& Waits : FWaits) Waits.clear();
    FEnded = false;
    // A unit of 60 seconds gives 60 units an hour; without a usable unit, one model unit counts as
    // an hour.
    FHourLength = Sim.UnitSeconds > 0 ? 3600.0 / Sim.UnitSeconds : 1;
}

// With 60 units an hour, time 1530 is 90 into its day and falls in hour 1. A negative time is
// moved up into the day; where rounding then lands on the day's very end, the last line keeps the
// index at 23.
std::size_t THourOfDayCollector::HourOf(double Time) const {
    double InDay = std::fmod(Time, 24 * FHourLength);
    if (InDay < 0) InDay += 24 * FHourLength;
    const auto Hour = static_cast<std::size_t>(InDay / FHourLength);
    return Hour < 24 ? Hour : 23;
}

void THourOfDayCollector::Arrived(const TCustQueueObj& Job, double Time) {
    (void)Job;
    if (Time < FWarmUp) return;
    ++FHours[HourOf(Time)].Arrived;
}

// A job counts as served when it leaves, as in the service levels: one still in service when
// the run ends is counted in neither.
void THourOfDayCollector::Departed(const TCustQueueObj& Job, double Time) {
    (void)Time;
    if (Job.ArrivalTime < FWarmUp) return;
    // The hour is that of the arrival, not of leaving: a job that comes at 8:50 and leaves at 9:10
    // counts under 8:00.
    THour& Hour = FHours[HourOf(Job.ArrivalTime)];
    ++Hour.Served;
    Hour.WaitSum += Job.WaitTime;
    if (FTarget && Job.WaitTime <= *FTarget) ++Hour.WithinTarget;
    if (FKeepWaits) FWaits[HourOf(Job.ArrivalTime)].push_back(Job.WaitTime);
}

void THourOfDayCollector::SetTarget(std::optional<double> Target) {
    FTarget = Target;
    // Without kept waits the counts already made stay as they are, and the new target applies only
    // to later departures.
    if (!FKeepWaits) return;
    // Relies on the sorting done in RunEnded, so a recount belongs after the run. Waits of 1, 2, 2
    // and 5 with a target of 2 give 3, the same "at most" test as in Departed.
    for (std::size_t H = 0; H < 24; ++H) {
        const std::vector<double>& Waits = FWaits[H];
        // The waits are sorted: those at most the target come first.
        FHours[H].WithinTarget =
            Target ? static_cast<std::uint64_t>(
                         std::upper_bound(Waits.begin(), Waits.end(), *Target) - Waits.begin())
                   : 0;
    }
}

void THourOfDayCollector::Forget() {
    FHours = {};
    for (std::vector<double>& Waits : FWaits) Waits.clear();
    FEnded = false;
}

void THourOfDayCollector::GaveUp(const TCustQueueObj& Job, double Time) {
    (void)Time;
    if (Job.ArrivalTime < FWarmUp) return;
    ++FHours[HourOf(Job.ArrivalTime)].GaveUp;
}

void THourOfDayCollector::RunEnded(const TSim& Sim) {
    const double Day = 24 * FHourLength;
    // A run stopped early covers only the time it reached.
    const double Length = std::max(0.0, std::min(Sim.SimTime, Sim.EndTime));
    const double Servers = static_cast<double>(Sim.Servers.size());
    std::size_t Always = 0;  // servers without shifts: on duty the whole run
    for (const auto& Server : Sim.Servers) Always += !Server->Shifts;
    // The time [0, Upto] spent in hour H of the day, whole days and the part of the last one,
    // and the time on duty of the servers with shifts in it.
    struct TCover {
        double Covered = 0;
        double OnDuty = 0;
    };
    // Cumulative from time 0, so a span is the difference of two calls. With 60 units an hour and
    // Upto 1530, hour 0 has 120, hour 1 has 60 + 30 = 90 and hour 2 has 60.
    auto CoverUpTo = [&](double Upto, std::size_t H) {
        TCover Cover;
        if (!(Upto > 0)) return Cover;
        const double Days = std::floor(Upto / Day);
        const double Rest = Upto - Days * Day;
        const double Start = static_cast<double>(H) * FHourLength;
        Cover.Covered = Days * FHourLength + std::clamp(Rest - Start, 0.0, FHourLength);
        const double LastDay = Days * Day + Start;
        // Duty in the first day's hour is multiplied by the whole days, which takes the shifts to
        // repeat daily; the last, partial day is asked for separately.
        for (const auto& Server : Sim.Servers)
            if (Server->Shifts)
                Cover.OnDuty += Days * Server->OnDutyTime(Start, Start + FHourLength) +
                                Server->OnDutyTime(LastDay, std::min(Upto, LastDay + FHourLength));
        return Cover;
    };
    // SetTarget searches these by bisection.
    for (std::vector<double>& Waits : FWaits) std::sort(Waits.begin(), Waits.end());
    FEnded = true;
    // A warm-up longer than the run is cut to its length, leaving every hour with nothing covered.
    const double From = std::min(std::max(FWarmUp, 0.0), Length);
    for (std::size_t H = 0; H < 24; ++H) {
        const TCover Whole = CoverUpTo(Length, H);
        const TCover Before = CoverUpTo(From, H);
        FHours[H].Covered = Whole.Covered - Before.Covered;
        const double OnDuty = Whole.OnDuty - Before.OnDuty;
        // Servers without shifts are on duty for all the time covered: two of them over 90 units
        // give 180, to which the shift time is added.
        FHours[H].OnDutyTime = Always == Sim.Servers.size()
                                   ? Servers * FHours[H].Covered
                                   : static_cast<double>(Always) * FHours[H].Covered + OnDuty;
    }
}

// Days may be fractional: 90 units covered at 60 an hour are 1.5 days, so 6 arrivals make 4 per
// day. Each figure is NaN when its divisor is 0.
std::vector<double> HourOfDayNumbers(const THourOfDayCollector& Hours) {
    std::vector<double> Numbers;
    for (std::size_t H = 0; H < 24; ++H) {
        const THourOfDayCollector::THour& Hour = Hours.Hours()[H];
        // Per day of the run: the hour's arrivals over the days it was part of the run.
        const double DaysInHour = Hour.Covered / Hours.HourLength();
        const double PerDay = DaysInHour > 0 ? static_cast<double>(Hour.Arrived) / DaysInHour : NAN;
        const double MeanWait =
            Hour.Served > 0 ? Hour.WaitSum / static_cast<double>(Hour.Served) : NAN;
        const double Level =
            Hours.Target() && Hour.Served > 0
                ? 100.0 * static_cast<double>(Hour.WithinTarget) / static_cast<double>(Hour.Served)
                : NAN;
        const double OnDuty = Hour.Covered > 0 ? Hour.OnDutyTime / Hour.Covered : NAN;
        // Figure k of hour H sits at 4 * H + k; HourRows and the percent tests below depend on
        // this order.
        Numbers.insert(Numbers.end(), {PerDay, MeanWait, Level, OnDuty});
    }
    return Numbers;
}

namespace {

// Shared layout of both tables; Cell gets the flat index of a figure and returns its text.
TTextRows HourRows(const std::function<std::string(std::size_t Figure)>& Cell) {
    TTextRows Rows = {{Tr("Results", "Hour"), Tr("Results", "Arrivals per day"),
                       Tr("Results", "Mean wait"), Tr("Results", "Service level"),
                       Tr("Results", "Servers on duty")}};
    for (std::size_t H = 0; H < 24; ++H) {
        char Label[16];
        // The remainder makes the last label end at 00:00 instead of 24:00.
        std::snprintf(Label, sizeof Label, "%02zu:00-%02zu:00", H, (H + 1) % 24);
        Rows.push_back({Label, Cell(4 * H), Cell(4 * H + 1), Cell(4 * H + 2), Cell(4 * H + 3)});
    }
    return Rows;
}

}  // namespace

TTextRows HourOfDayRows(const THourOfDayCollector& Hours, const TFormatSettings& Settings) {
    const std::vector<double> Numbers = HourOfDayNumbers(Hours);
    return HourRows([&](std::size_t F) {
        const std::string Text = FormatNumber(Numbers[F], 5, 2, Settings);
        // Index 2 of each four is the service level, which gets a percent sign only when there is
        // a value.
        if (F % 4 == 2) return std::isfinite(Numbers[F]) ? Text + "%" : std::string("-");
        return Text;
    });
}

TTextRows HourOfDayMeanRows(const std::vector<TMeanCI>& Means, const TFormatSettings& Settings) {
    return HourRows([&](std::size_t F) {
        // Figures beyond the end of Means count as missing, so an empty list still gives a full
        // table.
        const TMeanCI Mean = F < Means.size() ? Means[F] : TMeanCI{NAN, NAN, 0};
        const std::string Text = MeanText(Mean, 5, 2, Settings);
        if (F % 4 == 2) return std::isfinite(Mean.Mean) ? Text + "%" : std::string("-");
        return Text;
    });
}
