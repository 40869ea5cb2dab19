// Keys, popup items and the arrow buttons on the case tables.
#include "tests/dialogs/EditFixture.h"

namespace {

// Stands for a user pressing OK with the proposed values unchanged; returning false would stand
// for Cancel.
bool ClassOk(TClassDialogFields&) { return true; }

TEST_F(TableCommandsTest, EnterOpensTheRowDialogOtherKeysAreLeftToTheTable) {
    EXPECT_TRUE(Commands.CustgridKeyUp(VK_RETURN));
    EXPECT_TRUE(Commands.ServergridKeyUp(VK_RETURN));
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
    EXPECT_EQ(Ctx.Dialogs.ServerShown, 1);
    // A false result means the command did not take the key. The dialog count is checked again
    // afterwards, so a key that opened the dialog and still returned false would also be caught.
    for (int Key : {0, 9, 27, 32, 38, 40, 65}) EXPECT_FALSE(Commands.CustgridKeyUp(Key)) << Key;
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
}

TEST_F(TableCommandsTest, DelOnTheEmptyBottomRowThenInsAppendsAndOpens) {
    PutRows(Ctx.Cust, {ClassRow("A")});  // rows 2 (A) and 3 (empty)
    Ctx.CustRow = 3;
    Commands.CustgridKeyUp(VK_DELETE);
    EXPECT_EQ(DataRows(Ctx.Cust), (std::vector<TRow>{ClassRow("A")}));
    EXPECT_EQ(Ctx.CustRow, 2);  // the selection stays inside the table
    EXPECT_TRUE(Ctx.Modified);
    EXPECT_EQ(Ctx.Builds, 1);

    Ctx.Dialogs.OnClass = ClassOk;
    // Ins adds row 3 and selects it, then the accepted dialog fills it and adds a new empty row
    // below. The data rows go from one to three: A, the proposed B, and the empty one.
    Commands.CustgridKeyUp(VK_INSERT);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
    EXPECT_EQ(Ctx.CustRow, 3);
    EXPECT_EQ(DataRows(Ctx.Cust),
              (std::vector<TRow>{ClassRow("A"), ClassRow("B", "Enter Class name here"),
                                 TRow(CustColCount)}));
}

// The table starts as A, empty, C, empty in rows 2 to 5. Removing row 3 moves C up into it and
// leaves the bottom row empty.
TEST_F(TableCommandsTest, DelRemovesAnEmptyRowInTheMiddleWithoutAQuestion) {
    PutRows(Ctx.Cust, {ClassRow("A"), TRow(CustColCount), ClassRow("C")});
    Ctx.CustRow = 3;
    Commands.CustgridKeyUp(VK_DELETE);
    EXPECT_EQ(DataRows(Ctx.Cust),
              (std::vector<TRow>{ClassRow("A"), ClassRow("C"), TRow(CustColCount)}));
    EXPECT_EQ(Ctx.CustRow, 3);  // now on the row that moved up
    EXPECT_TRUE(Ctx.Modified);
}

TEST_F(TableCommandsTest, PopupDeleteActsOnEntriesOnly) {
    PutRows(Ctx.Server, {ServerRow("1", "One", "A"), TRow(ServerColCount)});
    Ctx.ServerRow = 3;
    // The popup command passes over an empty row: two header rows, the entry and two empty rows
    // still make 5, and the document stays unmodified.
    Commands.Delete1Click(TCaseGrid::Server);
    EXPECT_EQ(Ctx.Server.RowCount(), 5);
    EXPECT_FALSE(Ctx.Modified);

    Commands.ServergridKeyUp(VK_DELETE);  // the key deletes the same empty row
    EXPECT_EQ(Ctx.Server.RowCount(), 4);
    EXPECT_TRUE(Ctx.Modified);

    Ctx.ServerRow = 2;
    Commands.Delete1Click(TCaseGrid::Server);
    EXPECT_EQ(DataRows(Ctx.Server), (std::vector<TRow>{TRow(ServerColCount)}));
}

TEST_F(TableCommandsTest, DeletingTheOnlyRowLeavesAnEmptySlot) {
    PutRows(Ctx.Cust, {ClassRow("A")}, 0);
    // The selection is still on the first data row, 2. Deleting there must leave one blank data
    // row, so that the selection has a row to stand on.
    Commands.CustgridKeyUp(VK_DELETE);
    EXPECT_EQ(DataRows(Ctx.Cust), (std::vector<TRow>{TRow(CustColCount)}));
    EXPECT_EQ(Ctx.CustRow, 2);
    EXPECT_TRUE(Ctx.Sim.Classes.empty());
}

TEST_F(TableCommandsTest, DeletingAClassLeavesItsServerLines) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    PutRows(Ctx.Server, {ServerRow("1", "One", "A")});
    // Server lines refer to a class only by its letter, so the delete does not cascade: the line
    // keeps its A although no class row defines it now.
    Commands.CustgridKeyUp(VK_DELETE);
    EXPECT_EQ(DataRows(Ctx.Server)[0], ServerRow("1", "One", "A"));
}

TEST_F(TableCommandsTest, PopupNewOnAnEntryAtTheBottomOnlySelectsIt) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")}, 0);
    // The popup command goes to the bottom row and opens the dialog only if that row is empty.
    // Here it holds B, so nothing is added.
    Commands.Insertnewentry1Click(TCaseGrid::Cust);
    EXPECT_EQ(Ctx.CustRow, 3);
    EXPECT_EQ(Ctx.Cust.RowCount(), 4);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 0);

    Commands.CustgridKeyUp(VK_INSERT);  // Ins in the same state appends and opens
    EXPECT_EQ(Ctx.Cust.RowCount(), 5);
    EXPECT_EQ(Ctx.CustRow, 4);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
}

TEST_F(TableCommandsTest, PopupNewOnAnEmptyBottomRowOpensTheDialogThere) {
    PutRows(Ctx.Server, {ServerRow("1", "One", "A")}, 2);
    // Rows 3 and 4 are both empty; the command takes the bottom one, not the first free one.
    Commands.Insertnewentry1Click(TCaseGrid::Server);
    EXPECT_EQ(Ctx.ServerRow, 4);
    EXPECT_EQ(Ctx.Dialogs.ServerShown, 1);
}

TEST_F(TableCommandsTest, PopupModifyActsOnEntriesOnly) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    // Row 3 is the empty row below A. The popup command ignores it, while Enter opens the dialog
    // on an empty row too.
    Ctx.CustRow = 3;
    Commands.Modifyselectedentry1Click(TCaseGrid::Cust);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 0);
    Ctx.CustRow = 2;
    Commands.Modifyselectedentry1Click(TCaseGrid::Cust);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
}

// Row counts from the top of the table, headers included, so 2 is the first data row. Before comes
// last and has a default, so that most cases can leave it out.
struct TMoveCase {
    const char* Name;
    bool Up;
    int Row;
    std::vector<TRow> After;
    bool Moved;
    std::vector<TRow> Before = {};  // none: the lines 1/A, 1/B, 2/A and one empty row
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TMoveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TMoveCase& C, std::ostream* Out) { *Out << C.Name; }

class ServerLineMoveTest : public TableCommandsTest,
                           public ::testing::WithParamInterface<TMoveCase> {};

const TRow L1A = ServerRow("1", "One", "A");
const TRow L1B = ServerRow("1", "One", "B");
const TRow L2A = ServerRow("2", "Two", "A");
const TRow Empty(ServerColCount);

TEST_P(ServerLineMoveTest, MovesOnlyAmongTheLinesOfOneServer) {
    const TMoveCase& C = GetParam();
    // The default table gets its one empty row from PutRows. A table given by the case spells out
    // its own empty rows, so the 0 keeps any more from being added.
    if (C.Before.empty())
        PutRows(Ctx.Server, {L1A, L1B, L2A});
    else
        PutRows(Ctx.Server, C.Before, 0);
    Ctx.ServerRow = C.Row;
    if (C.Up)
        Commands.ServerUpBtnClick();
    else
        Commands.ServerDownBtnClick();
    EXPECT_EQ(DataRows(Ctx.Server), C.After);
    EXPECT_EQ(Ctx.ServerRow, C.Row);  // the selection stays at its position
    // A refused move must not mark the document as changed.
    EXPECT_EQ(Ctx.Modified, C.Moved);
    EXPECT_EQ(Ctx.Builds, 0);  // the new order reaches the model at the next build
}

// A line trades places only with the row directly next to it, and only if both belong to the same
// server: 1/B in row 3 goes up past 1/A, but not down past 2/A. The case names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerLineMoveTest,
    ::testing::Values(
        TMoveCase{"UpOn1B", true, 3, {L1B, L1A, L2A, Empty}, true},
        TMoveCase{"UpOn2A", true, 4, {L1A, L1B, L2A, Empty}, false},
        TMoveCase{"UpOnTheTopLine", true, 2, {L1A, L1B, L2A, Empty}, false},
        TMoveCase{"DownOn1A", false, 2, {L1B, L1A, L2A, Empty}, true},
        TMoveCase{"DownOn1B", false, 3, {L1A, L1B, L2A, Empty}, false},
        TMoveCase{"DownOnTheEmptyBottom", false, 5, {L1A, L1B, L2A, Empty}, false},
        // Empty rows are no server's lines, and the header rows never move.
        TMoveCase{"UpOnAnEmptyTopRow", true, 2, {Empty, L1A}, false, {Empty, L1A}},
        TMoveCase{"UpBetweenEmptyRows", true, 4, {L1A, Empty, Empty}, false, {L1A, Empty, Empty}},
        TMoveCase{"UpAcrossAGap", true, 4, {L1A, Empty, L1B}, false, {L1A, Empty, L1B}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TableCommandsTest, NothingChangesTheTablesDuringARun) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    PutRows(Ctx.Server, {L1A, L1B});
    // Both dialogs would answer OK, so one that opened during the run would also write to its
    // table and show up in the comparisons below.
    Ctx.Dialogs.OnClass = ClassOk;
    Ctx.Dialogs.OnServer = [](TServerDialogFields&) { return true; };
    const auto Cust = DataRows(Ctx.Cust);
    const auto Server = DataRows(Ctx.Server);
    Ctx.Running = true;
    // On 1/B, with 1/A above it, the up button would swap the two lines if no run were on.
    Ctx.ServerRow = 3;
    for (TCaseGrid Which : {TCaseGrid::Cust, TCaseGrid::Server}) {
        Commands.Modifyselectedentry1Click(Which);
        Commands.Insertnewentry1Click(Which);
        Commands.Delete1Click(Which);
    }
    for (int Key : {VK_RETURN, VK_INSERT, VK_DELETE}) {
        Commands.CustgridKeyUp(Key);
        Commands.ServergridKeyUp(Key);
    }
    Commands.CustgridClick();
    Commands.ServergridClick();
    Commands.ServerUpBtnClick();
    Commands.ServerDownBtnClick();
    EXPECT_EQ(DataRows(Ctx.Cust), Cust);
    EXPECT_EQ(DataRows(Ctx.Server), Server);
    EXPECT_EQ(Ctx.Builds, 0);
    EXPECT_EQ(Ctx.Dialogs.ClassShown + Ctx.Dialogs.ServerShown, 0);
    EXPECT_FALSE(Ctx.Modified);
}

}  // namespace
