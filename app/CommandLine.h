// What "waitline" answers without opening a window: --help and --version are told on standard
// output before the toolkit starts, so that they work where no display can be opened.
#pragma once

#include <optional>
#include <ostream>

// The exit code when Argv asks only for the help or the version (written to Out); nothing when
// the program is to start its window.
std::optional<int> AnswerWithoutWindow(int Argc, const char* const* Argv, std::ostream& Out);
