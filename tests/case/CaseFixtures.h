// Small helpers for tests that fill the case tables the way the dialogs do.
#pragma once

#include <string>
#include <vector>

#include "case/CaseTables.h"
#include "platform/FormatSettings.h"

struct TCaseTables {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();

    // Writes the row into the first empty data row, appending one when there is none.
    static void Put(TStringTable& Table, std::vector<std::string> Cells) {
        for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row)
            if (!Table.IsEntry(Row)) {
                Table.SetRow(Row, std::move(Cells));
                return;
            }
        Table.InsertRow(Table.RowCount());
        Table.SetRow(Table.RowCount() - 1, std::move(Cells));
    }
    TCaseTables& Class(std::vector<std::string> Cells) {
        Put(Custgrid, std::move(Cells));
        return *this;
    }
    TCaseTables& Line(std::vector<std::string> Cells) {
        Put(Servergrid, std::move(Cells));
        return *this;
    }
};

// One class and one server line as the dialogs propose them.
inline TCaseTables ProposedCase() {
    TCaseTables Tables;
    Tables.Class({"A", "Enter Class name here", "Exponential", "2", "", "9999", "0", "0", "0"});
    Tables.Line({"1", "Enter server name", "A", "Exponential", "1", "", "0", "Time first"});
    return Tables;
}

// The message of the EConvertError that F raises; empty when it raises none.
template <class F>
std::string ConvertMessageOf(F&& Action) {
    try {
        Action();
    } catch (const EConvertError& Error) {
        return Error.what();
    }
    return {};
}
