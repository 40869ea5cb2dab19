#include "session/RunSession.h"

#include <algorithm>

#include "case/BuildModel.h"
#include "case/RunCheck.h"
#include "case/RunGuard.h"

const char* const NoClassOrServerText =
    "At least one Customer Class and one Server must be defined";

std::string TRunSession::Prepare(const TStringTable& Custgrid, const TStringTable& Servergrid,
                                 int UnitsIndex, const TFormatSettings& Settings) {
    BuildModel(FSim, Custgrid, Servergrid, UnitsIndex, Settings);
    // A case the engine cannot run soundly is refused with the row at fault. This comes first:
    // a server line without a class is left out of the model, and "no server" would not say
    // which line is wrong.
    if (std::string Refusal = RunRefusal(Custgrid, Servergrid, Settings); !Refusal.empty())
        return Refusal;
    if (FSim.Classes.empty() || FSim.Servers.empty()) return NoClassOrServerText;
    return {};
}

namespace {

// A detail row as a run keeps it, measured (resident memory over jobs, bank example, 10^7 jobs):
// 39.7 bytes, the row and its share of the blocks and of the sketches.
constexpr double DetailRowBytes = 40;
// What is measured is one case on one machine: a quarter more, so that a run the guard lets
// start does not meet the memory watch near its end.
constexpr double CostMargin = 1.25;

}  // namespace

double TRunSession::BytesPerFinishedJob() const {
    return CostMargin * ((KeepRecords ? KeptBytesPerFinishedJob : 0) +
                         (KeepDetails ? DetailRowBytes : 0) + CallerBytesPerFinishedJob);
}

std::string TRunSession::CheckRunLength(const TStringTable& Custgrid, double RunLength,
                                        const TFormatSettings& Settings, int RunsAtOnce) const {
    return RunGuardRefusal(Custgrid, RunLength, BytesPerFinishedJob(), Settings, RunsAtOnce);
}

void TRunSession::AddMonitor(TSimMonitor& Monitor) { FMonitors.push_back(&Monitor); }

void TRunSession::RemoveMonitor(TSimMonitor& Monitor) {
    FMonitors.erase(std::remove(FMonitors.begin(), FMonitors.end(), &Monitor), FMonitors.end());
}

void TRunSession::Run(double RunLength) {
    FStopRequested = false;
    FStatistics.SetKeepDetails(KeepDetails);
    FStatistics.SetWarmUp(WarmUp);
    // The subscriptions last for this run only, also when the run fails.
    struct TSubscriptions {
        TSim& Sim;
        std::vector<TSimMonitor*> Monitors;
        ~TSubscriptions() {
            for (TSimMonitor* Monitor : Monitors) Sim.Unsubscribe(*Monitor);
        }
    } Subscribed{FSim, {}};
    Subscribed.Monitors.push_back(&FStatistics);
    Subscribed.Monitors.push_back(&FMemoryWatch);
    FStatistics.SetStopReason({});
    Subscribed.Monitors.insert(Subscribed.Monitors.end(), FMonitors.begin(), FMonitors.end());
    for (TSimMonitor* Monitor : Subscribed.Monitors) FSim.Subscribe(*Monitor);
    if (Seed) FSim.FixedSeed = Seed;
    // The statistics have every figure the tables need; a record is kept only when asked for.
    FSim.KeepFinished = KeepRecords;
    FSim.Run(RunLength);
    if (FMemoryWatch.Tripped() && FStatistics.Stopped()) FStatistics.SetStopReason(MemoryStopText);
    if (OnRunFinished) OnRunFinished(*this);
}
