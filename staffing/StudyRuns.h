// Replications of one version of a case, measured for the studies that run many versions of it
// side by side (sweeps of case keys, staffing searches): the general summary and the service
// figures of all classes. Replication i of every version uses the same seed, so versions differ
// by what was changed, not by luck (common random numbers).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "case/CaseTables.h"
#include "platform/StringTable.h"
#include "results/GeneralSummary.h"
#include "session/Replications.h"

struct TStudyCase {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    int UnitsIndex = -1;
    double RunLength = 0;
    double WarmUp = 0;
    std::uint64_t Seed = 0;
    std::optional<double> Target;  // the target wait of the service level; none: no level
    int Threads = 1;
    TReplicationStop* Stop = nullptr;  // may be null
};

// One replication's figures. Shares are fractions; NaN where nothing was there to count.
struct TStudyRun {
    std::array<double, GeneralSummaryRowCount> General{};
    double WithinOfAnswered = 0;  // served jobs that waited at most the target, of the served
    double WithinOfOffered = 0;   // the same jobs, of every finished job (given-up ones too)
    double GaveUp = 0;            // jobs that gave up, of every finished job
};

// Replications First to First + Count - 1 of the case, in index order; a stopped replication
// gives no entry (the list is then shorter).
std::vector<TStudyRun> RunStudy(const TStudyCase& Case, int First, int Count);

// The index of a general summary row in the figures of a study: the rows, then the three shares.
inline constexpr std::size_t StudyFigureCount = GeneralSummaryRowCount + 3;
double StudyFigure(const TStudyRun& Run, std::size_t Figure);

// Runs the replications of every study here (RunStudy, the searches by hour of day, the check
// of a roster): RunReplications on this process's threads unless a program installed a runner
// of its own, as the batch runner does to spread them over the processes of an MPI job. Such a
// runner is called on every process alike, since each runs the same study from the same
// figures and so asks for the same replications in the same order.
using TStudyRunner = std::function<TReplicationResults(
    const TReplicationPlan& Plan, const TModelBuilder& Build, const TMonitorFactory& Parts)>;
// Installs Runner for the whole process (empty: this process's threads again).
void InstallStudyRunner(TStudyRunner Runner);
TReplicationResults RunStudyReplications(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                         const TMonitorFactory& Parts);
