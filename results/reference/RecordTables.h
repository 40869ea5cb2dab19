// The result tables computed after the run from the records it kept (a run that keeps its
// finished jobs: every one of them in DoneQueue, the waiting ones in WaitQueue). The program
// gathers the same tables as the run goes (RunStatistics) and never keeps the records for them;
// these plain readings of the records are the second way the tests hold those figures against,
// bit for bit. Nothing in the program links them.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/ExactSum.h"
#include "results/GeneralSummary.h"
#include "results/JobCounts.h"
#include "results/JobDetails.h"
#include "results/ResultRows.h"
#include "results/ResultTables.h"
#include "results/ServerSummary.h"

// The length a run covered: its run length, or the final clock if it was stopped short of it.
double CoveredLength(const TSim& Sim);

// One entry per class letter that has a finished or waiting job, in the table's order. The
// letter is the first character of the job's name.
std::vector<TJobCount> CountJobs(const TSim& Sim);
TTextRows JobCountRows(const TSim& Sim);

// The part of a finished job's service after its server's shift had ended (0 without
// shifts): overtime, which counts as time on duty.
double OvertimeOf(const TCustQueueObj& Job);
// The overtime of each server of Sim's finished jobs, by server.
std::unordered_map<const TServer*, TExactSum> OvertimeByServer(const TSim& Sim);

// The sums from the finished-job records of Sim's last run. Sums are exact until rounded once,
// so they do not depend on the order of the jobs.
TGeneralSums GeneralSumsOf(const TSim& Sim);
// Column 1 of the general summary, row by row. Rates are over the run length EndTime; averages
// over the finished jobs ("-" when none finished).
std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TSim& Sim, const TFormatSettings& Settings = FormatSettings);
TTextRows GeneralSummaryRows(const TSim& Sim, const TFormatSettings& Settings = FormatSettings);

// One entry per server: first the servers in the order they are first met as the server of
// a finished job, then those that finished no job, in model order, with their own numbers.
std::vector<TServerTally> TallyServers(const TSim& Sim);
TTextRows ServerSummaryRows(const TSim& Sim, const TFormatSettings& Settings = FormatSettings);

// The "Total" and "Average" rows of the detail list for Sim's last run.
TJobDetailSummary SummariseJobDetails(const TSim& Sim,
                                      const TFormatSettings& Settings = FormatSettings);
// Replaces the list with the finished jobs of Sim's last run.
void FillJobDetails(TJobDetailList& List, const TSim& Sim,
                    const TFormatSettings& Settings = FormatSettings);

// The four tables of Tables from the records, one by one or all in the Run command's order.
void ShowJobCounts(TResultTables& Tables, const TSim& Sim);
void ShowGeneralSummary(TResultTables& Tables, const TSim& Sim,
                        const TFormatSettings& Settings = FormatSettings);
void ShowServerSummary(TResultTables& Tables, const TSim& Sim,
                       const TFormatSettings& Settings = FormatSettings);
void ShowJobDetails(TResultTables& Tables, const TSim& Sim,
                    const TFormatSettings& Settings = FormatSettings);
void ShowResults(TResultTables& Tables, const TSim& Sim,
                 const TFormatSettings& Settings = FormatSettings);
