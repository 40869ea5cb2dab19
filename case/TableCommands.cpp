#include "case/TableCommands.h"

#include <utility>

#include "case/CaseTables.h"
#include "engine/Protocols.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"

void TTableCommands::AppendEmptyRow(TStringTable& Grid) { Grid.SetRowCount(Grid.RowCount() + 1); }

bool TTableCommands::CurrentIsEntry(TCaseGrid Which) {
    const TStringTable& Grid = Ctx.Grid(Which);
    const int Row = Ctx.CurrentRow(Which);
    return Row >= Grid.FixedRows() && Grid.IsEntry(Row);
}

void TTableCommands::CustgridClick() {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(TCaseGrid::Cust);
    const int Row = Ctx.CurrentRow(TCaseGrid::Cust);
    if (Row < Grid.FixedRows() || Row >= Grid.RowCount()) return;

    // The dialog is where a bad cell is put right, so a cell that does not convert (typed into
    // an older version, or in a file) must not keep it shut; the build after OK reports any
    // that is left.
    try {
        Ctx.BuildModel();
    } catch (const EConvertError&) {
    }
    TClassDialogFields& F = ClassFields;
    F.InitDialog();
    // Offer only the letters no other row uses (the header text "Class" is no letter).
    for (int Other = 0; Other < Grid.RowCount(); ++Other) {
        if (Other == Row || !Grid.IsEntry(Other)) continue;
        F.ClassBox.Remove(Grid.Cell(CustCol::Letter, Other));
        F.ClassBox.SelectFirst();
    }
    if (Grid.IsEntry(Row)) {
        F.ClassBox.Select(Grid.Cell(CustCol::Letter, Row), false);
        F.ClassNameEdt = Grid.Cell(CustCol::Name, Row);
        F.DistTimeBox.Select(Grid.Cell(CustCol::ArrivalDist, Row), true);
        F.ATimeEdt = Grid.Cell(CustCol::MeanInterarrival, Row);
        // A row without a CV keeps the proposal.
        if (!Grid.Cell(CustCol::ArrivalCV, Row).empty())
            F.ACVEdt = Grid.Cell(CustCol::ArrivalCV, Row);
        F.MaxWaitEdt = Grid.Cell(CustCol::MaxWait, Row);
        F.PatienceBox.Select(Grid.Cell(CustCol::Patience, Row), true);
        F.ProfileText = Grid.Cell(CustCol::Profile, Row);
        F.JobProfitEdt = Grid.Cell(CustCol::JobProfit, Row);
        F.GiveUpCostEdt = Grid.Cell(CustCol::GiveUpCost, Row);
        F.WaitCostRateEdt = Grid.Cell(CustCol::WaitCostRate, Row);
    }
    if (!Ctx.RowDialogs().ShowClassDialog(F)) return;

    Grid.SetRow(Row, {F.ClassBox.Text, F.ClassNameEdt, F.DistTimeBox.Text, F.ATimeEdt, F.CVCell(),
                      F.MaxWaitEdt, F.JobProfitEdt, F.GiveUpCostEdt, F.WaitCostRateEdt,
                      F.PatienceCell(), F.ProfileText});
    if (Row == Grid.RowCount() - 1) AppendEmptyRow(Grid);
    Ctx.SetModified();
    Ctx.BuildModel();
}

void TTableCommands::ServergridClick() {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(TCaseGrid::Server);
    const TStringTable& Classes = Ctx.Grid(TCaseGrid::Cust);
    const int Row = Ctx.CurrentRow(TCaseGrid::Server);
    if (Row < Grid.FixedRows() || Row >= Grid.RowCount()) return;

    // No build before the dialog: a line with a bad cell must stay open to correction.
    TServerDialogFields& F = ServerFields;
    F.InitDialog(Ctx.LastServerCostRate());
    for (int ClassRow = Classes.FixedRows(); ClassRow < Classes.RowCount(); ++ClassRow)
        if (Classes.IsEntry(ClassRow))
            F.ClassBox.Items.push_back(Classes.Cell(CustCol::Letter, ClassRow));
    F.ClassBox.SelectFirst();
    if (Grid.IsEntry(Row)) {
        F.ServerNbrEdt = Grid.Cell(ServerCol::Number, Row);
        F.ServerNameEdt = Grid.Cell(ServerCol::Name, Row);
        F.ClassBox.Select(Grid.Cell(ServerCol::Letter, Row), true);
        F.PDistBox.Select(Grid.Cell(ServerCol::ProcessDist, Row), true);
        F.PTimeEdt = Grid.Cell(ServerCol::MeanProcessTime, Row);
        if (!Grid.Cell(ServerCol::ProcessCV, Row).empty())
            F.PCVEdt = Grid.Cell(ServerCol::ProcessCV, Row);
        F.CostTimeEdt = Grid.Cell(ServerCol::CostRate, Row);
        F.ProtocolRgrp = ProtocolOf(Grid.Cell(ServerCol::Protocol, Row));
    }
    // The shifts belong to the server: the dialog shows those of the line's server (for a new
    // line, of the server whose number it proposes).
    const bool WasEntry = Grid.IsEntry(Row);
    F.ShiftsText =
        ServerShiftsOf(Grid, WasEntry ? Grid.Cell(ServerCol::Number, Row) : F.ServerNbrEdt);
    const std::string OpenedShifts = F.ShiftsText;
    const std::string OpenedAgents = ServerCellOf(
        Grid, ServerCol::Agents, WasEntry ? Grid.Cell(ServerCol::Number, Row) : F.ServerNbrEdt);
    F.AgentsEdt = OpenedAgents.empty() ? "1" : OpenedAgents;
    const std::string OpenedClosing = ServerCellOf(
        Grid, ServerCol::Closing, WasEntry ? Grid.Cell(ServerCol::Number, Row) : F.ServerNbrEdt);
    F.ClosingText = OpenedClosing;
    if (!Ctx.RowDialogs().ShowServerDialog(F)) return;

    // Shifts edited in the dialog become those of the server the line has after OK. Left as
    // they were, the line joins the shifts its server has; a line that makes a server of its
    // own keeps the shifts it had (a new line has none).
    std::string Shifts = F.ShiftsText;
    if (Shifts == OpenedShifts) {
        if (HasServerLine(Grid, F.ServerNbrEdt, Row))
            Shifts = ServerShiftsOf(Grid, F.ServerNbrEdt, Row);
        else if (!WasEntry)
            Shifts.clear();
    }
    // The agents likewise.
    std::string Agents = F.AgentsCell();
    if (Agents == OpenedAgents) {
        if (HasServerLine(Grid, F.ServerNbrEdt, Row))
            Agents = ServerCellOf(Grid, ServerCol::Agents, F.ServerNbrEdt, Row);
        else if (!WasEntry)
            Agents.clear();
    }
    // And the closing.
    std::string Closing = F.ClosingText;
    if (Closing == OpenedClosing) {
        if (HasServerLine(Grid, F.ServerNbrEdt, Row))
            Closing = ServerCellOf(Grid, ServerCol::Closing, F.ServerNbrEdt, Row);
        else if (!WasEntry)
            Closing.clear();
    }
    Grid.SetRow(
        Row, {F.ServerNbrEdt, F.ServerNameEdt, F.ClassBox.Text, F.PDistBox.Text, F.PTimeEdt,
              F.CVCell(), F.CostTimeEdt, ProtocolAt(F.ProtocolRgrp).Name, Shifts, Agents, Closing});
    SetServerCell(Grid, ServerCol::Closing, F.ServerNbrEdt, Closing);
    SetServerShifts(Grid, F.ServerNbrEdt, Shifts);
    SetServerCell(Grid, ServerCol::Agents, F.ServerNbrEdt, Agents);
    // The name belongs to the server, so every line of the same number carries it.
    for (int Other = Grid.FixedRows(); Other < Grid.RowCount(); ++Other)
        if (Other != Row &&
            Grid.Cell(ServerCol::Number, Other) == Grid.Cell(ServerCol::Number, Row))
            Grid.SetCell(ServerCol::Name, Other, Grid.Cell(ServerCol::Name, Row));
    if (Row == Grid.RowCount() - 1) AppendEmptyRow(Grid);
    // Marked before the build: the row is written even when the build then fails on a cell.
    Ctx.SetModified();
    Ctx.BuildModel();
}

void TTableCommands::RowDialog(TCaseGrid Which) {
    if (Which == TCaseGrid::Cust)
        CustgridClick();
    else
        ServergridClick();
}

bool TTableCommands::KeyUp(TCaseGrid Which, int Key) {
    switch (Key) {
        case VK_RETURN:
            RowDialog(Which);
            return true;
        case VK_INSERT:
            InsertEntry(Which);
            return true;
        case VK_DELETE:
            DeleteCurrentRow(Which);
            return true;
        default:
            return false;
    }
}

void TTableCommands::InsertEntry(TCaseGrid Which) {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(Which);
    if (Grid.RowCount() <= Grid.FixedRows()) AppendEmptyRow(Grid);
    if (Grid.IsEntry(Grid.RowCount() - 1)) AppendEmptyRow(Grid);
    Ctx.SetCurrentRow(Which, Grid.RowCount() - 1);
    RowDialog(Which);
}

void TTableCommands::DeleteCurrentRow(TCaseGrid Which) {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(Which);
    const int Row = Ctx.CurrentRow(Which);
    if (Row < Grid.FixedRows() || Row >= Grid.RowCount()) return;
    for (int Below = Row; Below < Grid.RowCount() - 1; ++Below)
        Grid.SetRow(Below, Grid.Row(Below + 1));
    Grid.SetRowCount(Grid.RowCount() - 1);
    // A table is never left with its header rows alone: the slot for the next entry stays.
    if (Grid.RowCount() == Grid.FixedRows()) AppendEmptyRow(Grid);
    if (Row >= Grid.RowCount()) Ctx.SetCurrentRow(Which, Grid.RowCount() - 1);
    Ctx.SetModified();
    Ctx.BuildModel();
}

void TTableCommands::Modifyselectedentry1Click(TCaseGrid Which) {
    if (CurrentIsEntry(Which)) RowDialog(Which);
}

void TTableCommands::Insertnewentry1Click(TCaseGrid Which) {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(Which);
    if (Grid.RowCount() <= Grid.FixedRows()) return;
    const int Bottom = Grid.RowCount() - 1;
    Ctx.SetCurrentRow(Which, Bottom);
    if (!Grid.IsEntry(Bottom)) RowDialog(Which);
}

void TTableCommands::Delete1Click(TCaseGrid Which) {
    if (CurrentIsEntry(Which)) DeleteCurrentRow(Which);
}

void TTableCommands::SwapServerLine(int Direction) {
    if (Ctx.RunActive()) return;
    TStringTable& Grid = Ctx.Grid(TCaseGrid::Server);
    const int Row = Ctx.CurrentRow(TCaseGrid::Server);
    const int Other = Row + Direction;
    if (Row < Grid.FixedRows() || !Grid.IsEntry(Row)) return;
    if (Other < Grid.FixedRows() || Other >= Grid.RowCount()) return;
    if (Grid.Cell(ServerCol::Number, Other) != Grid.Cell(ServerCol::Number, Row)) return;
    auto Moved = Grid.Row(Row);
    Grid.SetRow(Row, Grid.Row(Other));
    Grid.SetRow(Other, std::move(Moved));
    // The order of a server's lines is its order of preference, so this is a change to save.
    Ctx.SetModified();
}
