// The model: the classes of jobs that arrive, the servers with their class lines and process
// times, as the case builds them. Pure C++.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ArrivalProfile.h"
#include "engine/Distributions.h"
#include "engine/PoissonArrivals.h"
#include "engine/Protocols.h"
#include "engine/Random.h"
#include "engine/Record.h"
#include "engine/Shifts.h"

// A class letter is one character of the user's text; we keep it as UTF-8 so that a letter
// outside A-Z survives intact.
using TLetter = std::string;

class TCustomerClass {
public:
    TCustomerClass(TLetter Letter, std::string ClassName, TDistKind ArrivalDist,
                   double MeanInterarrival, double InterarrivalBound, double MaxWait,
                   double JobProfit, double WaitCostRate, double GiveUpCost, double ArrivalCV = 0);

    // A new job arriving one sampled interval after Now; the caller owns it.
    std::unique_ptr<TCustQueueObj> NewArrival(double Now);
    // The same into a record the caller provides in its constructed state.
    void FillArrival(TCustQueueObj& Record, double Now);

    std::string ClassName;
    TLetter Letter;
    std::int32_t JobCount = 0;
    TDistKind ArrivalDist = TDistKind::Unknown;
    double MeanInterarrival = 0;
    double InterarrivalBound = 0;
    double MaxWait = 0;
    TSampler Sampler;
    double JobProfit = 0;
    double GiveUpCost = 0;
    double WaitCostRate = 0;
    // Position in the engine's Classes, set when a run starts.
    std::uint32_t EngineIndex = 0;
    double ArrivalCV = 0;  // for the kinds that take one; NaN when the table gives none
    // How long a job is willing to wait: MaxWait itself (Constant, the default) or a time drawn
    // for each waiting job from the exponential distribution of mean MaxWait.
    TDistKind PatienceDist = TDistKind::Constant;

    // The patience of a job that has to wait, from the job's own key (draws a number only for
    // exponential patience).
    double DrawPatience(std::uint64_t JobKey) const {
        if (PatienceDist != TDistKind::Exponential) return MaxWait;
        Random::TStream Stream = Random::JobStream(JobKey, Random::PatienceTag);
        return SampleExponential(Stream, MaxWait, 0);
    }
    // With one patience for all its jobs a class's waiting jobs give up in the order they
    // arrived; with drawn patience they do not, and each needs its own pending give-up.
    bool GivesUpInArrivalOrder() const { return PatienceDist != TDistKind::Exponential; }

    // The arrival profile as the case gives it ("" for none), and laid on the model's clock
    // when it is one.
    std::string ProfileText;
    std::optional<TArrivalProfile> Profile;

    // The run's streams of the class: its arrivals and its jobs' keys (see Random.h). Identity
    // names the class among the model's, by its letter, not its place. Exponential arrivals
    // without a profile come as a thinned Poisson process with their keys instead (see
    // PoissonArrivals.h).
    void SeedStreams(std::uint64_t RunSeed, std::string_view Identity);
    Random::TStream ArrivalStream;
    Random::TStream KeyStream;
    TPoissonArrivals PoissonArrivals;
    bool Thinned = false;

private:
    double ProfiledArrival(double Now);
};

class TProcess {
public:
    TProcess(TDistKind ProcessDist, double MeanProcessTime, double ProcessBound, double CostRate,
             double ProcessCV = 0);

    TDistKind ProcessDist = TDistKind::Unknown;
    double MeanProcessTime = 0;
    double ProcessBound = 0;
    double CostRate = 0;
    TSampler Sampler;
    double ProcessCV = 0;  // for the kinds that take one; NaN when the table gives none
};

struct TClassLine {
    TLetter Letter;  // the class letter, one character
    std::unique_ptr<TProcess> Process;
};

class TServer {
public:
    TServer(std::int32_t ServerNbr, std::string ServerName);

    void AddLine(const TLetter& Letter, TDistKind ProcessDist, double MeanProcessTime,
                 double ProcessBound, double CostRate, std::string_view ProtocolText,
                 double ProcessCV = 0);
    bool Handles(std::string_view Letter) const;
    TProcess* FindProcessLine(std::string_view Letter) const;

    std::int32_t ServerNbr = 0;
    std::string ServerName;
    TProtocol Protocol = TProtocol::ClassFirst;
    std::vector<TClassLine> ClassLines;
    double CostRate = 0;
    bool Busy = false;
    // Position in the engine's Servers, set when a run starts.
    std::uint32_t EngineIndex = 0;
    // The shifts as the case gives them ("" for none: on duty the whole run), and laid on the
    // model's clock when they are shifts. Off duty the server takes no new job.
    std::string ShiftsText;
    std::optional<TDutyRoster> Shifts;
    bool OffDuty = false;
    // A server may stand for several identical agents: the model then holds that many servers
    // of one number, with the same lines, name and shifts, one after the other. Agents is their
    // count (on each of them), Agent this one's place among them: the first (0) stands for the
    // server wherever servers are listed (the file, the server summary).
    std::int32_t Agents = 1;
    std::int32_t Agent = 0;
    // What becomes of the jobs waiting when its day's last shift ends (with shifts only).
    TClosing Closing = TClosing::Wait;
    std::string ClosingText;  // as the case gives it ("" for none), kept for saving
    // Serving the jobs that were waiting at its closing, in overtime after ClosedAt.
    bool InOvertime = false;
    double ClosedAt = 0;
    bool IsFirstAgent() const { return Agent == 0; }
    // The time it is on duty within [From, To]: all of it without shifts.
    double OnDutyTime(double From, double To) const {
        if (!Shifts) return To > From ? To - From : 0;
        return Shifts->OnDutyTime(From, To);
    }
};
