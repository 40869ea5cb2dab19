/*
 * Goes through the arguments from left to right and lets the first help or version request decide,
 * so "--version --help" prints only the version.
 */
#include "app/CommandLine.h"

#include <string_view>

std::optional<int> AnswerWithoutWindow(int Argc, const char* const* Argv, std::ostream& Out) {
    // Argv[0] is the program's own name; with no further arguments the loop is skipped.
    for (int I = 1; I < Argc; ++I) {
        const std::string_view Argument = Argv[I];
        // After "--" every argument is a case file, whatever its name.
        if (Argument == "--") break;
        if (Argument == "--version") {
            Out << "waitline " << WAITLINE_VERSION << '\n';
            // An exit code of 0 still counts as an answer: callers must test whether the optional
            // holds a value, not the number.
            return 0;
        }
        if (Argument == "--help" || Argument == "-h") {
            Out << "Usage: waitline [CASE.sim]\n"
                   "Simulates queuing systems by discrete events: opens the Waitline window, with\n"
                   "the case file CASE.sim if one is given.\n"
                   "\n"
                   "Options:\n"
                   "  -h, --help     Print this help and exit\n"
                   "  --version      Print the version and exit\n"
                   "  --             The next argument is the case file, even if it begins with -\n"
                   "\n"
                   "To run a case without a window, and for machine-readable results (CSV,\n"
                   "JSON), use waitline-run CASE.sim; see waitline-run --help. The user guide\n"
                   "is opened from the Help menu (F1).\n";
            return 0;
        }
    }
    // Also reached with an unknown option such as "-x", which is passed over here without a
    // message.
    return std::nullopt;
}
