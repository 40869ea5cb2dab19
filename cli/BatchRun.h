// The batch runner as a whole: read the case, check it as the Run command does, run it once or
// as replications, and write the results. main() is only this with the real streams.
#pragma once

#include <ostream>

#include "cli/RunOptions.h"

// Runs what Options ask for; returns the exit code. Errors go to Err as one sentence each.
int RunBatch(const TRunOptions& Options, std::ostream& Out, std::ostream& Err);

// ParseRunOptions, then RunBatch.
int RunBatchMain(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err);
