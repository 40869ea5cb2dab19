// The .sim case file: an INI text with one section per class, one per class line of each
// server and the section "General". The writer works from the freshly built model, so a file
// always holds the model's normalised values; the reader copies the file's values into the two
// case tables.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "case/StudySettings.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"

// A real value of the file too large for any number ("MeanInterArrivalTime=1e400"), or too small
// for any but 0 ("1e-400"). The reader puts the key's default into the cell, as for any value
// that is not a number, and notes the row here so that the Run check refuses it (see
// TooLargeRefusal) until the row is changed.
struct TTooLargeValue {
    bool ClassTable = true;        // the row is in the class table, else in the server table
    std::vector<std::string> Row;  // the row's cells as read, the default in the value's place
    int Col = 0;                   // the value's column
    std::string Text;              // the value as the file holds it
    bool TooSmall = false;         // too small rather than too large
};

// What a case file holds besides the two tables.
struct TCaseDocumentData {
    std::string Description;  // the description box's text, line breaks and all
    std::string RunTime;      // the run length box's text, exactly as typed
    int Timeunits = 3;        // item of the "Time units" group (-1: none selected)
    // The study settings as typed (see StudySettings.h); a file holds them only when they
    // differ from their defaults, so a case without a study is written as it always was.
    std::string Seed = {};  // empty: from the clock
    std::string Replications = DefaultReplicationsText;
    std::string WarmUp = DefaultWarmUpText;
    std::vector<TTooLargeValue> TooLarge = {};  // rows whose file value was too large
};

// The refusal for the first row of Values still standing as it was read (found wherever it is
// now), naming its row, table and column and the file's text ("... holds '1e400' for row 1 of the
// Customer/Job Classes table, column "Avg. time between arrivals": that number is too large
// ..."); empty when every such row has been changed or removed.
std::string TooLargeRefusal(const TStringTable& Custgrid, const TStringTable& Servergrid,
                            const std::vector<TTooLargeValue>& Values);

// Raised when a case file cannot be read or written; the message names the file and gives the
// system's reason, ready to be shown.
class ECaseFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text values keep their line breaks in one line of the file: "\" is written "\\", CR "\r" and
// LF "\n". Decoding turns only those three pairs back, so a backslash before any other character
// (as in a file written before the encoding existed) stays as it is.
std::string EncodeIniText(std::string_view Text);
std::string DecodeIniText(std::string_view Text);

// The section names of the file. A class section is "Class " and the letter; a server line
// section "Server ", the number right-aligned in two places and the letter ("Server  1A",
// "Server 12B"). Readers go by the name's prefix and the keys, so a name already used
// (compared without regard to case, as readers compare) gets " (2)", " (3)" ... appended
// instead of merging two records into one section. Control characters in a letter show as "?"
// in the name (the key keeps the letter).
std::string ClassSectionName(std::string_view Letter);
std::string ServerSectionName(int ServerNbr, std::string_view Letter);

// The whole file for the model in Sim (build it first) and the other case values, lines ended
// with CR LF, numbers written with a point.
std::string CaseFileText(const TSim& Sim, const TCaseDocumentData& Data);

// Reads a case from file bytes into the tables: both are cut back to their header rows, one row
// is appended per class and per server line section (missing or unreadable values take their
// defaults), and each table ends with one empty row. Never fails on content.
// Out-of-range whole values count as missing: a "SelectionProtocol" other than 0 or 1 gives
// "Class first", a "Timeunits" outside 0 to 4 gives 2 ("Hours"). Reals are put into the cells
// with a point (cells accept the point under any regional settings).
TCaseDocumentData ReadCaseText(std::string_view Bytes, TStringTable& Custgrid,
                               TStringTable& Servergrid,
                               const TFormatSettings& Settings = FormatSettings);

// The largest case file that is read, and so the largest that is saved: Save never writes a
// file that Open would refuse. A real case is a few kilobytes, but a table of a hundred thousand
// server lines takes some 15 MB, with room for ten times that; anything larger is not a case,
// and reading it whole would only fill the memory.
inline constexpr std::size_t MaxCaseFileBytes = std::size_t{256} << 20;

// Writes Text as the case file Path (see WriteFileAtomically), unless it is larger than
// MaxCaseFileBytes: that is refused with ECaseFileError before anything on disk is touched.
void WriteCaseText(const std::string& Path, std::string_view Text);

// ReadCaseText on a file. A file that does not exist reads as an empty file. Raises
// ECaseFileError, and leaves the tables as they were, for a file that exists but cannot be read,
// is not a regular file (a folder, a pipe, a device), is larger than MaxCaseFileBytes, or holds
// none of the case file's sections ("'notes.txt' is not a Waitline case file").
// The bytes ReadCaseFile reads, with its refusals; empty for a file that does not exist.
std::string ReadCaseFileBytes(const std::string& Path);

TCaseDocumentData ReadCaseFile(const std::string& Path, TStringTable& Custgrid,
                               TStringTable& Servergrid,
                               const TFormatSettings& Settings = FormatSettings);

// Save: builds the model in Sim from the tables (Data.Timeunits is the time unit; a bad cell
// raises EConvertError and nothing on disk changes), then writes the file atomically, keeping
// the previous version as the backup (see WriteCaseText). Raises ECaseFileError when the file
// cannot be written or would be too large to open again; the old file and its backup are then as
// they were.
void SaveCase(const std::string& Path, TSim& Sim, const TStringTable& Custgrid,
              const TStringTable& Servergrid, const TCaseDocumentData& Data,
              const TFormatSettings& Settings = FormatSettings);
