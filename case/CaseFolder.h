// Where a case goes that has a name but no folder yet ("New problem" after New).
#pragma once

#include <string>
#include <string_view>

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of
// ~/.config/user-dirs.dirs, else ~/Documents when it exists, else the home folder, else ".".
std::string DocumentsFolder();

// The path a case file name stands for: a name with a folder is used as it is; a bare name
// ("New problem") goes into DocumentsFolder() under that very name, without an extension of its
// own (the Open dialog's "All Cases" choice shows it).
std::string CasePathOf(std::string_view CaseFileName);
