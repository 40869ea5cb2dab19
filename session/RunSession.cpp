#include "session/RunSession.h"

#include <algorithm>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/RunCheck.h"
#include "case/RunGuard.h"
#include "platform/Messages.h"
#include "results/HourOfDay.h"

const char* const NoClassOrServerText =
    TrNoop("Session", "At least one Customer Class and one Server must be defined");

std::string TRunSession::Prepare(const TStringTable& Custgrid, const TStringTable& Servergrid,
                                 int UnitsIndex, const TFormatSettings& Settings) {
    BuildModel(FSim, Custgrid, Servergrid, UnitsIndex, Settings);
    // A case the engine cannot run soundly is refused with the row at fault. This comes first:
    // a server line without a class is left out of the model, and "no server" would not say
    // which line is wrong.
    if (std::string Refusal = RunRefusal(Custgrid, Servergrid, Settings); !Refusal.empty())
        return Refusal;
    if (FSim.Classes.empty() || FSim.Servers.empty()) return Tr("Session", NoClassOrServerText);
    return {};
}

TRunRefusal TRunSession::Check(const TRunRequest& Request) {
    using TPart = TRunRefusal::TPart;
    const TStringTable& Custgrid = *Request.Custgrid;
    const TStringTable& Servergrid = *Request.Servergrid;
    if (std::string Refusal = Prepare(Custgrid, Servergrid, Request.UnitsIndex, Request.Settings);
        !Refusal.empty())
        return {TPart::Case, std::move(Refusal)};
    // A number of the file that was too large stands as its default until the row is changed.
    if (std::string Refusal = TooLargeRefusal(Custgrid, Servergrid, Request.TooLarge);
        !Refusal.empty())
        return {TPart::Case, std::move(Refusal)};

    TAcceptedRun Accepted;
    // "8 hours" or "abc" would run for 8 or for nothing, and look like a run that went well.
    if (Request.RunLength) {
        Accepted.RunLength = *Request.RunLength;
    } else {
        if (std::string Refusal = RunLengthRefusal(Request.RunLengthText); !Refusal.empty())
            return {TPart::RunLength, Refusal + Request.RunLengthAdvice};
        Accepted.RunLength = ReadRunLength(Request.RunLengthText);
    }

    TStudySettings Texts;
    if (std::string Refusal = ReadStudySettings(Request.SeedText, Request.ReplicationsText,
                                                Request.WarmUpText, Texts, Request.StudyPlaces);
        !Refusal.empty())
        return {TPart::Study, std::move(Refusal)};
    // The request's own settings first, then the texts'. A precision study of the texts runs
    // at most their number of replications; one of the request at most its own most.
    TStudySettings& Study = Accepted.Study;
    Study.Seed = Request.Seed ? Request.Seed : Texts.Seed;
    Study.Precision = Request.Precision;
    int Most = Request.MostReplications > 0 ? Request.MostReplications : DefaultMaxReplications;
    if (Study.Precision == 0 && !Request.Replications && Texts.Precision > 0) {
        Study.Precision = Texts.Precision;
        Most = Texts.Replications;
    }
    const int Replications = Request.Replications  ? *Request.Replications
                             : Texts.Precision > 0 ? 1
                                                   : Texts.Replications;
    Study.Replications = Study.Precision > 0 ? Most : Replications;
    Study.WarmUp = Request.WarmUp ? *Request.WarmUp : Texts.WarmUp;
    if (std::string Refusal =
            WarmUpRefusal(Study.WarmUp, Accepted.RunLength,
                          Request.WarmUp ? Request.WarmUpPlace : Request.StudyPlaces.WarmUp);
        !Refusal.empty())
        return {TPart::Study, std::move(Refusal)};

    KeepDetails = Request.KeepDetails;
    KeepRecords = Request.KeepRecords;
    CallerBytesPerFinishedJob =
        Request.CallerBytesPerFinishedJob +
        (Request.KeepHourOfDay && WantsHourOfDay(FSim) ? sizeof(double) : 0);
    Accepted.RunsAtOnce = std::min(Study.Replications, std::max(1, Request.RunsAtOnce));
    if (std::string Refusal =
            CheckRunLength(Custgrid, Accepted.RunLength, Request.Settings, Accepted.RunsAtOnce);
        !Refusal.empty())
        return {TPart::Guard, std::move(Refusal)};

    WarmUp = Study.WarmUp;
    Accepted.Texts = Texts;
    Accepted.Target = Request.Target;
    FAccepted = std::move(Accepted);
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
    if (FMemoryWatch.Tripped() && FStatistics.Stopped())
        FStatistics.SetStopReason(Tr("Session", MemoryStopText));
    if (OnRunFinished) OnRunFinished(*this);
}
