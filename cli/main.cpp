// waitline-run: runs a Waitline case without a window. See --help.
#include <csignal>
#include <iostream>

#include "cli/BatchRun.h"
#include "cli/StopSignals.h"

int main(int Argc, char** Argv) {
    // Past a file-size limit a write would kill the run without a word; ignored, the write
    // fails and the runner says why.
    std::signal(SIGXFSZ, SIG_IGN);
    CatchStopSignals();
    std::ios::sync_with_stdio(false);
    return RunBatchMain(Argc, Argv, std::cout, std::cerr);
}
