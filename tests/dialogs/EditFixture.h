// A main window without a window: the two case tables, current rows, a scripted pair of row
// dialogs and a counter of model builds, for driving the table commands directly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/TableCommands.h"
#include "engine/SimUnit.h"

// Answers the dialogs from a script: each answer may change the fields first, as a user would.
class TScriptedDialogs final : public IRowDialogs {
public:
    std::function<bool(TClassDialogFields&)> OnClass = [](TClassDialogFields&) { return false; };
    std::function<bool(TServerDialogFields&)> OnServer = [](TServerDialogFields&) { return false; };
    int ClassShown = 0;
    int ServerShown = 0;
    TClassDialogFields ClassSeen;    // the fields as the dialog opened
    TServerDialogFields ServerSeen;  // likewise

    bool ShowClassDialog(TClassDialogFields& Fields) override {
        ++ClassShown;
        ClassSeen = Fields;
        return OnClass(Fields);
    }
    bool ShowServerDialog(TServerDialogFields& Fields) override {
        ++ServerShown;
        ServerSeen = Fields;
        return OnServer(Fields);
    }
};

class TEditContext final : public ICaseEditContext {
public:
    TStringTable Cust = NewCustTable();
    TStringTable Server = NewServerTable();
    int CustRow = CaseHeaderRows;
    int ServerRow = CaseHeaderRows;
    TSim Sim;
    int Builds = 0;
    bool Modified = false;
    bool Running = false;
    TScriptedDialogs Dialogs;

    TStringTable& Grid(TCaseGrid Which) override {
        return Which == TCaseGrid::Cust ? Cust : Server;
    }
    int CurrentRow(TCaseGrid Which) const override {
        return Which == TCaseGrid::Cust ? CustRow : ServerRow;
    }
    void SetCurrentRow(TCaseGrid Which, int Row) override {
        (Which == TCaseGrid::Cust ? CustRow : ServerRow) = Row;
    }
    // The real build, so that a bad cell fails exactly as in the program.
    void BuildModel() override {
        ++Builds;
        ::BuildModel(Sim, Cust, Server, DefaultUnitsIndex);
    }
    std::optional<double> LastServerCostRate() const override {
        if (Sim.Servers.empty()) return std::nullopt;
        return Sim.Servers.back()->CostRate;
    }
    void SetModified() override { Modified = true; }
    bool RunActive() const override { return Running; }
    IRowDialogs& RowDialogs() override { return Dialogs; }
};

using TRow = std::vector<std::string>;

// Writes data rows from the first row below the headers; the table keeps at least its rows.
inline void PutRows(TStringTable& Table, const std::vector<TRow>& Rows, int EmptyBelow = 1) {
    Table.SetRowCount(CaseHeaderRows + static_cast<int>(Rows.size()) + EmptyBelow);
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Table.SetRow(CaseHeaderRows + static_cast<int>(I), Rows[I]);
}

inline TRow ClassRow(const std::string& Letter, const std::string& Name = "") {
    TRow Row = {Letter, Name, "Exponential", "2", "", "9999", "0", "0", "0"};
    Row.resize(CustColCount);  // the columns after the described ones empty
    return Row;
}

inline TRow ServerRow(const std::string& Nbr, const std::string& Name, const std::string& Letter,
                      const std::string& Cost = "0", const std::string& Protocol = "Time first") {
    TRow Row = {Nbr, Name, Letter, "Exponential", "1", "", Cost, Protocol, ""};
    Row.resize(ServerColCount);  // the columns after the described ones empty
    return Row;
}

// Data rows of a table as rows of cells, header rows left out.
inline std::vector<TRow> DataRows(const TStringTable& Table) {
    std::vector<TRow> Rows;
    for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
    return Rows;
}

class TableCommandsTest : public ::testing::Test {
protected:
    TEditContext Ctx;
    TTableCommands Commands{Ctx};
};
