#include "results/JobDetails.h"

#include <unordered_map>

#include "results/TextForms.h"

const TTextRow& TJobDetailList::Captions() {
    static const TTextRow Captions = {"Job #",      "Class", "Arrival", "Wait",
                                      "Processed?", "Start", "Process", "End"};
    return Captions;
}

namespace {

// Row(I) gives something with the Arrival, Wait and Process of the I-th job in arrival order.
template <typename TRowOf>
TJobDetailSummary Summarise(std::size_t N, TRowOf Row, const TFormatSettings& Settings) {
    // Summed from the last job to the first, so that the totals do not depend on how the
    // rows are shown.
    double Interarrival = 0;
    double Waiting = 0;
    double Processing = 0;
    for (std::size_t I = N; I-- > 0;) {
        const auto& Job = Row(I);
        if (I + 1 < N) Interarrival += Row(I + 1).Arrival - Job.Arrival;
        Waiting += Job.Wait;
        Processing += Job.Process;
    }
    auto Number = [&](double Value) { return FormatNumber(Value, 6, 1, Settings); };
    TJobDetailSummary Summary;
    Summary.Jobs = N;
    Summary.Total = {
        "Total", "Interarrival", Number(Interarrival), Number(Waiting), "", "", Number(Processing),
        ""};
    // The average gap between arrivals is over the n - 1 gaps, the per-job averages over the
    // n jobs; with nothing to average there is no value.
    const double Jobs = static_cast<double>(N);
    Summary.Average = {"Average",
                       "Interarrival",
                       N > 1 ? Number(Interarrival / (Jobs - 1)) : NoValueText,
                       N > 0 ? Number(Waiting / Jobs) : NoValueText,
                       "",
                       "",
                       N > 0 ? Number(Processing / Jobs) : NoValueText,
                       ""};
    return Summary;
}

// A finished-job record seen through the names the summary reads.
struct TRecordTimes {
    double Arrival;
    double Wait;
    double Process;
};

}  // namespace

TJobDetailSummary SummariseJobDetails(const TSim& Sim, const TFormatSettings& Settings) {
    const auto& Done = Sim.DoneQueue.Ordered();
    return Summarise(
        Done.size(),
        [&](std::size_t I) {
            const TCustQueueObj& Job = *Done[I];
            return TRecordTimes{Job.ArrivalTime, Job.WaitTime, Job.ProcessTime};
        },
        Settings);
}

void TJobDetailList::Clear() {
    if (FListener) FListener->ListAboutToChange();
    FJobs.clear();
    FJobs.shrink_to_fit();
    FLetters.clear();
    FFilled = false;
    FTotal.clear();
    FAverage.clear();
    if (FListener) FListener->ListChanged();
}

void TJobDetailList::Fill(const TSim& Sim, const TFormatSettings& Settings) {
    if (FListener) FListener->ListAboutToChange();
    const auto& Done = Sim.DoneQueue.Ordered();
    const std::size_t N = Done.size();
    FJobs.clear();
    FJobs.shrink_to_fit();
    FJobs.reserve(N);
    FLetters.clear();
    FSettings = Settings;
    FUnitSeconds = Sim.UnitSeconds;

    std::unordered_map<const TCustomerClass*, std::uint32_t> LetterOf;
    // Neighbouring jobs mostly share a class; remember the last one instead of asking the map.
    const TCustomerClass* LastClass = nullptr;
    std::uint32_t LastLetter = 0;
    bool HaveLast = false;
    for (const TCustQueueObj* Job : Done) {
        if (!HaveLast || Job->JobClass != LastClass) {
            auto [It, New] = LetterOf.try_emplace(Job->JobClass, 0);
            if (New) {
                It->second = static_cast<std::uint32_t>(FLetters.size());
                FLetters.push_back(Job->JobClass ? Job->JobClass->Letter : TLetter());
            }
            LastClass = Job->JobClass;
            LastLetter = It->second;
            HaveLast = true;
        }
        FJobs.push_back({Job->ArrivalTime, Job->WaitTime, Job->ProcessTime, LastLetter,
                         Job->EventKind == TEventKind::Departure});
    }

    TJobDetailSummary Summary = Summarise(
        N, [&](std::size_t I) -> const TJobRow& { return FJobs[I]; }, Settings);
    FTotal = std::move(Summary.Total);
    FAverage = std::move(Summary.Average);
    FFilled = true;
    if (FListener) FListener->ListChanged();
}

int TJobDetailList::RowCount() const {
    return 1 + static_cast<int>(FJobs.size()) + (FFilled ? 2 : 0);
}

std::string TJobDetailList::Clock(double ModelTime) const {
    return ClockText(ModelTime * FUnitSeconds, FSettings);
}

std::string TJobDetailList::JobCell(int Col, std::size_t Index) const {
    const TJobRow& Job = FJobs[Index];
    switch (Col) {
        case 0:
            return std::to_string(Index + 1);
        case 1:
            return FLetters[Job.Letter];
        case 2:
            return Clock(Job.Arrival);
        case 3:
            return FormatNumber(Job.Wait, 6, 1, FSettings);
        case 4:
            return Job.Processed ? "Y" : "N";
        case 5:
            return Clock(Job.Arrival + Job.Wait);
        case 6:
            return FormatNumber(Job.Process, 6, 1, FSettings);
        case 7:
            return Clock(Job.Arrival + Job.Wait + Job.Process);
        default:
            return {};
    }
}

std::string TJobDetailList::Cell(int Col, int Row) const {
    if (Col < 0 || Col >= ColCount || Row < 0 || Row >= RowCount()) return {};
    if (Row == 0) return Captions()[static_cast<std::size_t>(Col)];
    const std::size_t Index = static_cast<std::size_t>(Row - 1);
    if (Index < FJobs.size()) return JobCell(Col, Index);
    const TTextRow& Summary = Index == FJobs.size() ? FTotal : FAverage;
    return Summary[static_cast<std::size_t>(Col)];
}

TTextRow TJobDetailList::Row(int Row) const {
    TTextRow Cells;
    if (Row < 0 || Row >= RowCount()) return Cells;
    for (int Col = 0; Col < ColCount; ++Col) Cells.push_back(Cell(Col, Row));
    return Cells;
}
