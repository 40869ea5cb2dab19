/*
 * Makes the job records of each customer class and keeps each server's lines, one per class letter
 * it serves. SeedStreams chooses how a class's arrivals are drawn, so the class's distribution,
 * mean and profile must be set before it runs. FillArrival then follows that choice for each job,
 * and a server finds the process for a job's letter through FindProcessLine.
 */
#include "engine/Model.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/AsciiText.h"

// In the initialisers the names mean the parameters, so Sampler gets its ArrivalCV although that
// member is initialised later.
TCustomerClass::TCustomerClass(TLetter Letter, std::string ClassName, TDistKind ArrivalDist,
                               double MeanInterarrival, double InterarrivalBound, double MaxWait,
                               double JobProfit, double WaitCostRate, double GiveUpCost,
                               double ArrivalCV)
    : ClassName(std::move(ClassName)),
      Letter(std::move(Letter)),
      ArrivalDist(ArrivalDist),
      MeanInterarrival(MeanInterarrival),
      InterarrivalBound(InterarrivalBound),
      MaxWait(MaxWait),
      Sampler(SamplerOf(ArrivalDist, ArrivalCV)),
      JobProfit(JobProfit),
      GiveUpCost(GiveUpCost),
      WaitCostRate(WaitCostRate),
      ArrivalCV(ArrivalCV) {}

std::unique_ptr<TCustQueueObj> TCustomerClass::NewArrival(double Now) {
    auto Record = std::make_unique<TCustQueueObj>();
    FillArrival(*Record, Now);
    return Record;
}

void TCustomerClass::FillArrival(TCustQueueObj& Record, double Now) {
    // Both checks come before any change, so a throw here leaves the count and the streams as they
    // were.
    if (!Sampler) throw std::logic_error("class " + Letter + " has no interarrival distribution");
    if (JobCount == INT32_MAX) throw std::overflow_error("too many jobs of class " + Letter);
    ++JobCount;
    if (Thinned) {
        // Now plays no part here: the process keeps its own clock, and time and key must come from
        // the same candidate.
        std::tie(Record.ArrivalTime, Record.Key) = PoissonArrivals.Next();
    } else {
        Record.ArrivalTime =
            Profile ? ProfiledArrival(Now)
                    : Now + Sampler(ArrivalStream, MeanInterarrival, InterarrivalBound);
        // Keys have their own stream, so drawing one doesn't shift the intervals.
        Record.Key = KeyStream.Key();
    }
    // The count has already gone up, so the first job is number 1.
    Record.JobName.SetNumbered(Letter, static_cast<std::uint32_t>(JobCount));
    Record.JobClass = this;
    Record.EventKind = TEventKind::Arrival;
}

double TCustomerClass::ProfiledArrival(double Now) {
    // Exponential arrivals follow the profile exactly; the others stretch their interval.
    if (ArrivalDist == TDistKind::Exponential)
        return Profile->NextExponential(ArrivalStream, Now, MeanInterarrival);
    return Profile->Stretch(Now, Sampler(ArrivalStream, MeanInterarrival, InterarrivalBound));
}

void TCustomerClass::SeedStreams(std::uint64_t RunSeed, std::string_view Identity) {
    const std::string Name(Identity);
    ArrivalStream = Random::TStream(Random::StreamSeed(RunSeed, "arrivals:" + Name));
    KeyStream = Random::TStream(Random::StreamSeed(RunSeed, "keys:" + Name));
    // A profile of one factor is a constant rate: the same arrivals as without it at factor 1.
    double Factor = Profile ? 0 : 1;
    // One factor of 2 with a mean of 10 gives a mean of 5. Several factors leave Factor at 0 and
    // so Mean at 0, which Fits refuses, and ProfiledArrival does the work.
    if (Profile && Profile->Periods().size() == 1) Factor = Profile->Periods()[0].Factor;
    const double Mean = Factor > 0 ? MeanInterarrival / Factor : 0;
    Thinned = ArrivalDist == TDistKind::Exponential && TPoissonArrivals::Fits(Mean);
    if (Thinned) PoissonArrivals.Start(Random::StreamSeed(RunSeed, "arrivals:" + Name), Mean);
}

TProcess::TProcess(TDistKind ProcessDist, double MeanProcessTime, double ProcessBound,
                   double CostRate, double ProcessCV)
    : ProcessDist(ProcessDist),
      MeanProcessTime(MeanProcessTime),
      ProcessBound(ProcessBound),
      CostRate(CostRate),
      Sampler(SamplerOf(ProcessDist, ProcessCV)),
      ProcessCV(ProcessCV) {}

TServer::TServer(std::int32_t ServerNbr, std::string ServerName)
    : ServerNbr(ServerNbr), ServerName(std::move(ServerName)) {}

void TServer::AddLine(const TLetter& Letter, TDistKind ProcessDist, double MeanProcessTime,
                      double ProcessBound, double LineCostRate, std::string_view ProtocolText,
                      double ProcessCV) {
    auto Process = std::make_unique<TProcess>(ProcessDist, MeanProcessTime, ProcessBound,
                                              LineCostRate, ProcessCV);
    // Rate and protocol belong to the whole server, so the line added last decides both.
    CostRate = LineCostRate;
    // A text that names no protocol (the engine's own callers always name one) leaves the
    // server taking the longest-waiting job, as the engine has always read it.
    Protocol = TProtocol::TimeFirst;
    for (const TProtocolRow& Row : Protocols)
        if (SameTextAscii(ProtocolText, Row.Name)) Protocol = Row.Protocol;
    ClassLines.push_back({Letter, std::move(Process)});
}

bool TServer::Handles(std::string_view Letter) const { return FindProcessLine(Letter) != nullptr; }

// The first matching line wins. The server keeps ownership, and the pointer stays good when
// ClassLines grows, because only the owning pointers move.
TProcess* TServer::FindProcessLine(std::string_view Letter) const {
    for (const auto& Line : ClassLines)
        if (SameTextAscii(Line.Letter, Letter)) return Line.Process.get();
    return nullptr;
}
