// Replacing a file without ever leaving a half-written one behind.
#pragma once

#include <string>
#include <string_view>

// The backup name of a file: its extension replaced by ".bak", or ".bak" added when it has none
// ("case.sim" -> "case.bak", "New problem" -> "New problem.bak").
std::string BackupNameOf(const std::string& Path);

// Writes Bytes to a temporary file in Path's folder, flushes it to disk, then moves an existing
// Path to its backup name (replacing the old backup) and the temporary file to Path. Any failure
// before the move leaves Path and the backup untouched; a failed final move puts the old file
// back. Raises ECaseFileError (case/CaseFile.h) with the file name and the system's reason.
// A file whose own name is its backup name ("x.bak") is replaced without a backup.
void WriteFileAtomically(const std::string& Path, std::string_view Bytes);
