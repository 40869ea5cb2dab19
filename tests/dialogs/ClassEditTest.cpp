// The class row command: what the dialog offers, what OK writes, what Cancel leaves.
#include "tests/dialogs/EditFixture.h"

namespace {

std::vector<std::string> LettersExcept(const std::string& Used) {
    std::vector<std::string> Letters;
    for (char C = 'A'; C <= 'Z'; ++C)
        if (Used.find(C) == std::string::npos) Letters.emplace_back(1, C);
    return Letters;
}

TEST_F(TableCommandsTest, EmptyBottomRowOffersFreeLettersAndProposedValues) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("C")});
    // The last row is the empty one below class C, where a new class is entered.
    Ctx.CustRow = Ctx.Cust.RowCount() - 1;
    Commands.CustgridClick();

    const auto& F = Ctx.Dialogs.ClassSeen;
    ASSERT_EQ(Ctx.Dialogs.ClassShown, 1);
    EXPECT_EQ(Ctx.Builds, 1);  // built before the dialog opens
    // A and C are taken, so the box offers B and then D to Z, and the first free letter, B, is
    // selected.
    EXPECT_EQ(F.ClassBox.Items, LettersExcept("AC"));
    EXPECT_EQ(F.ClassBox.Text, "B");
    EXPECT_EQ(F.ClassNameEdt, "Enter Class name here");
    EXPECT_EQ(F.DistTimeBox.Items,
              (std::vector<std::string>{"Exponential", "Uniform", "Constant", "Gamma", "Lognormal",
                                        "Hyperexponential"}));
    EXPECT_EQ(F.DistTimeBox.Text, "Exponential");
    EXPECT_EQ((TRow{F.ATimeEdt, F.MaxWaitEdt, F.JobProfitEdt, F.GiveUpCostEdt, F.WaitCostRateEdt}),
              (TRow{"2", "9999", "0", "0", "0"}));
    EXPECT_EQ(F.ACVEdt, "1");  // proposed, and written only for a kind that takes a CV
}

TEST_F(TableCommandsTest, OkOnBottomRowWritesTheRowAndAppendsAnEmptyOne) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    // Class A stands in row 2, so row 3 is the empty bottom row.
    Ctx.CustRow = 3;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.ClassNameEdt = "Walk-in";
        F.DistTimeBox.Text = "Uniform";
        F.ATimeEdt = "1.5";
        F.GiveUpCostEdt = "6";
        F.WaitCostRateEdt = "7";
        return true;
    };
    Commands.CustgridClick();

    // The letter B was never typed: it is the dialog's proposal, written with the rest. The cell
    // after 1.5 stays empty although the dialog proposed a CV of 1, because Uniform takes none. A
    // fresh empty row follows, ready for the next class.
    EXPECT_EQ(
        DataRows(Ctx.Cust),
        (std::vector<TRow>{ClassRow("A"),
                           {"B", "Walk-in", "Uniform", "1.5", "", "9999", "0", "6", "7", "", ""},
                           TRow(CustColCount)}));
    EXPECT_TRUE(Ctx.Modified);
    // One build came before the dialog and one after OK.
    EXPECT_EQ(Ctx.Builds, 2);
    // The empty row just appended does not count as a class. The size is asserted first because
    // the next lines index the second class.
    ASSERT_EQ(Ctx.Sim.Classes.size(), 2u);  // the rebuilt model holds the new class
    EXPECT_EQ(Ctx.Sim.Classes[1]->GiveUpCost, 6);
    EXPECT_EQ(Ctx.Sim.Classes[1]->WaitCostRate, 7);
}

TEST_F(TableCommandsTest, OkOnAHigherRowAppendsNoRow) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("C", "Old")});
    // Row 3 holds class C and the empty row lies below it, so OK has no reason to add another.
    Ctx.CustRow = 3;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.ClassNameEdt = "New";
        return true;
    };
    const int Rows = Ctx.Cust.RowCount();
    Commands.CustgridClick();

    // The row's own letter is offered again and selected, with its values in the fields.
    const auto& F = Ctx.Dialogs.ClassSeen;
    EXPECT_EQ(F.ClassBox.Items, LettersExcept("A"));
    EXPECT_EQ(F.ClassBox.Text, "C");
    EXPECT_EQ(F.ClassNameEdt, "Old");
    EXPECT_EQ(Ctx.Cust.RowCount(), Rows);
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::Name, 3), "New");
}

TEST_F(TableCommandsTest, CancelChangesNothing) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Ctx.CustRow = 3;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        // The fields are really changed before Cancel, so the test would notice if they were
        // written anyway.
        F.ClassNameEdt = "Typed";
        F.ATimeEdt = "5";
        return false;
    };
    const auto Before = DataRows(Ctx.Cust);
    Commands.CustgridClick();

    EXPECT_EQ(DataRows(Ctx.Cust), Before);
    EXPECT_FALSE(Ctx.Modified);
    // Only the build before the dialog ran; Cancel leads to no second one.
    EXPECT_EQ(Ctx.Builds, 1);
}

TEST_F(TableCommandsTest, ClassNameCarriesOverToTheNextUse) {
    PutRows(Ctx.Cust, {ClassRow("A", "Bank")});
    Ctx.CustRow = 2;
    Commands.CustgridClick();  // cancelled: the field keeps "Bank"
    Ctx.CustRow = 3;
    Commands.CustgridClick();
    // The empty row has no name of its own, so the field keeps the one from the last use instead
    // of the text that asks for a name.
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.ClassNameEdt, "Bank");
}

TEST_F(TableCommandsTest, OddCellsOpenWithTheFirstFreeLetterAndExponential) {
    // Neither the letter nor the distribution of this row is one the dialog offers.
    PutRows(Ctx.Cust, {ClassRow("A"), {"*", "", "Poisson", "2", "", "9999", "0", "0", "0"}});
    Ctx.CustRow = 3;
    // OK without any edit: what reaches the table is exactly what the dialog put in place of the
    // odd cells.
    Ctx.Dialogs.OnClass = [](TClassDialogFields&) { return true; };
    Commands.CustgridClick();

    EXPECT_EQ(Ctx.Dialogs.ClassSeen.ClassBox.Text, "B");
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.DistTimeBox.Text, "Exponential");
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::Letter, 3), "B");
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::ArrivalDist, 3), "Exponential");
}

TEST_F(TableCommandsTest, DistributionIsFoundWithoutRegardToCase) {
    PutRows(Ctx.Cust, {{"A", "", "constant", "2", "", "9999", "0", "0", "0"}});
    Commands.CustgridClick();
    // The field takes the spelling of the list and not that of the cell, which keeps it equal to
    // one of the offered items.
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.DistTimeBox.Text, "Constant");
}

TEST_F(TableCommandsTest, AllLettersUsedLeavesTheLetterFieldEmpty) {
    std::vector<TRow> Rows;
    // One class for each of the 26 letters leaves none for the empty bottom row.
    for (char C = 'A'; C <= 'Z'; ++C) Rows.push_back(ClassRow(std::string(1, C)));
    PutRows(Ctx.Cust, Rows);
    Ctx.CustRow = Ctx.Cust.RowCount() - 1;
    Commands.CustgridClick();
    EXPECT_TRUE(Ctx.Dialogs.ClassSeen.ClassBox.Items.empty());
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.ClassBox.Text, "");
    // OK cannot close the dialog like that (the real dialog stays open and says so).
    EXPECT_TRUE(ClassDialogRefusal(Ctx.Dialogs.ClassSeen).has_value());
}

TEST(ClassDialogRefusal, ALetterIsNeeded) {
    TClassDialogFields F;
    F.InitDialog();
    // The starting fields already have a letter selected, so they pass; clearing it is the only
    // change before the refusal.
    EXPECT_FALSE(ClassDialogRefusal(F).has_value());
    F.ClassBox.Text = "";
    EXPECT_EQ(ClassDialogRefusal(F).value(),
              "A class needs a letter: choose one in the Class box or type one.");
}

// The dialog is where a bad cell is put right: a bad cell, in this row or any other, never keeps
// it shut. The build after OK still reports one that is left, with its place.
TEST_F(TableCommandsTest, ABadCellAnywhereStillLetsTheDialogOpen) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    Ctx.Cust.SetCell(CustCol::MaxWait, 3, "Private customer");
    // This bad cell is in another table and stays bad, so the builds before and after the dialog
    // both meet it.
    PutRows(Ctx.Server, {ServerRow("1.5", "Desk", "A")});
    Ctx.CustRow = 3;
    // Fixed in its own row: the dialog opens on the row's text and OK writes the correction.
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        EXPECT_EQ(F.MaxWaitEdt, "Private customer");
        F.MaxWaitEdt = "20";
        return true;
    };
    // The macro checks only the type of the exception. The inner handler compares the message and
    // must throw again, or the macro would see no exception.
    EXPECT_THROW(
        {
            try {
                Commands.CustgridClick();
            } catch (const EConvertError& E) {
                EXPECT_STREQ(E.what(),
                             "'1.5' is not a valid integer value: row 1 of the Servers "
                             "table, column \"Server #\".");
                throw;
            }
        },
        EConvertError);
    EXPECT_EQ(Ctx.Dialogs.ClassShown, 1);
    // The row is written before the build that throws, so the correction survives the error about
    // the server.
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::MaxWait, 3), "20");
    EXPECT_TRUE(Ctx.Modified);
}

TEST_F(TableCommandsTest, FailedBuildAfterOkKeepsTheRowAndModified) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Ctx.CustRow = 2;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.ATimeEdt = "-";  // passes the key filter, but is no number
        return true;
    };
    // The first build succeeds on the good row, so the exception comes from the one after OK. By
    // then the row and the modified flag are set, and the user's entry is not lost.
    EXPECT_THROW(Commands.CustgridClick(), EConvertError);
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::MeanInterarrival, 2), "-");
    EXPECT_TRUE(Ctx.Modified);
}

}  // namespace

namespace {

TEST_F(TableCommandsTest, PatienceIsOfferedSelectedFromTheRowAndWrittenOnlyWhenNotConstant) {
    PutRows(Ctx.Cust, {ClassRow("A"), ClassRow("B")});
    // The lower-case spelling checks that this list, too, is matched without regard to case.
    Ctx.Cust.SetCell(CustCol::Patience, 3, "exponential");
    Ctx.CustRow = 2;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.PatienceBox.Text = "Exponential";
        return true;
    };
    Commands.CustgridClick();
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.PatienceBox.Items,
              (std::vector<std::string>{"Constant", "Exponential"}));
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.PatienceBox.Text, "Constant");  // an empty cell
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::Patience, 2), "Exponential");

    Ctx.CustRow = 3;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.PatienceBox.Text = "Constant";
        return true;
    };
    Commands.CustgridClick();
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.PatienceBox.Text, "Exponential");
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::Patience, 3), "");  // the described default, as before
    // The empty cell is read back as Constant, so leaving the default out of the table loses
    // nothing.
    EXPECT_EQ(Ctx.Sim.Classes[1]->PatienceDist, TDistKind::Constant);
    EXPECT_EQ(Ctx.Sim.Classes[0]->PatienceDist, TDistKind::Exponential);
}

}  // namespace

namespace {

TEST_F(TableCommandsTest, TheProfileTextGoesThroughTheDialogUnchanged) {
    PutRows(Ctx.Cust, {ClassRow("A")});
    Ctx.Cust.SetCell(CustCol::Profile, 2, "0:0.2;8:1.5");
    Ctx.CustRow = 2;
    Ctx.Dialogs.OnClass = [](TClassDialogFields& F) {
        F.ProfileText = "0:0.2;8:1.5;17:0.6";
        return true;
    };
    Commands.CustgridClick();
    // This is the text as the dialog opened; the third period was added afterwards and shows up
    // only in the cell.
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.ProfileText, "0:0.2;8:1.5");
    EXPECT_EQ(Ctx.Cust.Cell(CustCol::Profile, 2), "0:0.2;8:1.5;17:0.6");
    ASSERT_TRUE(Ctx.Sim.Classes[0]->Profile);
    EXPECT_EQ(Ctx.Sim.Classes[0]->Profile->Periods().size(), 3u);
    // A new row starts without a profile.
    Ctx.CustRow = 3;
    // OnClass is still set, so this click ends in OK as well, but ClassSeen was taken before it
    // filled in the text. Unlike the class name, the profile does not carry over.
    Commands.CustgridClick();
    EXPECT_EQ(Ctx.Dialogs.ClassSeen.ProfileText, "");
}

TEST(ProfileDialogRows, RowsAndTextBothWaysAndTheRefusal) {
    const auto Rows = ProfileRowsOf("0:0.2;8:1.5;x");
    ASSERT_EQ(Rows.size(), 3u);
    EXPECT_EQ(Rows[1].Hour, "8");
    EXPECT_EQ(Rows[1].Factor, "1.5");
    // A part without a colon goes whole into the hour field, so unreadable text stays visible in
    // the dialog instead of vanishing.
    EXPECT_EQ(Rows[2].Hour, "x");
    // The empty row in the middle is skipped and leaves no stray semicolon.
    EXPECT_EQ(ProfileTextOf({{"0", "0.2"}, {"", ""}, {"8", "1.5"}}), "0:0.2;8:1.5");
    EXPECT_EQ(ProfileTextOf({}), "");
    EXPECT_FALSE(ProfileDialogRefusal({}));  // no period: no profile
    EXPECT_FALSE(ProfileDialogRefusal({{"0", "0.2"}, {"8", "1.5"}}));
    // Periods are counted from 1 and must start in rising order; hour 6 after hour 8 is refused as
    // period 2.
    EXPECT_EQ(ProfileDialogRefusal({{"8", "1"}, {"6", "2"}}),
              "This profile cannot be used: period 2 does not start after the one before it.");
}

}  // namespace
