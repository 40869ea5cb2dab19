/*
 * Keeps the result tables in step with a run: captions and empty bodies before it, texts, numeric
 * figures and a note after it. ShowResults turns the gathered statistics into text rows, passes
 * them to the Fill methods, which replace the table bodies, and rebuilds Figures from the same
 * statistics. SetResultHeaders undoes all of this for a new case and also writes the general
 * summary's labels, which the Fill methods leave alone.
 */
#include "results/ResultTables.h"

#include "platform/Messages.h"
#include "results/GeneralSummary.h"
#include "results/JobCounts.h"
#include "results/ServerSummary.h"
#include "results/TextForms.h"

namespace {

// The table grows first, then the new rows are set below those already there, so a caller must cut
// the old body off beforehand. Rows is taken by value, so its cells can be moved into the table.
void AppendRows(TStringTable& Table, TTextRows Rows) {
    const int First = Table.RowCount();
    Table.SetRowCount(First + static_cast<int>(Rows.size()));
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Table.SetRow(First + static_cast<int>(I), std::move(Rows[I]));
}

}  // namespace

// The sizes give each captioned table one body row from the start, the same shape SetResultHeaders
// restores.
TResultTables::TResultTables()
    : GeneralSumryGrid(2, GeneralSummaryRowCount, 0),
      JobSumryGrid(JobCountColCount, JobCountCaptionRows + 1, JobCountCaptionRows),
      ServerSumryGrid(ServerSummaryColCount, 2, 1) {
    SetResultHeaders();
}

void TResultTables::SetResultHeaders() {
    Figures.clear();
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        GeneralSumryGrid.SetCell(
            0, Row, Tr("Results", GeneralSummaryLabels[static_cast<std::size_t>(Row)]));
        GeneralSumryGrid.SetCell(1, Row, "");
    }
    // The previous case's rows go as well: under a new case they would pass for its results.
    // Each table is left as at start, its captions and one empty row.
    JobSumryGrid.SetRowCount(JobCountCaptionRows);
    // Cutting to the captions and growing again replaces the first body row too; setting the final
    // count directly would keep its old cells.
    JobSumryGrid.SetRowCount(JobCountCaptionRows + 1);
    ServerSumryGrid.SetRowCount(1);
    // An earlier run with shifts or agents may have changed the column count, so it goes back to
    // the standard one while only the caption row is left.
    ServerSumryGrid.SetColCount(ServerSummaryColCount);
    ServerSumryGrid.SetRowCount(2);
    const TTextRows& JobCaptions = JobCountCaptions();
    for (int Row = 0; Row < JobCountCaptionRows; ++Row)
        JobSumryGrid.SetRow(Row, JobCaptions[static_cast<std::size_t>(Row)]);
    ServerSumryGrid.SetRow(0, ServerSummaryCaptions());
    DetailGrid.Clear();
    RunNote.clear();
}

void TResultTables::FillJobCounts(TTextRows Rows) {
    // The old body goes first, so a run with fewer classes leaves no rows of the last one behind.
    JobSumryGrid.SetRowCount(JobCountCaptionRows);
    AppendRows(JobSumryGrid, std::move(Rows));
}

void TResultTables::FillGeneralSummary(
    const std::array<std::string, GeneralSummaryRowCount>& Values) {
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
        GeneralSumryGrid.SetCell(1, Row, Values[static_cast<std::size_t>(Row)]);
}

void TResultTables::FillServerSummary(const TTextRows& Rows, const TTextRow& Captions) {
    // With shifts the table has the on-duty column, with agents the agents column; without,
    // exactly the described one.
    ServerSumryGrid.SetRowCount(1);
    // Captions sets the width, so Rows must be made for the same columns; ShowResults derives both
    // from the same tallies.
    ServerSumryGrid.SetColCount(static_cast<int>(Captions.size()));
    ServerSumryGrid.SetRow(0, Captions);
    AppendRows(ServerSumryGrid, Rows);
}

void TResultTables::ShowResults(TRunStatistics& Statistics, const TFormatSettings& Settings) {
    FillJobCounts(JobCountRows(Statistics.JobCounts()));
    FillGeneralSummary(GeneralSummaryValues(Statistics.GeneralSums(), Settings));
    // Fetched once and used for the rows, the captions and the figures, so that all three list the
    // same servers in the same order.
    const std::vector<TServerTally> Tallies = Statistics.ServerTallies();
    FillServerSummary(ServerSummaryRows(Tallies, Statistics.MeasuredClock(), Settings),
                      ServerSummaryCaptions(Tallies));
    // This assignment drops the previous run's figures; the general and server figures are then
    // appended, which fixes their order in the CSV.
    Figures = JobCountFigures(Statistics.JobCounts());
    for (TFigure& Figure : GeneralFigures(GeneralSummaryNumbers(Statistics.GeneralSums())))
        Figures.push_back(std::move(Figure));
    for (TFigure& Figure : ServerFigures(Tallies, Statistics.MeasuredClock()))
        Figures.push_back(std::move(Figure));
    DetailGrid.Fill(Statistics.TakeDetailRows(), Statistics.Letters(), Statistics.UnitSeconds(),
                    Statistics.DetailSummary(Settings), Settings, Statistics.WarmUp(),
                    Statistics.WarmUpRows());
    // The note is built in up to three parts: "Stopped at %1 of %2", then ": " and the reason if
    // one is given, then the warm-up note, set off by "; " only when something precedes it. A full
    // run without warm-up ends with an empty note, which also clears the last run's.
    RunNote = Statistics.Stopped()
                  ? StoppedNote(Statistics.SimTime(), Statistics.EndTime(), Settings)
                  : std::string();
    if (!RunNote.empty() && !Statistics.StopReason().empty())
        RunNote += ": " + Statistics.StopReason();
    // The figures leave out the first part of the run: the page says so, as the batch runner's
    // header does.
    if (Statistics.WarmUp() > 0)
        RunNote += (RunNote.empty() ? "" : "; ") + WarmUpNote(Statistics.WarmUp(), Settings);
}

std::string WarmUpNote(double WarmUp, const TFormatSettings& Settings) {
    return TrArgs(Tr("Results",
                     "Measured after a warm-up of %1: the jobs that arrived before it "
                     "count in no figure"),
                  {FormatNumber(WarmUp, 12, 2, Settings)});
}

// The times go in by placeholder, so a translation may put them in another order.
std::string StoppedNote(double SimTime, double EndTime, const TFormatSettings& Settings) {
    return TrArgs(Tr("Results", "Stopped at %1 of %2"),
                  {FormatNumber(SimTime, 12, 2, Settings), FormatNumber(EndTime, 12, 2, Settings)});
}
