// The commands that change the two case tables: the row dialogs (double click, Enter, the popup
// item Modify), adding an entry (Ins, New), deleting a row (Del, Delete) and moving a server
// line among the lines of its server. Toolkit-free: the main window hands in its tables and
// services through ICaseEditContext and forwards its event handlers here.
//
// Failures are raised, not returned: a cell that does not convert makes BuildModel raise
// EConvertError, which passes through these commands to the window's error display. Each command
// has already done, at that point, exactly the steps before the failing build.
#pragma once

#include <optional>

#include "case/RowDialogs.h"
#include "platform/StringTable.h"

enum class TCaseGrid { Cust, Server };

// Virtual key codes the key-up handlers look at.
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;

// What the commands need from the main window.
class ICaseEditContext {
public:
    virtual ~ICaseEditContext() = default;
    virtual TStringTable& Grid(TCaseGrid Which) = 0;
    // The row the user last selected (always below the header rows).
    virtual int CurrentRow(TCaseGrid Which) const = 0;
    virtual void SetCurrentRow(TCaseGrid Which, int Row) = 0;
    // Rebuilds the engine's model from the tables; raises EConvertError on a bad cell.
    virtual void BuildModel() = 0;
    // The cost rate of the last server of the model last built; none when it has no server.
    virtual std::optional<double> LastServerCostRate() const = 0;
    virtual void SetModified() = 0;
    // While a run is active nothing may rebuild the model, so every command is ignored then.
    virtual bool RunActive() const = 0;
    virtual IRowDialogs& RowDialogs() = 0;
};

class TTableCommands {
public:
    explicit TTableCommands(ICaseEditContext& Context) : Ctx(Context) {}

    // The row dialogs on the current row (double click anywhere on the table, Enter).
    void CustgridClick();
    void ServergridClick();

    // Key-up on a table: Enter opens the row dialog, Ins adds an entry at the bottom, Del deletes
    // the current row. False for every other key, which the table handles itself.
    bool CustgridKeyUp(int Key) { return KeyUp(TCaseGrid::Cust, Key); }
    bool ServergridKeyUp(int Key) { return KeyUp(TCaseGrid::Server, Key); }

    // The popup menu's items, on the table the menu was opened on.
    void Modifyselectedentry1Click(TCaseGrid Which);  // only on an entry
    void Insertnewentry1Click(TCaseGrid Which);       // only when the bottom row is empty
    void Delete1Click(TCaseGrid Which);               // only on an entry

    // Move the current server line past its neighbour when both belong to one server.
    void ServerUpBtnClick() { SwapServerLine(-1); }
    void ServerDownBtnClick() { SwapServerLine(+1); }

    // Adds one row at the bottom with every cell empty.
    static void AppendEmptyRow(TStringTable& Grid);

    // The dialogs' fields, kept between uses.
    TClassDialogFields ClassFields;
    TServerDialogFields ServerFields;

private:
    bool KeyUp(TCaseGrid Which, int Key);
    void RowDialog(TCaseGrid Which);
    void InsertEntry(TCaseGrid Which);
    void DeleteCurrentRow(TCaseGrid Which);
    void SwapServerLine(int Direction);
    bool CurrentIsEntry(TCaseGrid Which);

    ICaseEditContext& Ctx;
};
