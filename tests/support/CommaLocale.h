// Switches the C library to a locale with a decimal comma, as a toolkit does at start-up for a
// user with such regional settings. Without an installed comma locale, one is compiled into a
// scratch folder when the machine has the locale sources. Returns false when neither works.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline bool UseCommaLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const std::string Folder = "/tmp/waitline-locale-" + std::to_string(::getpid());
    const std::string Command = "mkdir -p " + Folder + " && localedef -i de_DE -f UTF-8 " + Folder +
                                "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(Command.c_str()) != 0) return false;
    ::setenv("LOCPATH", Folder.c_str(), 1);
    const bool Loaded = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::system(("rm -rf " + Folder).c_str());  // once loaded, the locale no longer needs them
    return Loaded;
}
