#include "case/BuildModel.h"

#include <memory>

#include "case/CaseTables.h"

const std::array<const char*, UnitCount> UnitTexts = {"24 hour days", "8 hour days", "Hours",
                                                      "Minutes", "Seconds"};

int UnitSecondsOf(int UnitsIndex) {
    if (UnitsIndex < 0 || UnitsIndex >= UnitCount) return 0;
    return UnitSecondsTable[static_cast<std::size_t>(UnitsIndex)];
}

namespace {

void AddClassRow(TSim& Sim, const TStringTable& Custgrid, int Row,
                 const TFormatSettings& Settings) {
    auto Real = [&](int Col) { return StrToFloat(Custgrid.Cell(Col, Row), Settings); };
    // Converted in column order so that the first bad cell from the left is the one reported.
    const double MeanInterarrival = Real(CustCol::MeanInterarrival);
    const double MaxWait = Real(CustCol::MaxWait);
    const double JobProfit = Real(CustCol::JobProfit);
    const double GiveUpCost = Real(CustCol::GiveUpCost);
    const double WaitCostRate = Real(CustCol::WaitCostRate);
    Sim.AddClass(std::make_unique<TCustomerClass>(
        FirstCharacter(Custgrid.Cell(CustCol::Letter, Row)), Custgrid.Cell(CustCol::Name, Row),
        DistKindOf(Custgrid.Cell(CustCol::ArrivalDist, Row)), MeanInterarrival, 0.0, MaxWait,
        JobProfit, WaitCostRate, GiveUpCost));
}

void AddServerRow(TSim& Sim, const TStringTable& Servergrid, int Row,
                  const TFormatSettings& Settings) {
    const int Number = StrToInt(Servergrid.Cell(ServerCol::Number, Row));
    const double MeanProcessTime =
        StrToFloat(Servergrid.Cell(ServerCol::MeanProcessTime, Row), Settings);
    const double CostRate = StrToFloat(Servergrid.Cell(ServerCol::CostRate, Row), Settings);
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
    Server->AddLine(Letter, DistKindOf(Servergrid.Cell(ServerCol::ProcessDist, Row)),
                    MeanProcessTime, 0.0, CostRate, Servergrid.Cell(ServerCol::Protocol, Row));
}

}  // namespace

void BuildModel(TSim& Sim, const TStringTable& Custgrid, const TStringTable& Servergrid,
                int UnitsIndex, const TFormatSettings& Settings) {
    Sim.ClearModel();
    for (int Row = Custgrid.FixedRows(); Row < Custgrid.RowCount(); ++Row)
        if (Custgrid.IsEntry(Row)) AddClassRow(Sim, Custgrid, Row, Settings);
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Servergrid.IsEntry(Row)) AddServerRow(Sim, Servergrid, Row, Settings);
    if (const int Seconds = UnitSecondsOf(UnitsIndex); Seconds > 0) Sim.UnitSeconds = Seconds;
}
