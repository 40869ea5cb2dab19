// The four result tables as data, and the operation that fills them after a run. The
// desktop program shows these tables in its grids; the batch runner prints them.
#pragma once

#include <array>
#include <string>

#include "platform/FormatSettings.h"
#include "platform/StringTable.h"
#include "results/GeneralSummary.h"
#include "results/JobDetails.h"
#include "results/ResultFigures.h"
#include "results/RunStatistics.h"

// The note a stopped run's results carry: "Stopped at <time> of <run length>", in model time
// units with the given separators.
std::string StoppedNote(double SimTime, double EndTime,
                        const TFormatSettings& Settings = FormatSettings);

// The note of a run measured after a warm-up: "Measured after a warm-up of <time>: ...", in model
// time units.
std::string WarmUpNote(double WarmUp, const TFormatSettings& Settings = FormatSettings);

class TResultTables {
public:
    // Starts with every caption written, as after SetResultHeaders.
    TResultTables();
    TResultTables(const TResultTables&) = delete;
    TResultTables& operator=(const TResultTables&) = delete;

    // After New and Open: writes the captions of all four tables, empties the general values,
    // cuts the job count and server tables back to their captions and one empty row, and the
    // detail list back to its caption row.
    void SetResultHeaders();

    // The body of each table from rows made elsewhere: the job counts below their captions, the
    // general summary's column 1, the server summary under its captions (with the on-duty and
    // agents columns when the rows have them).
    void FillJobCounts(TTextRows Rows);
    void FillGeneralSummary(const std::array<std::string, GeneralSummaryRowCount>& Values);
    void FillServerSummary(const TTextRows& Rows, const TTextRow& Captions);
    // The four tables after a run, from the figures gathered during it; the detail rows are
    // taken over.
    void ShowResults(TRunStatistics& Statistics, const TFormatSettings& Settings = FormatSettings);

    // "Stopped at <time> of <run length>" after a run that was stopped short of its length;
    // empty otherwise.
    std::string RunNote;

    // 2 columns (labels, values), 13 rows, no caption row; column 0 is fixed.
    TStringTable GeneralSumryGrid;
    // 6 columns, two caption rows, then one row per class letter; column 0 is fixed.
    TStringTable JobSumryGrid;
    // 5 columns, one caption row, then one row per server; column 0 is fixed.
    TStringTable ServerSumryGrid;
    // 8 columns, one caption row, then one row per finished job, "Total" and "Average".
    TJobDetailList DetailGrid;
    // The job counts, the general summary and the server summary as numbers, for the files
    // other programs read; empty before a run.
    TFigures Figures;
};
