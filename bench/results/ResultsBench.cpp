// Time of each result table after a run of about a million finished jobs, the cost of writing
// the detail list's cells, and the peak memory of the whole. Usage: results_bench
#include <chrono>
#include <cstdio>
#include <string>

#include "BigRun.h"
#include "results/ResultTables.h"
#include "results/reference/RecordTables.h"

int main() {
    using Clock = std::chrono::steady_clock;
    TSim Sim;
    BuildBigCase(Sim);
    auto Start = Clock::now();
    Sim.Run(BigRunLength);
    const double RunSeconds = SecondsSince(Start);
    const double RunPeak = PeakMB();
    std::printf("run: %zu finished, %zu waiting, %.3f s, peak %.1f MB\n", Sim.DoneQueue.Count(),
                Sim.WaitQueue.Count(), RunSeconds, RunPeak);

    const TFormatSettings Settings;
    TResultTables Tables;
    const auto AllStart = Clock::now();
    Start = Clock::now();
    ShowJobCounts(Tables, Sim);
    std::printf("ShowJobCounts      %.3f s\n", SecondsSince(Start));
    Start = Clock::now();
    ShowGeneralSummary(Tables, Sim, Settings);
    std::printf("ShowGeneralSummary %.3f s\n", SecondsSince(Start));
    Start = Clock::now();
    ShowServerSummary(Tables, Sim, Settings);
    std::printf("ShowServerSummary  %.3f s\n", SecondsSince(Start));
    Start = Clock::now();
    ShowJobDetails(Tables, Sim, Settings);
    std::printf("ShowJobDetails     %.3f s\n", SecondsSince(Start));
    const double AllSeconds = SecondsSince(AllStart);
    std::printf("all four tables    %.3f s (target < 2 s)\n", AllSeconds);

    // Every cell of the list once, as scrolling through the whole list would ask for them.
    Start = Clock::now();
    std::size_t Characters = 0;
    const int Rows = Tables.DetailGrid.RowCount();
    for (int Row = 0; Row < Rows; ++Row)
        for (int Col = 0; Col < TJobDetailList::ColCount; ++Col)
            Characters += Tables.DetailGrid.Cell(Col, Row).size();
    const double CellSeconds = SecondsSince(Start);
    std::printf("detail cells       %d rows in %.3f s, %.2f us per 23-row screen (%zu chars)\n",
                Rows, CellSeconds, CellSeconds / Rows * 23 * 1e6, Characters);
    std::printf(
        "%s\n",
        (Tables.DetailGrid.Row(Rows - 1)[0] + " " + Tables.DetailGrid.Row(Rows - 1)[2]).c_str());
    std::printf("peak memory        %.1f MB (run alone %.1f MB, target < 500 MB)\n", PeakMB(),
                RunPeak);
    return AllSeconds < 2 && PeakMB() < 500 ? 0 : 1;
}
