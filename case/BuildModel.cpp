#include "case/BuildModel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "case/CaseTables.h"
#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"

int AgentsOfCell(const std::string& Cell) { return Cell.empty() ? 1 : StrToInt(Cell); }

TDistKind PatienceKindOf(std::string_view Cell) {
    return Cell.empty() ? TDistKind::Constant : DistKindOf(Cell);
}

namespace {

// Where a cell is, for a conversion message: the row the user sees, the table and the column by
// its caption, so that a bad cell can be found and put right in its row's dialog.
std::string CellPlace(bool ClassTable, int Col, int Row) {
    return TrArgs(ClassTable
                      ? Tr("Case", ": row %1 of the Customer/Job Classes table, column \"%2\".")
                      : Tr("Case", ": row %1 of the Servers table, column \"%2\"."),
                  {std::to_string(UserRowOf(Row)), ColumnCaption(ClassTable, Col)});
}

// The conversions of a table cell; a failure keeps the platform's message and adds the place.
double RealCell(const TStringTable& Table, bool ClassTable, int Col, int Row,
                const TFormatSettings& Settings) {
    try {
        return StrToFloat(Table.Cell(Col, Row), Settings);
    } catch (const EConvertError& Error) {
        throw EConvertError(Error.what() + CellPlace(ClassTable, Col, Row));
    }
}

int WholeCell(const TStringTable& Table, int Col, int Row) {
    try {
        return StrToInt(Table.Cell(Col, Row));
    } catch (const EConvertError& Error) {
        throw EConvertError(Error.what() + CellPlace(false, Col, Row));
    }
}

// The CV cell of a row whose kind takes one: NaN when it is empty (the Run check says so, while
// editing and saving go on), otherwise converted like every number cell. The cell of a kind that
// takes no CV is not read at all.
double CVOf(const TStringTable& Table, bool ClassTable, int Col, int Row, TDistKind Kind,
            const TFormatSettings& Settings) {
    if (!TakesCV(Kind)) return 0;
    if (Table.Cell(Col, Row).empty()) return std::numeric_limits<double>::quiet_NaN();
    return RealCell(Table, ClassTable, Col, Row, Settings);
}

void AddClassRow(TSim& Sim, const TStringTable& Custgrid, int Row,
                 const TFormatSettings& Settings) {
    auto Real = [&](int Col) { return RealCell(Custgrid, true, Col, Row, Settings); };
    // Converted in column order so that the first bad cell from the left is the one reported.
    const TDistKind Kind = DistKindOf(Custgrid.Cell(CustCol::ArrivalDist, Row));
    const double MeanInterarrival = Real(CustCol::MeanInterarrival);
    const double CV = CVOf(Custgrid, true, CustCol::ArrivalCV, Row, Kind, Settings);
    const double MaxWait = Real(CustCol::MaxWait);
    const double JobProfit = Real(CustCol::JobProfit);
    const double GiveUpCost = Real(CustCol::GiveUpCost);
    const double WaitCostRate = Real(CustCol::WaitCostRate);
    Sim.AddClass(std::make_unique<TCustomerClass>(
        FirstCharacter(Custgrid.Cell(CustCol::Letter, Row)), Custgrid.Cell(CustCol::Name, Row),
        Kind, MeanInterarrival, 0.0, MaxWait, JobProfit, WaitCostRate, GiveUpCost, CV));
    Sim.Classes.back()->PatienceDist = PatienceKindOf(Custgrid.Cell(CustCol::Patience, Row));
    Sim.Classes.back()->ProfileText = Custgrid.Cell(CustCol::Profile, Row);
}

void AddServerRow(TSim& Sim, const TStringTable& Servergrid, int Row,
                  const TFormatSettings& Settings,
                  std::unordered_set<const TServer*>& AgentsGiven) {
    const int Number = WholeCell(Servergrid, ServerCol::Number, Row);
    const TDistKind Kind = DistKindOf(Servergrid.Cell(ServerCol::ProcessDist, Row));
    auto Real = [&](int Col) { return RealCell(Servergrid, false, Col, Row, Settings); };
    const double MeanProcessTime = Real(ServerCol::MeanProcessTime);
    const double CV = CVOf(Servergrid, false, ServerCol::ProcessCV, Row, Kind, Settings);
    const double CostRate = Real(ServerCol::CostRate);
    // A line without a class cannot serve anyone; leaving it out (after its cells have been
    // checked like any other line's) keeps the build going, and no server is made from it alone.
    const TLetter Letter = FirstCharacter(Servergrid.Cell(ServerCol::Letter, Row));
    if (Letter.empty()) return;
    TServer* Server = Sim.FindServer(Number);
    if (!Server) {
        auto Made = std::make_unique<TServer>(Number, Servergrid.Cell(ServerCol::Name, Row));
        Server = Made.get();
        Sim.AddServer(std::move(Made));
    }
    Server->AddLine(Letter, Kind, MeanProcessTime, 0.0, CostRate,
                    Servergrid.Cell(ServerCol::Protocol, Row), CV);
    // The server's shifts and agents come from the first of its lines that has any.
    if (Server->ShiftsText.empty()) Server->ShiftsText = Servergrid.Cell(ServerCol::Shifts, Row);
    // A closing the Run check refuses builds as the described one.
    if (const std::string& Closing = Servergrid.Cell(ServerCol::Closing, Row);
        Server->ClosingText.empty() && !Closing.empty()) {
        Server->ClosingText = Closing;
        Server->Closing = ClosingOf(Closing).value_or(TClosing::Wait);
    }
    if (const std::string& Agents = Servergrid.Cell(ServerCol::Agents, Row);
        !Agents.empty() && !AgentsGiven.count(Server)) {
        try {
            Server->Agents = AgentsOfCell(Agents);
        } catch (const EConvertError& Error) {
            throw EConvertError(Error.what() + CellPlace(false, ServerCol::Agents, Row));
        }
        AgentsGiven.insert(Server);
    }
}

// Each server of several agents is followed by its copies, so that they are tried one after
// the other when a job looks for an idle server. A count the Run check refuses builds one.
void AddAgents(TSim& Sim) {
    if (std::all_of(Sim.Servers.begin(), Sim.Servers.end(),
                    [](const auto& Server) { return Server->Agents == 1; }))
        return;
    std::vector<std::unique_ptr<TServer>> Servers = std::move(Sim.Servers);
    Sim.Servers.clear();
    for (auto& Server : Servers) {
        const TServer& First = *Server;
        Sim.AddServer(std::move(Server));
        if (First.Agents < 2 || First.Agents > MaxAgents) continue;
        for (std::int32_t Agent = 1; Agent < First.Agents; ++Agent) {
            auto Copy = std::make_unique<TServer>(First.ServerNbr, First.ServerName);
            for (const TClassLine& Line : First.ClassLines) {
                const TProcess& P = *Line.Process;
                Copy->AddLine(Line.Letter, P.ProcessDist, P.MeanProcessTime, P.ProcessBound,
                              P.CostRate, ProtocolName(TProtocol::ClassFirst), P.ProcessCV);
            }
            Copy->CostRate = First.CostRate;
            Copy->Protocol = First.Protocol;
            Copy->ShiftsText = First.ShiftsText;
            Copy->Shifts = First.Shifts;
            Copy->Closing = First.Closing;
            Copy->ClosingText = First.ClosingText;
            Copy->Agents = First.Agents;
            Copy->Agent = Agent;
            Sim.AddServer(std::move(Copy));
        }
    }
}

}  // namespace

void BuildModel(TSim& Sim, const TStringTable& Custgrid, const TStringTable& Servergrid,
                int UnitsIndex, const TFormatSettings& Settings) {
    Sim.ClearModel();
    for (int Row = Custgrid.FixedRows(); Row < Custgrid.RowCount(); ++Row)
        if (Custgrid.IsEntry(Row)) AddClassRow(Sim, Custgrid, Row, Settings);
    std::unordered_set<const TServer*> AgentsGiven;
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Servergrid.IsEntry(Row)) AddServerRow(Sim, Servergrid, Row, Settings, AgentsGiven);
    if (const int Seconds = UnitSecondsOf(UnitsIndex); Seconds > 0) Sim.UnitSeconds = Seconds;
    // A profile runs on the model's clock, so it is laid on once the time unit is known. A text
    // that is no profile stays as text (the Run check says why), so editing and saving go on.
    for (const auto& Class : Sim.Classes) {
        if (Class->ProfileText.empty()) continue;
        const TProfileParse Parse = ParseProfile(Class->ProfileText);
        if (Parse.Error.empty()) Class->Profile.emplace(Parse.Periods, Sim.UnitSeconds);
    }
    for (const auto& Server : Sim.Servers) {
        if (Server->ShiftsText.empty()) continue;
        const TShiftsParse Parse = ParseShifts(Server->ShiftsText);
        if (Parse.Error.empty()) Server->Shifts.emplace(Parse.Periods, Sim.UnitSeconds);
    }
    AddAgents(Sim);
}
