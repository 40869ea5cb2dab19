// waitline-run: runs a Waitline case without a window. See --help. Built a second time as
// waitline-run-mpi, which can spread replications over the processes of an MPI job.
#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "cli/BatchRun.h"
#include "cli/StopSignals.h"
#ifdef WAITLINE_MPI_MAIN
#include "cli/mpi/MpiFarm.h"
#endif

int main(int Argc, char** Argv) {
    // Past a file-size limit a write would kill the run without a word; ignored, the write
    // fails and the runner says why.
    std::signal(SIGXFSZ, SIG_IGN);
    // A standard stream started closed ("waitline-run ... >&-") would be taken by the next file
    // opened, and the report written into it. /dev/null opened for reading holds its place: a
    // write to it fails, and the runner says the report could not be written.
    for (int Fd = 0; Fd <= 2; ++Fd)
        if (::fcntl(Fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
#ifdef WAITLINE_MPI_MAIN
    InstallMpiFarmIfLaunched();
#endif
    CatchStopSignals();
    std::ios::sync_with_stdio(false);
    return RunBatchMain(Argc, Argv, std::cout, std::cerr);
}
