// Results by hour of the day, the table a staffing plan is made from: for each of the 24 hours,
// over all days of the run, the jobs that arrived in that hour (per day), their mean wait and
// service level (the share of the served ones that waited at most the target), and the servers
// on duty. Gathered during the run by one engine monitor; shown when a class has an arrival
// profile or a server has shifts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/SimMonitor.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/MeanCI.h"
#include "results/ResultRows.h"

// Whether a model's results include the table: some class has an arrival profile or some
// server has shifts.
bool WantsHourOfDay(const TSim& Sim);

class THourOfDayCollector final : public TSimMonitor {
public:
    // Target: the wait a served job may have had to count as within the service level.
    explicit THourOfDayCollector(std::optional<double> Target = std::nullopt) : FTarget(Target) {}

    struct THour {
        std::uint64_t Arrived = 0;
        std::uint64_t Served = 0;  // of the jobs that arrived in the hour, counted as they left
        std::uint64_t WithinTarget = 0;
        std::uint64_t GaveUp = 0;
        double WaitSum = 0;     // of the served jobs that arrived in the hour
        double Covered = 0;     // model time the run spent in this hour, over all days
        double OnDutyTime = 0;  // server time on duty in this hour (servers x time)
    };

    void RunStarted(const TSim& Sim) override;
    void Arrived(const TCustQueueObj& Job, double Time) override;
    void Departed(const TCustQueueObj& Job, double Time) override;
    void GaveUp(const TCustQueueObj& Job, double Time) override;
    void RunEnded(const TSim& Sim) override;

    // Like the other tables: jobs that arrived before this time count in no hour, and the
    // hours covered and the servers' time on duty are counted from it.
    void SetWarmUp(double WarmUp) { FWarmUp = WarmUp; }

    const std::array<THour, 24>& Hours() const { return FHours; }
    std::optional<double> Target() const { return FTarget; }
    double HourLength() const { return FHourLength; }

    // Keep the wait of every served job, by the hour it arrived in (eight bytes a job), so that
    // the service levels can be counted again for another target once the run is over.
    void KeepWaits(bool Keep) { FKeepWaits = Keep; }
    // The target from now on. With the waits kept, the service levels of the run seen are
    // counted again for it, exactly as during a run with that target.
    void SetTarget(std::optional<double> Target);
    // Whether a run has been seen to its end since the collector was made or last forgot.
    bool Ended() const { return FEnded; }
    // Back to no run seen (the target and whether waits are kept stay).
    void Forget();

private:
    std::size_t HourOf(double Time) const;

    std::optional<double> FTarget;
    double FWarmUp = 0;
    double FHourLength = 1;  // model units in one hour
    std::array<THour, 24> FHours{};
    bool FKeepWaits = false;
    bool FEnded = false;
    std::array<std::vector<double>, 24> FWaits;  // sorted once the run has ended
};

// The table's title, as the batch runner and the Charts page head it.
extern const char* const HourOfDayTitle;  // "By Hour of Day (over all days of the run)"

// The table as text: a caption row ("Hour", "Arrivals per day", "Mean wait", "Service level",
// "Servers on duty") and one row per hour ("08:00-09:00"). Figures without jobs show "-"; the
// service level "-" without a target.
TTextRows HourOfDayRows(const THourOfDayCollector& Hours,
                        const TFormatSettings& Settings = FormatSettings);

// The table's figures as numbers, four an hour from 0:00 (arrivals per day, mean wait, service
// level in percent, servers on duty); NaN where the table shows "-". A replication's share of
// the table over many replications.
std::vector<double> HourOfDayNumbers(const THourOfDayCollector& Hours);

// The table over replications: each figure's mean with its 95% half-width ("12.3±0.45"), from
// the means of HourOfDayNumbers' figures in its order.
TTextRows HourOfDayMeanRows(const std::vector<TMeanCI>& Means,
                            const TFormatSettings& Settings = FormatSettings);
