// Replacing a file without ever leaving a half-written one behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The backup name of a file: its extension replaced by ".bak", or ".bak" added when it has none
// ("case.sim" -> "case.bak", "New problem" -> "New problem.bak").
std::string BackupNameOf(const std::string& Path);

// The file a save to Path writes: Path itself, or, when Path is a symbolic link, the file the
// link leads to (followed link by link), so that the link stays and its target is updated.
std::string SaveTargetOf(const std::string& Path);

// Writes Bytes as the new version of Path:
//  1. the bytes go to a temporary file beside the target, are flushed to the disk and get the
//     owner, group and permissions of the file they replace (a new file: this user's, and 0666
//     less the umask); where the owner cannot be given (a user saving another's file) the group
//     is kept, and where not even that is allowed the save is refused with the reason, since the
//     group's members would lose their access;
//  2. a second name for the old version is made beside the backup: a hard link, or a copy where
//     the file system has no hard links;
//  3. the temporary file is renamed over the target, so the case name always holds a complete
//     version, old or new;
//  4. the second name is renamed over the backup.
// A failure at any step removes what the save made and leaves the case and its backup as they
// were (a failure of step 4 puts the old version back under the case name). Raises
// ECaseFileError (case/CaseFile.h) with the file name and the system's reason. Only a regular
// file (or a link to one) is ever replaced; anything else is refused with the reason. A file
// whose own name is its backup name ("x.bak") is replaced without a backup.
void WriteFileAtomically(const std::string& Path, std::string_view Bytes);
// The same with the new version written by Write into the open temporary file (returning 0, or
// the error number of a failure), for a file too long to hold in memory first: the old version
// stays under Path until Write has finished and the file is complete.
void WriteFileAtomically(const std::string& Path, const std::function<int(int Fd)>& Write);
// Writes all of Bytes to Fd; 0, or the error number of the first failure.
int WriteAll(int Fd, std::string_view Bytes);

// The steps of WriteFileAtomically, for the test hook below.
enum class TSaveStep {
    CreateTemp,     // make the temporary file
    WriteTemp,      // write the new version into it
    KeepOwner,      // give it the owner and group of the file it replaces
    KeepGroup,      // where the owner could not be given: the group alone
    KeepMode,       // give it the permissions of the file it replaces
    LinkBackup,     // the hard link to the old version (a failure here falls back on a copy)
    CopyBackup,     // the copy of the old version, when no link could be made
    ReplaceCase,    // rename the temporary file over the case
    ReplaceBackup,  // rename the old version's second name over the backup
    // Flush a file the save wrote (the new version, or the old one's copy) to the disk: before
    // any rename, so that the case name never leads to a version still only in memory.
    Flush,
    FlushFolder,  // flush the folder once the renames are done, so that they reach the disk too
};

// Called before each step; a result other than 0 makes that step fail with that error number,
// as if the system had refused it. The hook may also end the process there (a test of a save
// that is killed half-way). Empty: every step runs as it is.
using TSaveStepHook = std::function<int(TSaveStep)>;
// Installs Hook for the saves that follow; returns the one it replaces.
TSaveStepHook SetSaveStepHook(TSaveStepHook Hook);
