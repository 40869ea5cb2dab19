// Where a case's file is and where the file dialogs start.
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

// Whether the case file name stands for a file that was opened or saved: a path with a folder.
// "New problem" (after New) and the empty name (at start) have never been saved, so Save asks
// for a name then.
bool HasCaseFile(std::string_view CaseFileName);

// The folder the open and save dialogs start in: the folder of the case's file, else the user's
// documents folder; never the program's own folder, which holds no cases (and an installed
// program's folder cannot be written).
std::string DialogFolderOf(std::string_view CaseFileName);
