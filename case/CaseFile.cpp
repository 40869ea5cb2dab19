#include "case/CaseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>

#include "case/AtomicFile.h"
#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/IniFile.h"
#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"

std::string EncodeIniText(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (const char C : Text) {
        if (C == '\\')
            Out += "\\\\";
        else if (C == '\r')
            Out += "\\r";
        else if (C == '\n')
            Out += "\\n";
        else
            Out += C;
    }
    return Out;
}

std::string DecodeIniText(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char Next = I + 1 < Text.size() ? Text[I + 1] : '\0';
        if (Text[I] == '\\' && (Next == '\\' || Next == 'r' || Next == 'n')) {
            Out += Next == '\\' ? '\\' : Next == 'r' ? '\r' : '\n';
            ++I;
        } else {
            Out += Text[I];
        }
    }
    return Out;
}

namespace {

std::string Printable(std::string_view Letter) {
    std::string Out(Letter);
    for (char& C : Out)
        if (static_cast<unsigned char>(C) < 0x20 || C == 0x7f) C = '?';
    return Out;
}

// Hands out section names, adding a suffix to a name already used.
class TSectionNames {
public:
    std::string Unique(const std::string& Name) {
        std::string Candidate = Name;
        for (int Repeat = 2; !FUsed.insert(AsciiUpper(Candidate)).second; ++Repeat)
            Candidate = Name + " (" + std::to_string(Repeat) + ")";
        return Candidate;
    }

private:
    std::unordered_set<std::string> FUsed;
};

const char* const General = "General";

// The CV of a kind that takes one, when the table gave one; nothing for the other kinds, so
// that a case of the described kinds is written exactly as before.
void WriteCV(TIniDocument& Ini, const std::string& Section, const char* Key, TDistKind Kind,
             double CV) {
    if (TakesCV(Kind) && !std::isnan(CV)) Ini.WriteFloat(Section, Key, CV);
}

}  // namespace

std::string ClassSectionName(std::string_view Letter) { return "Class " + Printable(Letter); }

std::string ServerSectionName(int ServerNbr, std::string_view Letter) {
    char Number[16];
    std::snprintf(Number, sizeof Number, "%2d", ServerNbr);
    return std::string("Server ") + Number + Printable(Letter);
}

std::string CaseFileText(const TSim& Sim, const TCaseDocumentData& Data) {
    TIniDocument Ini;
    TSectionNames Names;
    for (const auto& Class : Sim.Classes) {
        const std::string Section = Names.Unique(ClassSectionName(Class->Letter));
        Ini.WriteString(Section, "Class", EncodeIniText(Class->Letter));
        Ini.WriteString(Section, "Classname", EncodeIniText(Class->ClassName));
        Ini.WriteString(Section, "QDist", DistName(Class->ArrivalDist));
        WriteCV(Ini, Section, "QDistCV", Class->ArrivalDist, Class->ArrivalCV);
        Ini.WriteFloat(Section, "MeanInterArrivalTime", Class->MeanInterarrival);
        Ini.WriteFloat(Section, "GiveUpCost", Class->GiveUpCost);
        Ini.WriteFloat(Section, "JobProfit", Class->JobProfit);
        Ini.WriteFloat(Section, "WaitCostRate", Class->WaitCostRate);
        Ini.WriteFloat(Section, "MaxWait", Class->MaxWait);
        // Written only for a patience other than the described constant one.
        if (Class->PatienceDist != TDistKind::Constant)
            Ini.WriteString(Section, "PatienceDist", DistName(Class->PatienceDist));
        // A profile in its normal form; a text that is no profile as it stands, so that nothing
        // typed is lost.
        if (!Class->ProfileText.empty()) {
            const TProfileParse Parse = ParseProfile(Class->ProfileText);
            Ini.WriteString(Section, "Profile",
                            Parse.Error.empty() ? ProfileText(Parse.Periods)
                                                : EncodeIniText(Class->ProfileText));
        }
    }
    for (const auto& Server : Sim.Servers) {
        // A server of several agents is written once, by its first.
        if (!Server->IsFirstAgent()) continue;
        for (const TClassLine& Line : Server->ClassLines) {
            const std::string Section =
                Names.Unique(ServerSectionName(Server->ServerNbr, Line.Letter));
            Ini.WriteInteger(Section, "ServerNbr", Server->ServerNbr);
            Ini.WriteString(Section, "ServerName", EncodeIniText(Server->ServerName));
            Ini.WriteString(Section, "Class", EncodeIniText(Line.Letter));
            Ini.WriteInteger(Section, "SelectionProtocol", ProtocolNumber(Server->Protocol));
            Ini.WriteString(Section, "ProcessDist", DistName(Line.Process->ProcessDist));
            WriteCV(Ini, Section, "ProcessCV", Line.Process->ProcessDist, Line.Process->ProcessCV);
            Ini.WriteFloat(Section, "MeanProcessTime", Line.Process->MeanProcessTime);
            Ini.WriteFloat(Section, "CostRate", Line.Process->CostRate);
            // Shifts belong to the server, not a line: written once, with its first line, and
            // only when it has any.
            if (&Line == &Server->ClassLines.front() && !Server->ShiftsText.empty()) {
                const TShiftsParse Parse = ParseShifts(Server->ShiftsText);
                Ini.WriteString(Section, "Shifts",
                                Parse.Error.empty() ? ShiftsText(Parse.Periods)
                                                    : EncodeIniText(Server->ShiftsText));
            }
            if (&Line == &Server->ClassLines.front() && Server->Agents != 1)
                Ini.WriteInteger(Section, "Agents", Server->Agents);
            // The closing in its normal form; a text that names none as it stands.
            if (&Line == &Server->ClassLines.front() && !Server->ClosingText.empty()) {
                const std::optional<TClosing> Closing = ClosingOf(Server->ClosingText);
                Ini.WriteString(Section, "AtClosing",
                                Closing ? ClosingNames[static_cast<int>(*Closing)]
                                        : EncodeIniText(Server->ClosingText));
            }
        }
    }
    Ini.WriteString(General, "Description", EncodeIniText(Data.Description));
    Ini.WriteString(General, "RunTime", EncodeIniText(Data.RunTime));
    Ini.WriteInteger(General, "Timeunits", Data.Timeunits);
    if (!IsDefaultSeedText(Data.Seed)) Ini.WriteString(General, "Seed", EncodeIniText(Data.Seed));
    if (!IsDefaultReplicationsText(Data.Replications))
        Ini.WriteString(General, "Replications",
                        EncodeIniText(ReplicationsFileText(Data.Replications)));
    if (!IsDefaultWarmUpText(Data.WarmUp))
        Ini.WriteString(General, "WarmUp", EncodeIniText(Data.WarmUp));
    return Ini.Text();
}

namespace {

std::string CellReal(const TIniDocument& Ini, const std::string& Section, const char* Key,
                     double Default, const TFormatSettings& Settings) {
    return FloatToStr(Ini.ReadFloat(Section, Key, Default, Settings), TFormatSettings{});
}

// A key written only when it has a value: an empty cell when the file has none.
std::string OptionalReal(const TIniDocument& Ini, const std::string& Section, const char* Key,
                         const TFormatSettings& Settings) {
    const double Value =
        Ini.ReadFloat(Section, Key, std::numeric_limits<double>::quiet_NaN(), Settings);
    return std::isnan(Value) ? std::string() : FloatToStr(Value, TFormatSettings{});
}

std::string Text(const TIniDocument& Ini, const std::string& Section, const char* Key,
                 std::string_view Default) {
    // The default is a plain text, never encoded.
    return Ini.HasKey(Section, Key) ? DecodeIniText(Ini.ReadString(Section, Key, ""))
                                    : std::string(Default);
}

int AppendRow(TStringTable& Table) {
    Table.InsertRow(Table.RowCount());
    return Table.RowCount() - 1;
}

struct TRealKey {
    const char* Key;
    int Col;
};

// A real value too large for any number ("1e400"), or too small for any but 0 ("1e-400"), reads
// as its key's default, like any value that is not a number; but it is not a number the user
// meant as the default, so the row is noted for the Run check.
void NoteTooLarge(const TIniDocument& Ini, const std::string& S, const TStringTable& Table, int Row,
                  bool ClassTable, std::initializer_list<TRealKey> Keys,
                  const TFormatSettings& Settings, std::vector<TTooLargeValue>& Notes) {
    static const TFormatSettings Comma{.DecimalSeparator = ","};
    for (const TRealKey& Key : Keys) {
        if (!Ini.HasKey(S, Key.Key)) continue;
        const std::string Value = Ini.ReadString(S, Key.Key, "");
        if (IsTooLargeNumber(Value, Settings) || IsTooLargeNumber(Value, Comma))
            Notes.push_back({ClassTable, Table.Row(Row), Key.Col, Value});
        else if (IsTooSmallNumber(Value, Settings) || IsTooSmallNumber(Value, Comma))
            Notes.push_back({ClassTable, Table.Row(Row), Key.Col, Value, true});
    }
}

void ReadClassSection(const TIniDocument& Ini, const std::string& S, TStringTable& Custgrid,
                      const TFormatSettings& Settings, std::vector<TTooLargeValue>& Notes) {
    const int Row = AppendRow(Custgrid);
    // Column 0 first: the default class name is made from it.
    Custgrid.SetCell(CustCol::Letter, Row, Text(Ini, S, "Class", "*"));
    Custgrid.SetCell(CustCol::Name, Row,
                     Text(Ini, S, "Classname", "Class " + Custgrid.Cell(CustCol::Letter, Row)));
    Custgrid.SetCell(CustCol::ArrivalDist, Row, Text(Ini, S, "Qdist", "Exponential"));
    Custgrid.SetCell(CustCol::MeanInterarrival, Row,
                     CellReal(Ini, S, "MeanInterArrivalTime", 1, Settings));
    Custgrid.SetCell(CustCol::ArrivalCV, Row, OptionalReal(Ini, S, "QDistCV", Settings));
    Custgrid.SetCell(CustCol::GiveUpCost, Row, CellReal(Ini, S, "GiveUpCost", 0, Settings));
    Custgrid.SetCell(CustCol::JobProfit, Row, CellReal(Ini, S, "JobProfit", 10, Settings));
    Custgrid.SetCell(CustCol::WaitCostRate, Row, CellReal(Ini, S, "WaitCostRate", 0, Settings));
    Custgrid.SetCell(CustCol::MaxWait, Row, CellReal(Ini, S, "MaxWait", 10, Settings));
    // No key: the described constant patience, shown as an empty cell.
    Custgrid.SetCell(CustCol::Patience, Row, Text(Ini, S, "PatienceDist", ""));
    Custgrid.SetCell(CustCol::Profile, Row, Text(Ini, S, "Profile", ""));
    NoteTooLarge(Ini, S, Custgrid, Row, true,
                 {{"MeanInterArrivalTime", CustCol::MeanInterarrival},
                  {"QDistCV", CustCol::ArrivalCV},
                  {"GiveUpCost", CustCol::GiveUpCost},
                  {"JobProfit", CustCol::JobProfit},
                  {"WaitCostRate", CustCol::WaitCostRate},
                  {"MaxWait", CustCol::MaxWait}},
                 Settings, Notes);
}

void ReadServerSection(const TIniDocument& Ini, const std::string& S, TStringTable& Servergrid,
                       const TFormatSettings& Settings, std::vector<TTooLargeValue>& Notes) {
    const int Row = AppendRow(Servergrid);
    // Column 0 first: the default server name is made from it.
    Servergrid.SetCell(ServerCol::Number, Row, std::to_string(Ini.ReadInteger(S, "ServerNbr", 0)));
    Servergrid.SetCell(
        ServerCol::Name, Row,
        Text(Ini, S, "Servername", " Server #" + Servergrid.Cell(ServerCol::Number, Row)));
    Servergrid.SetCell(ServerCol::Letter, Row, Text(Ini, S, "Class", "*"));
    // A number no protocol has counts as the default 0, as does a number never written.
    Servergrid.SetCell(ServerCol::Protocol, Row,
                       ProtocolAt(Ini.ReadInteger(S, "SelectionProtocol", 0)).Name);
    Servergrid.SetCell(ServerCol::ProcessDist, Row, Text(Ini, S, "ProcessDist", "Exponential"));
    Servergrid.SetCell(ServerCol::MeanProcessTime, Row,
                       CellReal(Ini, S, "MeanProcessTime", 1, Settings));
    Servergrid.SetCell(ServerCol::ProcessCV, Row, OptionalReal(Ini, S, "ProcessCV", Settings));
    Servergrid.SetCell(ServerCol::CostRate, Row, CellReal(Ini, S, "CostRate", 0, Settings));
    Servergrid.SetCell(ServerCol::Shifts, Row, Text(Ini, S, "Shifts", ""));
    Servergrid.SetCell(ServerCol::Closing, Row, Text(Ini, S, "AtClosing", ""));
    // One agent (no key, or a value that is no whole number, as every key reads) is an empty cell.
    if (const int Agents = Ini.ReadInteger(S, "Agents", 1); Agents != 1)
        Servergrid.SetCell(ServerCol::Agents, Row, std::to_string(Agents));
    NoteTooLarge(Ini, S, Servergrid, Row, false,
                 {{"MeanProcessTime", ServerCol::MeanProcessTime},
                  {"ProcessCV", ServerCol::ProcessCV},
                  {"CostRate", ServerCol::CostRate}},
                 Settings, Notes);
}

bool HasPrefix(const std::string& Name, std::string_view Prefix) {
    return Name.size() >= Prefix.size() && AsciiUpper(Name.substr(0, Prefix.size())) == Prefix;
}

}  // namespace

TCaseDocumentData ReadCaseText(std::string_view Bytes, TStringTable& Custgrid,
                               TStringTable& Servergrid, const TFormatSettings& Settings) {
    const TIniDocument Ini = TIniDocument::Parse(Bytes);
    CutToHeaders(Custgrid);
    CutToHeaders(Servergrid);
    TCaseDocumentData Data;
    for (const std::string& Section : Ini.SectionNames()) {
        if (HasPrefix(Section, "CLASS"))
            ReadClassSection(Ini, Section, Custgrid, Settings, Data.TooLarge);
        else if (HasPrefix(Section, "SERVER"))
            ReadServerSection(Ini, Section, Servergrid, Settings, Data.TooLarge);
    }
    SpreadServerShifts(Servergrid);
    // An old file may hold a description of several lines written as they were: its first line
    // is the value and the others are loose lines that the parser passes over.
    Data.Description = Text(Ini, General, "Description", "No description");
    Data.RunTime = Text(Ini, General, "RunTime", "1440");
    const int Units = Ini.ReadInteger(General, "Timeunits", 2);
    // A time unit that is none of the group's items counts as missing: "Hours".
    Data.Timeunits = Units >= 0 && Units < UnitCount ? Units : 2;
    Data.Seed = Text(Ini, General, "Seed", "");
    Data.Replications =
        ReplicationsBoxText(Text(Ini, General, "Replications", DefaultReplicationsText));
    Data.WarmUp = Text(Ini, General, "WarmUp", DefaultWarmUpText);
    AppendRow(Custgrid);
    AppendRow(Servergrid);
    return Data;
}

namespace {

std::string NamePart(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// Whether the file holds at least one of the case file's sections: "General", a class or a
// server line. Anything else (a note, a picture) would open as an empty case, and the next
// Save would replace it.
bool HoldsCaseSections(std::string_view Bytes) {
    const TIniDocument Ini = TIniDocument::Parse(Bytes);
    for (const std::string& Section : Ini.SectionNames())
        if (AsciiUpper(Section) == "GENERAL" || HasPrefix(Section, "CLASS") ||
            HasPrefix(Section, "SERVER"))
            return true;
    return false;
}

// The bytes of the file at Path; none when there is no such file.
std::optional<std::string> CaseFileBytes(const std::string& Path) {
    // Why is the sentence with %1 for the path and %2 for the system's reason.
    auto Refuse = [&](const std::string& Why, const std::string& Reason = {}) {
        throw ECaseFileError(TrArgs(Why, {Path, Reason}));
    };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Refuse(Tr("Case", "The case file \"%1\" could not be opened: %2."), std::strerror(errno));
    }
    struct TCloser {
        int Fd;
        ~TCloser() { ::close(Fd); }
    } Closer{Fd};
    struct stat Info {};
    if (::fstat(Fd, &Info) != 0)
        Refuse(Tr("Case", "The case file \"%1\" could not be read: %2."), std::strerror(errno));
    if (S_ISDIR(Info.st_mode))
        Refuse(Tr("Case", "The case file \"%1\" is a folder, not a case file."));
    // A device or a pipe may never end (/dev/zero) or never begin.
    if (!S_ISREG(Info.st_mode))
        Refuse(
            Tr("Case", "The case file \"%1\" is not a regular file, so it is not read as a case."));
    const std::string TooLarge =
        TrArgs(Tr("Case",
                  "The case file \"%1\" is larger than %2 MB; a case file is never that "
                  "large, so it is not read."),
               {"%1", std::to_string(MaxCaseFileBytes >> 20)});
    if (static_cast<std::uintmax_t>(Info.st_size) > MaxCaseFileBytes) Refuse(TooLarge);
    std::string Bytes;
    char Buffer[65536];
    for (;;) {
        const ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
        if (Got < 0) {
            if (errno == EINTR) continue;
            Refuse(Tr("Case", "The case file \"%1\" could not be read: %2."), std::strerror(errno));
        }
        if (Got == 0) break;
        Bytes.append(Buffer, static_cast<std::size_t>(Got));
        // The file may grow while it is read.
        if (Bytes.size() > MaxCaseFileBytes) Refuse(TooLarge);
    }
    if (!HoldsCaseSections(Bytes))
        throw ECaseFileError(
            TrArgs(Tr("Case", "'%1' is not a Waitline case file"), {NamePart(Path)}));
    return Bytes;
}

}  // namespace

std::string ReadCaseFileBytes(const std::string& Path) {
    std::optional<std::string> Bytes = CaseFileBytes(Path);
    return Bytes ? std::move(*Bytes) : std::string();
}

TCaseDocumentData ReadCaseFile(const std::string& Path, TStringTable& Custgrid,
                               TStringTable& Servergrid, const TFormatSettings& Settings) {
    const std::optional<std::string> Bytes = CaseFileBytes(Path);
    return ReadCaseText(Bytes ? *Bytes : std::string(), Custgrid, Servergrid, Settings);
}

void SaveCase(const std::string& Path, TSim& Sim, const TStringTable& Custgrid,
              const TStringTable& Servergrid, const TCaseDocumentData& Data,
              const TFormatSettings& Settings) {
    BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits, Settings);
    WriteCaseText(Path, CaseFileText(Sim, Data));
}

void WriteCaseText(const std::string& Path, std::string_view Text) {
    if (Text.size() > MaxCaseFileBytes) {
        const std::size_t Megabytes = (Text.size() + (std::size_t{1} << 20) - 1) >> 20;
        throw ECaseFileError(
            TrArgs(Tr("Case",
                      "The case could not be saved to \"%1\": it would take %2 MB, more "
                      "than the %3 MB a case file may have, so it could not be opened "
                      "again. The file was left as it was."),
                   {Path, std::to_string(Megabytes), std::to_string(MaxCaseFileBytes >> 20)}));
    }
    WriteFileAtomically(Path, Text);
}

std::string TooLargeRefusal(const TStringTable& Custgrid, const TStringTable& Servergrid,
                            const std::vector<TTooLargeValue>& Values) {
    for (const TTooLargeValue& Value : Values) {
        const TStringTable& Table = Value.ClassTable ? Custgrid : Servergrid;
        // The row as it was read, wherever editing has moved it; once changed, the user has
        // put a value of their own there.
        for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row) {
            if (!Table.IsEntry(Row) || Table.Row(Row) != Value.Row) continue;
            const std::string& Default = Table.Cell(Value.Col, Row);
            const std::string Shown =
                Default.empty()
                    ? std::string()
                    : TrArgs(Tr("Case", ", and the row shows %1 in its place"), {Default});
            const std::string Sentence =
                Value.ClassTable
                    ? (Value.TooSmall
                           ? Tr("Case",
                                "The case file holds '%1' for row %2 of the Customer/Job "
                                "Classes table, column \"%3\": that number is too "
                                "small%4. Type the value you mean in the row's dialog.")
                           : Tr("Case",
                                "The case file holds '%1' for row %2 of the Customer/Job "
                                "Classes table, column \"%3\": that number is too "
                                "large%4. Type the value you mean in the row's dialog."))
                    : (Value.TooSmall
                           ? Tr("Case",
                                "The case file holds '%1' for row %2 of the Servers table, "
                                "column \"%3\": that number is too small%4. Type the "
                                "value you mean in the row's dialog.")
                           : Tr("Case",
                                "The case file holds '%1' for row %2 of the Servers table, "
                                "column \"%3\": that number is too large%4. Type the "
                                "value you mean in the row's dialog."));
            return TrArgs(Sentence, {Value.Text, std::to_string(UserRowOf(Row)),
                                     ColumnCaption(Value.ClassTable, Value.Col), Shown});
        }
    }
    return {};
}
