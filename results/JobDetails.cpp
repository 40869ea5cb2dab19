/*
 * Serves a table of jobs cell by cell from numeric records, and computes its two closing rows from
 * run totals. Fill takes over the records and letters; Cell then maps a row number to a caption, a
 * job, the warm-up separator or a summary row, and JobCell formats a job's value. RowCount and
 * Cell rest on the same layout, so a change to the row order must be made in both.
 */
#include "results/JobDetails.h"

#include <algorithm>

#include "platform/Messages.h"
#include "results/TextForms.h"

namespace {

// Marked for translation here but translated by Tr at each use, so the captions follow the
// language then in force. The order must match the cases of JobCell.
const char* const CaptionTexts[] = {TrNoop("Results", "Job #"),      TrNoop("Results", "Class"),
                                    TrNoop("Results", "Arrival"),    TrNoop("Results", "Wait"),
                                    TrNoop("Results", "Processed?"), TrNoop("Results", "Start"),
                                    TrNoop("Results", "Process"),    TrNoop("Results", "End")};

}  // namespace

TTextRow TJobDetailList::Captions() {
    TTextRow Captions;
    for (const char* Text : CaptionTexts) Captions.push_back(Tr("Results", Text));
    return Captions;
}

// Formats the totals and their averages into rows of eight cells, one per list column. Three jobs
// with an interarrival total of 10 and a waiting total of 6 average 10 / 2 = 5 and 6 / 3 = 2.
TJobDetailSummary SummariseJobDetails(std::size_t N, double Interarrival, double Waiting,
                                      double Processing, const TFormatSettings& Settings) {
    auto Number = [&](double Value) { return FormatNumber(Value, 6, 1, Settings); };
    TJobDetailSummary Summary;
    Summary.Jobs = N;
    Summary.Total = {Tr("Results", "Total"),
                     Tr("Results", "Interarrival"),
                     Number(Interarrival),
                     Number(Waiting),
                     "",
                     "",
                     Number(Processing),
                     ""};
    // The average gap between arrivals is over the n - 1 gaps, the per-job averages over the
    // n jobs; with nothing to average there is no value.
    const double Jobs = static_cast<double>(N);
    Summary.Average = {Tr("Results", "Average"),
                       Tr("Results", "Interarrival"),
                       N > 1 ? Number(Interarrival / (Jobs - 1)) : NoValueText,
                       N > 0 ? Number(Waiting / Jobs) : NoValueText,
                       "",
                       "",
                       N > 0 ? Number(Processing / Jobs) : NoValueText,
                       ""};
    return Summary;
}

// Resetting FFilled drops the two summary rows from RowCount, and resetting FWarmUp drops the
// separator.
void TJobDetailList::Clear() {
    if (FListener) FListener->ListAboutToChange();
    FJobs.Clear();
    FLetters.clear();
    FFilled = false;
    FWarmUp = 0;
    FWarmUpRows = 0;
    FTotal.clear();
    FAverage.clear();
    if (FListener) FListener->ListChanged();
}

void TJobDetailList::Fill(TDetailRows Rows, std::vector<TLetter> Letters, std::int32_t UnitSeconds,
                          const TJobDetailSummary& Summary, const TFormatSettings& Settings,
                          double WarmUp, std::size_t WarmUpRows) {
    if (FListener) FListener->ListAboutToChange();
    FJobs = std::move(Rows);
    FLetters = std::move(Letters);
    FSettings = Settings;
    FUnitSeconds = UnitSeconds;
    FTotal = Summary.Total;
    FAverage = Summary.Average;
    // Once per list, not once per job row: a list may hold millions.
    FYes = Tr("Results", "Y");
    FNo = Tr("Results", "N");
    FWarmUp = WarmUp;
    // Capped at the job count, so that the separator falls at the latest right after the last job
    // and ForEachJob starts no further than the end.
    FWarmUpRows = std::min(WarmUpRows, FJobs.Size());
    FFilled = true;
    if (FListener) FListener->ListChanged();
}

// Five jobs with a warm-up give 1 + 5 + 2 + 1 = 9 rows once filled.
int TJobDetailList::RowCount() const {
    return 1 + static_cast<int>(FJobs.Size()) + (FFilled ? 2 : 0) + (Separated() ? 1 : 0);
}

std::string TJobDetailList::Clock(double ModelTime) const {
    return ClockText(ModelTime * FUnitSeconds, FSettings);
}

std::string TJobDetailList::LatestClock() const {
    // A clock's text never gets shorter as the time grows.
    double Latest = FWarmUp;
    // Looks at every job, as the rows are in arrival order and an early arrival may be the last to
    // leave.
    for (std::size_t I = 0; I < FJobs.Size(); ++I) {
        const TJobDetailRow& Job = FJobs[I];
        Latest = std::max(Latest, Job.Arrival + Job.Wait + Job.Process);
    }
    return Clock(Latest);
}

std::string TJobDetailList::JobCell(int Col, std::size_t Index) const {
    const TJobDetailRow& Job = FJobs[Index];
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
            return Job.Processed ? FYes : FNo;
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

// Undoes the layout step by step: the caption row comes off first, then the separator. With five
// jobs, two of them before the warm-up, row 3 is the separator, row 4 has Index 3 and steps back
// to job 2, and rows 7 and 8 end at Index 5 and 6, "Total" and "Average".
std::string TJobDetailList::Cell(int Col, int Row) const {
    if (Col < 0 || Col >= ColCount || Row < 0 || Row >= RowCount()) return {};
    if (Row == 0) return Tr("Results", CaptionTexts[Col]);
    std::size_t Index = static_cast<std::size_t>(Row - 1);
    if (Separated() && Index >= FWarmUpRows) {
        if (Index == FWarmUpRows)
            return Col == 0 ? Tr("Results", "Warm-up") : Col == 2 ? Clock(FWarmUp) : "";
        --Index;
    }
    if (Index < FJobs.Size()) return JobCell(Col, Index);
    // Past the jobs only the two summary rows remain, as the range check above has ruled out
    // higher rows. Both need a cell for every column, since the access below is not checked.
    const TTextRow& Summary = Index == FJobs.Size() ? FTotal : FAverage;
    return Summary[static_cast<std::size_t>(Col)];
}

TTextRow TJobDetailList::Row(int Row) const {
    TTextRow Cells;
    if (Row < 0 || Row >= RowCount()) return Cells;
    for (int Col = 0; Col < ColCount; ++Col) Cells.push_back(Cell(Col, Row));
    return Cells;
}
