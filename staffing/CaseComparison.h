// Cases compared with common random numbers: replication r of every case runs on the seed of
// replication r, so that the cases meet the same random numbers as far as they agree and their
// differences are measured with far less noise than two independent studies would give. Here:
// which figures are compared, each case's mean and each later case's paired difference to the
// first; and the replications of a case measured for it. Pure C++; the batch runner's --compare
// and the desktop's comparison both use it.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case/CaseTables.h"
#include "engine/SimUnit.h"
#include "platform/StringTable.h"
#include "results/MeanCI.h"
#include "results/ResultFigures.h"
#include "session/Replications.h"

// The figures one case offers to a comparison, by name, and what each is.
struct TComparedNames {
    std::vector<std::string> General;  // the general summary's rows
    TFigures GeneralKinds;             // beside General
    std::vector<std::string> ClassWaits;
    TFigures ClassWaitKinds;
    std::vector<std::string> Levels;  // the service levels (compared only with a target)
    TFigures LevelKinds;
};

struct TComparison {
    std::vector<std::string> FigureNames;           // of every case, in the order first met
    TFigures Figures;                               // beside FigureNames
    std::vector<std::vector<TMeanCI>> Statistics;   // per case, per figure (Count 0: no figure)
    std::vector<std::vector<TMeanCI>> Differences;  // per later case, per figure
};

// The first Paired replications of each case compared: the general summary and the class waits,
// and the service levels when WithLevels. Runs[c] holds case c's replications in index order
// (their ServiceLevels and ClassWaits as Names[c] names them).
TComparison CompareCases(const std::vector<TComparedNames>& Names,
                         const std::vector<std::vector<TReplicationFigures>>& Runs,
                         std::size_t Paired, bool WithLevels);

// Whether a difference's interval leaves out 0.
bool LeavesOutZero(const TMeanCI& Difference);

// The average waiting time of each class, for comparisons: a monitor on the replication's
// engine, made when the model is built and read when the run is over, on the same thread.
class TClassWaitTally final : public TSimMonitor {
public:
    void RunStarted(const TSim& Sim) override;
    void SetWarmUp(double WarmUp) { FWarmUp = WarmUp; }
    void Departed(const TCustQueueObj& Job, double) override { Count(Job); }
    void GaveUp(const TCustQueueObj& Job, double) override { Count(Job); }
    std::vector<double> Averages() const;

private:
    void Count(const TCustQueueObj& Job);
    std::vector<const TCustomerClass*> FClasses;
    std::vector<double> FWaits;
    std::vector<std::uint64_t> FCounts;
    double FWarmUp = 0;
};

// One case of a comparison as the desktop runs it, its cells in the file's form.
struct TComparedCase {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    int UnitsIndex = -1;
    double RunLength = 0;
    double WarmUp = 0;
};

// The names of the figures the case offers (the service levels those of Target).
TComparedNames NameComparedFigures(const TComparedCase& Case, std::optional<double> Target);

// Replications First to First + Count - 1 of the case on the seeds of BaseSeed, each with its
// service levels for Target and its class waits; a stopped one gives none. Finished counts the
// replications done; may be null, as may Stop.
std::vector<TReplicationFigures> RunComparedCase(const TComparedCase& Case, std::uint64_t BaseSeed,
                                                 int First, int Count, std::optional<double> Target,
                                                 int Threads, TReplicationStop* Stop,
                                                 std::atomic<int>* Finished = nullptr);
