// waitline-run: runs a Waitline case without a window. See --help.
#include <iostream>

#include "cli/BatchRun.h"

int main(int Argc, char** Argv) {
    std::ios::sync_with_stdio(false);
    return RunBatchMain(Argc, Argv, std::cout, std::cerr);
}
