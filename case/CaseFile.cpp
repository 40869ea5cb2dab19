#include "case/CaseFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "case/AtomicFile.h"
#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/IniFile.h"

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
        Ini.WriteFloat(Section, "MeanInterArrivalTime", Class->MeanInterarrival);
        Ini.WriteFloat(Section, "GiveUpCost", Class->GiveUpCost);
        Ini.WriteFloat(Section, "JobProfit", Class->JobProfit);
        Ini.WriteFloat(Section, "WaitCostRate", Class->WaitCostRate);
        Ini.WriteFloat(Section, "MaxWait", Class->MaxWait);
    }
    for (const auto& Server : Sim.Servers) {
        for (const TClassLine& Line : Server->ClassLines) {
            const std::string Section =
                Names.Unique(ServerSectionName(Server->ServerNbr, Line.Letter));
            Ini.WriteInteger(Section, "ServerNbr", Server->ServerNbr);
            Ini.WriteString(Section, "ServerName", EncodeIniText(Server->ServerName));
            Ini.WriteString(Section, "Class", EncodeIniText(Line.Letter));
            Ini.WriteInteger(Section, "SelectionProtocol", Server->TimeFirst ? 1 : 0);
            Ini.WriteString(Section, "ProcessDist", DistName(Line.Process->ProcessDist));
            Ini.WriteFloat(Section, "MeanProcessTime", Line.Process->MeanProcessTime);
            Ini.WriteFloat(Section, "CostRate", Line.Process->CostRate);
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

void ReadClassSection(const TIniDocument& Ini, const std::string& S, TStringTable& Custgrid,
                      const TFormatSettings& Settings) {
    const int Row = AppendRow(Custgrid);
    // Column 0 first: the default class name is made from it.
    Custgrid.SetCell(CustCol::Letter, Row, Text(Ini, S, "Class", "*"));
    Custgrid.SetCell(CustCol::Name, Row,
                     Text(Ini, S, "Classname", "Class " + Custgrid.Cell(CustCol::Letter, Row)));
    Custgrid.SetCell(CustCol::ArrivalDist, Row, Text(Ini, S, "Qdist", "Exponential"));
    Custgrid.SetCell(CustCol::MeanInterarrival, Row,
                     CellReal(Ini, S, "MeanInterArrivalTime", 1, Settings));
    Custgrid.SetCell(CustCol::GiveUpCost, Row, CellReal(Ini, S, "GiveUpCost", 0, Settings));
    Custgrid.SetCell(CustCol::JobProfit, Row, CellReal(Ini, S, "JobProfit", 10, Settings));
    Custgrid.SetCell(CustCol::WaitCostRate, Row, CellReal(Ini, S, "WaitCostRate", 0, Settings));
    Custgrid.SetCell(CustCol::MaxWait, Row, CellReal(Ini, S, "MaxWait", 10, Settings));
}

void ReadServerSection(const TIniDocument& Ini, const std::string& S, TStringTable& Servergrid,
                       const TFormatSettings& Settings) {
    const int Row = AppendRow(Servergrid);
    // Column 0 first: the default server name is made from it.
    Servergrid.SetCell(ServerCol::Number, Row, std::to_string(Ini.ReadInteger(S, "ServerNbr", 0)));
    Servergrid.SetCell(
        ServerCol::Name, Row,
        Text(Ini, S, "Servername", " Server #" + Servergrid.Cell(ServerCol::Number, Row)));
    Servergrid.SetCell(ServerCol::Letter, Row, Text(Ini, S, "Class", "*"));
    // Only 1 is "Time first"; 0 and every value that is never written count as the default 0.
    const int Protocol = Ini.ReadInteger(S, "SelectionProtocol", 0);
    Servergrid.SetCell(ServerCol::Protocol, Row, ProtocolNames[Protocol == 1 ? 1 : 0]);
    Servergrid.SetCell(ServerCol::ProcessDist, Row, Text(Ini, S, "ProcessDist", "Exponential"));
    Servergrid.SetCell(ServerCol::MeanProcessTime, Row,
                       CellReal(Ini, S, "MeanProcessTime", 1, Settings));
    Servergrid.SetCell(ServerCol::CostRate, Row, CellReal(Ini, S, "CostRate", 0, Settings));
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
    for (const std::string& Section : Ini.SectionNames()) {
        if (HasPrefix(Section, "CLASS"))
            ReadClassSection(Ini, Section, Custgrid, Settings);
        else if (HasPrefix(Section, "SERVER"))
            ReadServerSection(Ini, Section, Servergrid, Settings);
    }
    TCaseDocumentData Data;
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

TCaseDocumentData ReadCaseFile(const std::string& Path, TStringTable& Custgrid,
                               TStringTable& Servergrid, const TFormatSettings& Settings) {
    std::string Bytes;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(Path.c_str(), "rb"),
                                                         &std::fclose);
    if (!File) {
        if (errno != ENOENT && errno != ENOTDIR)
            throw ECaseFileError("The case file \"" + Path +
                                 "\" could not be opened: " + std::strerror(errno) + ".");
    } else {
        char Buffer[65536];
        std::size_t Got = 0;
        while ((Got = std::fread(Buffer, 1, sizeof Buffer, File.get())) > 0)
            Bytes.append(Buffer, Got);
        if (std::ferror(File.get()))
            throw ECaseFileError("The case file \"" + Path +
                                 "\" could not be read: " + std::strerror(errno) + ".");
    }
    return ReadCaseText(Bytes, Custgrid, Servergrid, Settings);
}

void SaveCase(const std::string& Path, TSim& Sim, const TStringTable& Custgrid,
              const TStringTable& Servergrid, const TCaseDocumentData& Data,
              const TFormatSettings& Settings) {
    BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits, Settings);
    WriteFileAtomically(Path, CaseFileText(Sim, Data));
}
