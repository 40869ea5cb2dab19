// The server line command: proposals carried between uses, the name kept per server, and OK
// counting as a change even when the rebuild after it fails.
#include "case/CaseFile.h"
#include "tests/dialogs/EditFixture.h"

namespace {

bool Ok(TServerDialogFields&) { return true; }

TEST_F(TableCommandsTest, FirstServerLineProposals) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Commands.ServergridClick();

    const auto& F = Ctx.Dialogs.ServerSeen;
    ASSERT_EQ(Ctx.Dialogs.ServerShown, 1);
    EXPECT_EQ(Ctx.Builds, 0);  // a line with a bad cell must still open
    EXPECT_EQ((TRow{F.ServerNbrEdt, F.ServerNameEdt, F.ClassBox.Text, F.PDistBox.Text, F.PTimeEdt,
                    F.CostTimeEdt}),
              (TRow{"1", "Enter server name", "A", "Exponential", "1", "0"}));
    EXPECT_EQ(F.ProtocolRgrp, 1);  // "Wait time, then job class"
}

TEST_F(TableCommandsTest, SecondLineKeepsTheNumberAndProposesTheLastCost) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    Ctx.ServerRow = 2;
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ServerNameEdt = "Teller";
        F.CostTimeEdt = "5";
        F.ProtocolRgrp = 0;
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(DataRows(Ctx.Server)[0], ServerRow("1", "Teller", "A", "5", "Class first"));

    Ctx.ServerRow = 3;
    Ctx.Dialogs.OnServer = Ok;
    Commands.ServergridClick();
    const auto& F = Ctx.Dialogs.ServerSeen;
    EXPECT_EQ(F.ServerNbrEdt, "1");
    EXPECT_EQ(F.ServerNameEdt, "Teller");
    EXPECT_EQ(F.CostTimeEdt, "5");
    EXPECT_EQ(F.ProtocolRgrp, 0);  // the item chosen last time
    EXPECT_EQ(F.ClassBox.Items, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TableCommandsTest, OkWritesTheLineAndAppendsBelowTheBottomRow) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Ctx.ServerRow = 3;  // the bottom row of a fresh table
    Ctx.Dialogs.OnServer = Ok;
    Commands.ServergridClick();
    EXPECT_EQ(DataRows(Ctx.Server),
              (std::vector<TRow>{TRow(ServerColCount),
                                 ServerRow("1", "Enter server name", "A", "0", "Time first"),
                                 TRow(ServerColCount)}));
    EXPECT_TRUE(Ctx.Modified);
    EXPECT_EQ(Ctx.Builds, 1);
    ASSERT_EQ(Ctx.Sim.Servers.size(), 1u);
}

TEST_F(TableCommandsTest, TheNameIsKeptOnAllLinesOfTheServer) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    PutRows(Ctx.Server,
            {ServerRow("1", "One", "A", "3"), ServerRow("2", "Two", "A", "4"),
             ServerRow("2", "Two", "B", "5", "Class first"), ServerRow("12", "Twelve", "B")});
    Ctx.ServerRow = 3;  // 2/A
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ServerNameEdt = "Desk";
        F.ProtocolRgrp = 0;
        F.CostTimeEdt = "9";
        return true;
    };
    Commands.ServergridClick();
    // Name to every line of server 2; cost and protocol only on the edited line.
    EXPECT_EQ(DataRows(Ctx.Server),
              (std::vector<TRow>{ServerRow("1", "One", "A", "3"),
                                 ServerRow("2", "Desk", "A", "9", "Class first"),
                                 ServerRow("2", "Desk", "B", "5", "Class first"),
                                 ServerRow("12", "Twelve", "B"), TRow(ServerColCount)}));
}

TEST_F(TableCommandsTest, ANewNumberMakesTheLineNameItsNewServer) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    PutRows(Ctx.Server, {ServerRow("1", "One", "A"), ServerRow("2", "Two", "A")});
    Ctx.ServerRow = 2;
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ServerNbrEdt = "2";
        F.ServerNameEdt = "Merged";
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Name, 2), "Merged");
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Name, 3), "Merged");
}

TEST_F(TableCommandsTest, ARowOpensWithItsOwnValues) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    PutRows(Ctx.Server, {{"3", "Nurse", "b", "uniform", "2.5", "", "7", "Class first"}});
    Commands.ServergridClick();
    const auto& F = Ctx.Dialogs.ServerSeen;
    EXPECT_EQ((TRow{F.ServerNbrEdt, F.ServerNameEdt, F.ClassBox.Text, F.PDistBox.Text, F.PTimeEdt,
                    F.CostTimeEdt}),
              (TRow{"3", "Nurse", "B", "Uniform", "2.5", "7"}));
    EXPECT_EQ(F.ProtocolRgrp, 0);
}

TEST_F(TableCommandsTest, AClassNoLongerDefinedOpensWithTheFirstClass) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B"), ClassRow("B")});
    PutRows(Ctx.Server, {ServerRow("1", "One", "Z")});
    Ctx.Dialogs.OnServer = Ok;
    Commands.ServergridClick();
    // The list repeats a letter that stands in two class rows.
    EXPECT_EQ(Ctx.Dialogs.ServerSeen.ClassBox.Items, (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Letter, 2), "A");
}

TEST_F(TableCommandsTest, ServerCancelLeavesEveryRow) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    PutRows(Ctx.Server, {ServerRow("1", "One", "A"), ServerRow("1", "One", "A")});
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ServerNameEdt = "Changed";
        return false;
    };
    const auto Before = DataRows(Ctx.Server);
    Commands.ServergridClick();
    EXPECT_EQ(DataRows(Ctx.Server), Before);
    EXPECT_FALSE(Ctx.Modified);
    EXPECT_EQ(Ctx.Builds, 0);
}

TEST_F(TableCommandsTest, OkSetsModifiedEvenWhenTheBuildAfterItFails) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ServerNbrEdt = "1.5";  // the key filter lets it through; it is no whole number
        return true;
    };
    EXPECT_THROW(Commands.ServergridClick(), EConvertError);
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Number, 2), "1.5");
    EXPECT_TRUE(Ctx.Modified);
}

TEST_F(TableCommandsTest, NoClassesLeavesTheClassFieldEmpty) {
    Ctx.Dialogs.OnServer = Ok;
    Commands.ServergridClick();
    EXPECT_TRUE(Ctx.Dialogs.ServerSeen.ClassBox.Items.empty());
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Letter, 2), "");
    EXPECT_EQ(Ctx.Server.Cell(ServerCol::Number, 2),
              "1");  // still an entry; the Run check names it
}

}  // namespace

namespace {

// Two lines of server 1 (on shifts) and one of server 2 (on duty all day).
void PutShiftedServers(TEditContext& Ctx) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    TRow First = ServerRow("1", "One", "A"), Second = ServerRow("1", "One", "B");
    First[ServerCol::Shifts] = Second[ServerCol::Shifts] = "8-12;13-17";
    PutRows(Ctx.Server, {First, Second, ServerRow("2", "Two", "A")});
}

std::vector<std::string> ShiftsColumn(const TStringTable& Table) {
    std::vector<std::string> Cells;
    for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row)
        Cells.push_back(Table.Cell(ServerCol::Shifts, Row));
    return Cells;
}

}  // namespace

// Shifts are the server's: the dialog opened from any of its lines shows them, and what OK
// brings back goes to every line of the server and into the model.
TEST_F(TableCommandsTest, ShiftsEditedFromAnyLineAreTheServers) {
    PutShiftedServers(Ctx);
    Ctx.ServerRow = CaseHeaderRows + 1;  // the second line of server 1
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ShiftsText = "6-14";
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(Ctx.Dialogs.ServerSeen.ShiftsText, "8-12;13-17");
    EXPECT_EQ(ShiftsColumn(Ctx.Server), (std::vector<std::string>{"6-14", "6-14", "", ""}));
    ASSERT_EQ(Ctx.Sim.Servers.size(), 2u);
    ASSERT_TRUE(Ctx.Sim.Servers[0]->Shifts);
    EXPECT_EQ(Ctx.Sim.Servers[0]->ShiftsText, "6-14");
    EXPECT_FALSE(Ctx.Sim.Servers[1]->Shifts);

    // Emptied in the dialog: no shifts any more, on any line.
    Ctx.ServerRow = CaseHeaderRows;
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ShiftsText.clear();
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(ShiftsColumn(Ctx.Server), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_FALSE(Ctx.Sim.Servers[0]->Shifts);
}

TEST_F(TableCommandsTest, ShiftsChangedAndThenCancelledLeaveEveryRow) {
    PutShiftedServers(Ctx);
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.ShiftsText = "0-24";
        return false;
    };
    const auto Before = DataRows(Ctx.Server);
    Commands.ServergridClick();
    EXPECT_EQ(DataRows(Ctx.Server), Before);
    EXPECT_FALSE(Ctx.Modified);
}

// A line whose shifts were not touched in the dialog keeps to its server's: editing a line
// leaves them, a new line of the server joins them, a line moved to another server takes
// that server's, and a new server of its own has none.
TEST_F(TableCommandsTest, UntouchedShiftsFollowTheLinesServer) {
    struct TCase {
        const char* What;
        int Row;             // data row edited (3: the empty one below)
        const char* Number;  // typed in the dialog
        std::vector<std::string> Shifts;
    };
    const std::string S = "8-12;13-17";
    const TCase Cases[] = {
        {"edit a line", 0, "1", {S, S, "", ""}},
        {"new line of server 1", 3, "1", {S, S, "", S, ""}},
        {"new line of server 2", 3, "2", {S, S, "", "", ""}},
        {"new line of a new server", 3, "3", {S, S, "", "", ""}},
        {"line moved to server 2", 1, "2", {S, "", "", ""}},
        {"line of server 2 moved to server 1", 2, "1", {S, S, S, ""}},
        {"line of server 1 makes server 5", 1, "5", {S, S, "", ""}},
    };
    for (const TCase& C : Cases) {
        TEditContext Fresh;
        TTableCommands Edit{Fresh};
        PutShiftedServers(Fresh);
        Fresh.ServerRow = CaseHeaderRows + C.Row;
        // The dialog keeps its number between uses; a new line opens with it.
        Edit.ServerFields.ServerNbrEdt = C.Number;
        Fresh.Dialogs.OnServer = [&](TServerDialogFields& F) {
            F.ServerNbrEdt = C.Number;
            F.ClassBox.Text = "A";
            F.PTimeEdt = "1";
            return true;
        };
        Edit.ServergridClick();
        EXPECT_EQ(ShiftsColumn(Fresh.Server), C.Shifts) << C.What;
    }
}

// A case file with shifts, opened, its server edited without touching the shifts, and saved,
// is the file it was, byte for byte; so is a file from before shifts existed.
TEST_F(TableCommandsTest, EditingAServerKeepsTheFileByteForByte) {
    const std::string WithShifts =
        "[Class A]\r\nClass=A\r\nClassname=\r\nQDist=Exponential\r\nMeanInterArrivalTime=2\r\n"
        "GiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\nMaxWait=10\r\n"
        "[Class B]\r\nClass=B\r\nClassname=\r\nQDist=Exponential\r\nMeanInterArrivalTime=2\r\n"
        "GiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\nMaxWait=10\r\n"
        "[Server  1A]\r\nServerNbr=1\r\nServerName=S\r\nClass=A\r\nSelectionProtocol=1\r\n"
        "ProcessDist=Exponential\r\nMeanProcessTime=1\r\nCostRate=0\r\nShifts=8-12;13-17\r\n"
        "[Server  1B]\r\nServerNbr=1\r\nServerName=S\r\nClass=B\r\nSelectionProtocol=1\r\n"
        "ProcessDist=Exponential\r\nMeanProcessTime=1\r\nCostRate=0\r\n"
        "[General]\r\nDescription=d\r\nRunTime=1440\r\nTimeunits=2\r\n";
    std::string Old = WithShifts;
    Old.erase(Old.find("Shifts="), std::string("Shifts=8-12;13-17\r\n").size());
    for (const std::string& File : {WithShifts, Old}) {
        for (const int Row : {0, 1}) {
            TEditContext Fresh;
            TTableCommands Edit{Fresh};
            const TCaseDocumentData Data = ReadCaseText(File, Fresh.Cust, Fresh.Server);
            Fresh.ServerRow = CaseHeaderRows + Row;
            Fresh.Dialogs.OnServer = Ok;
            Edit.ServergridClick();
            ASSERT_TRUE(Fresh.Modified);
            EXPECT_EQ(CaseFileText(Fresh.Sim, Data), File) << "line " << Row + 1;
        }
    }
}

TEST(ShiftsDialogRows, RowsAndTextBothWays) {
    struct TCase {
        const char* Text;
        std::vector<TShiftRow> Rows;
    };
    const TCase Cases[] = {
        {"", {}},
        {"8-12;13-17", {{"8", "12"}, {"13", "17"}}},
        {"8-12;12-17", {{"8", "12"}, {"12", "17"}}},  // periods that meet stay two rows
        {"0-6;22-24", {{"0", "6"}, {"22", "24"}}},    // over midnight: up to 24 and from 0
        {"7.5-16.25", {{"7.5", "16.25"}}},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(ShiftRowsOf(C.Text), C.Rows) << C.Text;
        EXPECT_EQ(ShiftsTextOf(C.Rows), C.Text) << C.Text;
        EXPECT_FALSE(ShiftsDialogRefusal(C.Rows)) << C.Text;
    }
    // Blank rows are left out; the numbers take the case file's form.
    EXPECT_EQ(ShiftsTextOf({{"08", "12.0"}, {"", ""}, {"13", "17"}}), "8-12;13-17");
    // A text that is no shifts still gives its parts, and comes back as typed.
    EXPECT_EQ(ShiftRowsOf("8-x;13"), (std::vector<TShiftRow>{{"8", "x"}, {"13", ""}}));
    EXPECT_EQ(ShiftsTextOf({{"8", "x"}}), "8-x");
}

TEST(ShiftsDialogRows, TheRefusalNamesTheRowAtFault) {
    struct TCase {
        std::vector<TShiftRow> Rows;
        const char* Message;
    };
    const TCase Cases[] = {
        {{{"22", "2"}}, "The shift in row 1 does not end after it starts."},
        {{{"8", "12"}, {"", ""}, {"11", "14"}},
         "The shift in row 3 does not start after the one before it ends."},
        {{{"8", "25"}}, "The shift in row 1 lies outside the day (hours from 0 to 24)."},
        {{{"8", "12"}, {"13", ""}},
         "The shift in row 2, \"13-\", is not a start and an end hour such as 8-12."},
    };
    for (const TCase& C : Cases) EXPECT_EQ(ShiftsDialogRefusal(C.Rows), C.Message);
}

namespace {

std::vector<std::string> ColumnOf(const TStringTable& Table, int Col) {
    std::vector<std::string> Cells;
    for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row)
        Cells.push_back(Table.Cell(Col, Row));
    return Cells;
}

// The agents and the closing are the server's, like its shifts: shown from any line, set on
// every line of it; one agent is an empty cell.
TEST_F(TableCommandsTest, AgentsAndClosingEditedFromAnyLineAreTheServers) {
    PutShiftedServers(Ctx);
    Ctx.ServerRow = CaseHeaderRows + 1;  // the second line of server 1
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.AgentsEdt = "4";
        F.ClosingText = "Serve";
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(Ctx.Dialogs.ServerSeen.AgentsEdt, "1");
    EXPECT_EQ(Ctx.Dialogs.ServerSeen.ClosingText, "");
    using TCells = std::vector<std::string>;
    EXPECT_EQ(ColumnOf(Ctx.Server, ServerCol::Agents), (TCells{"4", "4", "", ""}));
    EXPECT_EQ(ColumnOf(Ctx.Server, ServerCol::Closing), (TCells{"Serve", "Serve", "", ""}));
    ASSERT_EQ(Ctx.Sim.Servers.size(), 5u);  // four agents of server 1, then server 2
    EXPECT_EQ(Ctx.Sim.Servers[3]->Closing, TClosing::Serve);

    Ctx.ServerRow = CaseHeaderRows;
    Ctx.Dialogs.OnServer = [](TServerDialogFields& F) {
        F.AgentsEdt = "1";
        return true;
    };
    Commands.ServergridClick();
    EXPECT_EQ(Ctx.Dialogs.ServerSeen.AgentsEdt, "4");
    EXPECT_EQ(ColumnOf(Ctx.Server, ServerCol::Agents), (TCells{"", "", "", ""}));
    EXPECT_EQ(Ctx.Sim.Servers.size(), 2u);
}

}  // namespace
