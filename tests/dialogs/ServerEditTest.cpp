// The server line command: proposals carried between uses, the name kept per server, and OK
// counting as a change even when the rebuild after it fails.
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
