// A case as the batch runner runs it: read, checked as the Run command checks it, with the
// settings of its run resolved (the command line first, then the case file's own study
// settings), and the replications of it collected batch by batch.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "cli/BatchReport.h"
#include "cli/RunOptions.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"
#include "session/RunSession.h"

class TDetailCsv;

struct TLoadedCase {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    TCaseDocumentData Data;
    int UnitsIndex = -1;
    TAcceptedRun Accepted;  // the run as the session accepted it
};

// Prints "waitline-run: <message>" and gives Code, so that every failure is one line (a line
// break in a quoted path shows as "\\n").
int Fail(std::ostream& Err, int Code, const std::string& Message);

// Writes the report and makes sure it arrived: a full disk, /dev/full or a closed output is
// found by the stream's state after the last write and said, with exit code 1, since a script
// must not take a lost report for a done run. Nothing when the report was written.
std::optional<int> WriteReportText(std::ostream& Out, std::string_view Text, std::ostream& Err);

// Reads the case at Path, passes it through the run session's check with the command line's
// settings (and Replications, where given, in place of the case's) and fills the header's case,
// run length, time unit and warm-up (the seed and the replications are the caller's). An exit
// code when the case cannot run.
std::optional<int> PrepareCase(const TRunOptions& Options, const std::string& Path,
                               TLoadedCase& Case, TRunHeader& Header, std::ostream& Err,
                               std::optional<int> Replications);

// The seed of a run: --seed, else the case's Seed, else the clock (the leader's, with MPI).
std::uint64_t RunSeed(const TLoadedCase& Case);

// How many replications to run next, given the figures so far (none at the first call); 0 ends.
using TNextBatch = std::function<int(const TReplicationReport& SoFar)>;

// The header, figure names, service level names and theory of replications of Case, without
// running any (CollectReplications does this at its first call).
void NameReplicationFigures(const TLoadedCase& Case, const TRunHeader& Header,
                            const TRunOptions& Options, const TFormatSettings& Settings,
                            bool ClassWaits, TReplicationReport& Report);

// What the progress line of a call counts, when the call is one share of a larger study: the
// replications finished before it, and how many the study runs in all (0: the call's own).
struct TProgressShare {
    int Before = 0;
    int Of = 0;
};

// Runs replications of Case in the batches Next asks for, with seeds from Header.Seed, and fills
// Report's figure names, seeds, runs and finished jobs (not its statistics). With ClassWaits each
// replication's figures have each class's average waiting time, in model order.
// FirstDetails, when given, gets the detail rows of replication 1 as its jobs finish. A Report that
// already holds replications of the case (from an earlier call) gets the next ones after them.
// After a stop signal, Report.Header.Stopped says how many of those asked for finished.
void CollectReplications(const TLoadedCase& Case, const TRunHeader& Header,
                         const TRunOptions& Options, const TFormatSettings& Settings,
                         bool ClassWaits, const TNextBatch& Next, TReplicationReport& Report,
                         TDetailCsv* FirstDetails, std::ostream& Err,
                         const TProgressShare& Share = {});

// Each figure's mean and half-width over the runs.
void ComputeStatistics(TReplicationReport& Report);

// --compare: every case with the same replication seeds, side by side.
int RunComparison(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
                  std::ostream& Err);
