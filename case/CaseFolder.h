// Where a case goes that has a name but no folder yet ("New problem" after New).
#pragma once

#include <string>
#include <string_view>

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of
// ~/.config/user-dirs.dirs, else ~/Documents when it exists, else the home folder, else ".".
std::string DocumentsFolder();

// The path a case file name stands for: a name with a folder is used as it is; a bare name
// ("New problem") goes into DocumentsFolder() and gets the extension ".sim" when it has none, so
// that the Open dialog's filter shows it afterwards.
std::string CasePathOf(std::string_view CaseFileName);
