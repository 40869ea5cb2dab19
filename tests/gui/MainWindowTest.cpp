// The main window as the program starts: pages, menu, case page, document state.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "GuiFixture.h"
#include "case/CaseTables.h"
#include "platform/qt/UiHelpers.h"

namespace {

// Checks the main window through its form: the state at start, the menus, the case page's layout,
// and the edits that reach the class and server tables. The tests fill table rows, act by widget
// events or by calling the form's handlers, and read the outcome from the tables, the grids and
// the Modified flag. Callbacks take the place of the entry dialogs: they see or change the fields,
// and their return value stands for accepting or cancelling. Table rows 0 and 1 hold the headers,
// so the first entry is table row 2, which is row 0 of the grid's model.
TEST_F(GuiTest, StartsOnTheIntroductionWithEmptyTablesAndNoChanges) {
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().IntroSheet);
    EXPECT_FALSE(Form->Modified);
    EXPECT_TRUE(Form->CaseFileName.empty());
    // The designed client area: the pages with the window's status bar under them.
    EXPECT_EQ(Form->Widgets().PageControl1->size() + QSize(0, Form->Widgets().StatusBar1->height()),
              QSize(803, 562));
    // Ends the test here when the count differs, since the loop below pairs page numbers 0 to 5
    // with the captions by position.
    ASSERT_EQ(Form->Widgets().PageControl1->count(), 6);
    const char* Captions[] = {"Introduction",    "Case Defintion", "Summary Statistics",
                              "Detail Job List", "Charts",         "Staffing"};
    for (int Page = 0; Page < 6; ++Page)
        EXPECT_EQ(Form->Widgets().PageControl1->tabText(Page).toStdString(), Captions[Page]);

    // Six and four rows include the two header rows. The grids' models leave those out, which
    // gives 4 and 2 below.
    EXPECT_EQ(Form->CustTable.RowCount(), 6);
    EXPECT_EQ(Form->ServerTable.RowCount(), 4);
    EXPECT_EQ(Form->Widgets().Custgrid->model()->rowCount(), 4);
    EXPECT_EQ(Form->Widgets().Servergrid->model()->rowCount(), 2);
    // The blank rows are there to be filled but do not count as entries.
    for (int Row = 2; Row < 6; ++Row) EXPECT_FALSE(Form->CustTable.IsEntry(Row));
    // Cell takes the column first, then the row: column 2 has its header split over rows 0 and 1.
    EXPECT_EQ(Form->CustTable.Cell(2, 0), "Arrival");
    EXPECT_EQ(Form->CustTable.Cell(2, 1), "dist. type");
    EXPECT_EQ(Form->ServerTable.Cell(ServerCol::Protocol, 1), "protocol");
    for (int Col = 0; Col < CustColCount; ++Col)
        EXPECT_EQ(Form->Widgets().Custgrid->ColWidth(Col), CustColWidths[Col]);
    for (int Col = 0; Col < ServerColCount; ++Col)
        EXPECT_EQ(Form->Widgets().Servergrid->ColWidth(Col), ServerColWidths[Col]);
    EXPECT_EQ(Form->Widgets().Custgrid->geometry(), QRect(16, 40, 495, 137));
    EXPECT_EQ(Form->Widgets().Servergrid->geometry(), QRect(24, 368, 505, 137));

    // Index 3 is minutes.
    EXPECT_EQ(Form->UnitsIndex(), 3);
    EXPECT_FALSE(Form->Widgets().AnimateBox->isChecked());
    EXPECT_TRUE(Form->Widgets().Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(Form->Widgets().RunTimeEdt->text().isEmpty());
}

TEST_F(GuiTest, FileMenuHoldsTheDocumentCommandsAndExit) {
    // The menu bar holds one action for each top-level menu; the size is asserted before front()
    // and Menus[1] are used.
    const QList<QAction*> Menus = Form->menuBar()->actions();
    // File first; the Edit, Run and Help menus follow it.
    ASSERT_EQ(Menus.size(), 4);
    EXPECT_EQ(Menus.front()->text(), "&File");
    // Separators are written as a dash, so one comparison of lists covers the order and the
    // grouping as well as the names.
    QStringList Items;
    for (QAction* Item : Menus.front()->menu()->actions())
        Items << (Item->isSeparator() ? QStringLiteral("-") : Item->text());
    EXPECT_EQ(Items, QStringList({"New", "Open...", "Open recent", "Save", "Save As...", "-",
                                  "Export results\u2026", "-", "E&xit"}));
    // Beside it, the Edit menu: the case's history and Copy.
    EXPECT_EQ(Menus[1]->text(), "&Edit");
    Items.clear();
    for (QAction* Item : Menus[1]->menu()->actions())
        Items << (Item->isSeparator() ? QStringLiteral("-") : Item->text());
    EXPECT_EQ(Items, QStringList({"&Undo", "&Redo", "-", "&Copy"}));
}

TEST_F(GuiTest, TypingTheRunLengthOrDescriptionSetsModifiedUnitsAndAnimationDoNot) {
    Form->show();
    // Units and animation are changed before any typing, while Modified is still false, so the
    // check after them can only fail through these two.
    Form->SetUnitsIndex(1);
    Form->Widgets().AnimateBox->setChecked(true);
    EXPECT_FALSE(Form->Modified);
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "480");
    EXPECT_TRUE(Form->Modified);
    // Cleared so that the description has to set the flag by itself.
    Form->Modified = false;
    Form->Widgets().Memo1->setPlainText("A bank");
    EXPECT_TRUE(Form->Modified);
}

TEST_F(GuiTest, ActivationRewritesHeadersAndBringsTheIntroductionToTheFront) {
    Form->ShowPage(Form->Widgets().SummarySheet);
    // Blanking a header cell gives the activation something to restore; otherwise the check of
    // "Class" would pass even if nothing were rewritten.
    Form->CustTable.SetCell(0, 0, "");
    Form->FormActivate();
    EXPECT_EQ(Form->CustTable.Cell(0, 0), "Class");
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().IntroSheet);
}

TEST_F(GuiTest, ClassDialogOnTheBottomRowOffersFreeLettersAndAppendsARow) {
    EnterClass(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    EnterClass(3, {"C", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    // Five rows make row 4 the bottom one, empty under the classes A and C in rows 2 and 3.
    Form->CustTable.SetRowCount(5);
    std::vector<std::string> Offered;
    TClassDialogFields Seen;
    Dialogs.OnClass = [&](TClassDialogFields& Fields) {
        // Keeps a copy of the fields as the dialog receives them, then accepts them unchanged, so
        // the values proposed are the ones written to the row.
        Seen = Fields;
        return true;
    };
    Form->Widgets().Custgrid->SetRow(4);
    Form->CustgridClick();
    // 26 letters less the used A and C leave 24, and the first free one, B, is preselected.
    ASSERT_EQ(Seen.ClassBox.Items.size(), 24u);
    EXPECT_EQ(Seen.ClassBox.Items.front(), "B");
    EXPECT_EQ(Seen.ClassBox.Text, "B");
    EXPECT_EQ(Seen.DistTimeBox.Text, "Exponential");
    EXPECT_EQ(Seen.ATimeEdt, "2");
    EXPECT_EQ(Seen.MaxWaitEdt, "9999");
    EXPECT_EQ(Form->CustTable.Cell(0, 4), "B");
    // Filling the bottom row adds a new one below it: 5 rows become 6.
    EXPECT_EQ(Form->CustTable.RowCount(), 6);
    EXPECT_TRUE(Form->Modified);
}

TEST_F(GuiTest, CancelInTheClassDialogChangesNothing) {
    Dialogs.OnClass = [](TClassDialogFields& Fields) {
        // The field is changed before the dialog is cancelled, so the test shows that an edit
        // already made is dropped.
        Fields.ATimeEdt = "5";
        return false;
    };
    // Row 5 is the bottom one of six, where accepting would also have added a row.
    Form->Widgets().Custgrid->SetRow(5);
    Form->CustgridClick();
    EXPECT_EQ(Form->CustTable.RowCount(), 6);
    EXPECT_FALSE(Form->CustTable.IsEntry(5));
    EXPECT_FALSE(Form->Modified);
}

TEST_F(GuiTest, ServerNameChangeReachesEveryLineOfTheServer) {
    EnterSmallCase();
    // A second line for server number 1. The new name is given on row 3 and has to reach row 2 as
    // well.
    EnterServerLine(3, {"1", "Desk", "A", "Constant", "2", "", "0", "Time first"});
    // Leaves row 4 below, so that row 3 is an existing line and not the bottom row.
    Form->ServerTable.SetRowCount(5);
    Dialogs.OnServer = [](TServerDialogFields& Fields) {
        Fields.ServerNameEdt = "Counter";
        return true;
    };
    Form->Widgets().Servergrid->SetRow(3);
    Form->ServergridClick();
    EXPECT_EQ(Form->ServerTable.Cell(1, 2), "Counter");
    EXPECT_EQ(Form->ServerTable.Cell(1, 3), "Counter");
    EXPECT_TRUE(Form->Modified);
}

TEST_F(GuiTest, DoubleClickOnARowOpensItsDialog) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    Dialogs.OnClass = [](TClassDialogFields&) { return false; };
    // Model row 1 is table row 3, the row expected at the end, because the model starts after the
    // two header rows.
    const QRect Cell =
        Form->Widgets().Custgrid->visualRect(Form->Widgets().Custgrid->model()->index(1, 1));
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid itself.
    QTest::mouseDClick(Form->Widgets().Custgrid->viewport(), Qt::LeftButton, {}, Cell.center());
    EXPECT_EQ(Dialogs.Shown, 1);
    EXPECT_EQ(Form->Widgets().Custgrid->Row(), 3);
}

TEST_F(GuiTest, ReturningFromADialogIsNoActivation) {
    Form->show();
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(),
              Form->Widgets().IntroSheet);  // the first showing
    // Leaves the Introduction first; otherwise a wrong switch back to it could not be noticed.
    Form->ShowPage(Form->Widgets().CaseSheet);
    // The event is sent directly, so the test does not depend on the window system giving the
    // focus back.
    QEvent Activate(QEvent::WindowActivate);
    QApplication::sendEvent(Form.get(), &Activate);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().CaseSheet);
}

TEST_F(GuiTest, KeysAndButtonsOfTheCasePageReachTheTableCommands) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    Form->Widgets().Custgrid->setFocus();
    Form->Widgets().Custgrid->SetRow(3);
    QTest::keyClick(Form->Widgets().Custgrid, Qt::Key_Delete);
    EXPECT_EQ(Form->CustTable.RowCount(), 5);
    EXPECT_TRUE(Form->Modified);

    // Cleared so that the deletion above cannot be what makes Modified true after the moves.
    Form->Modified = false;
    EnterServerLine(2, {"1", "X", "A", "Exponential", "1", "", "0", "Class first"});
    EnterServerLine(3, {"1", "X", "B", "Exponential", "1", "", "0", "Class first"});
    Form->Widgets().Servergrid->SetRow(3);
    QTest::mouseClick(Form->Widgets().ServerUpBtn, Qt::LeftButton);
    EXPECT_EQ(Form->ServerTable.Cell(2, 2), "B");
    // The selection stays on row 3 instead of following the moved line, so the Down click next
    // acts on A, which the exchange put there.
    EXPECT_EQ(Form->Widgets().Servergrid->Row(), 3);
    QTest::mouseClick(Form->Widgets().ServerDownBtn,
                      Qt::LeftButton);  // row 3 now holds A; 4 is empty
    EXPECT_EQ(Form->ServerTable.Cell(2, 3), "A");
    EXPECT_TRUE(Form->Modified);  // a moved line is a change of the case like any other

    Dialogs.OnServer = [](TServerDialogFields&) { return false; };
    // The menu is opened for the server grid and hidden again; the item is then triggered from
    // code, so no menu stays open.
    Form->Widgets().PopupMenu1->PopupFor(TCaseGrid::Server, QPoint(0, 0));
    Form->Widgets().PopupMenu1->hide();
    Form->Widgets().PopupMenu1->Modifyselectedentry1->trigger();
    EXPECT_EQ(Dialogs.Shown, 1);
}

// The case page's controls stand where they were designed.
TEST_F(GuiTest, TheCasePageControlsStandAtTheirDesignedPlaces) {
    // Places are left, top, width and height, relative to each control's parent.
    const struct {
        QWidget* Control;
        QRect Place;
    } Sized[] = {
        {Form->Widgets().Custgrid, {16, 40, 495, 137}},
        {Form->Widgets().Memo2, {24, 232, 457, 129}},
        {Form->Widgets().Servergrid, {24, 368, 505, 137}},
        {Form->Widgets().ServerUpBtn, {485, 384, 25, 25}},
        {Form->Widgets().ServerDownBtn, {485, 424, 25, 25}},
        {Form->Widgets().Memo1, {528, 16, 249, 305}},
        {Form->Widgets().RunTimeEdt, {544, 384, 81, 21}},
        {Form->Widgets().RunBtn, {544, 480, 89, 25}},
        {Form->Widgets().UnitsGrp, {648, 360, 113, 129}},
    };
    for (const auto& S : Sized)
        EXPECT_EQ(S.Control->geometry(), S.Place) << S.Control->metaObject()->className();
    // Only the corner is compared here and for the labels below, which leaves their sizes free to
    // follow the fonts.
    EXPECT_EQ(Form->Widgets().AnimateBox->pos(), QPoint(544, 440));
    const struct {
        const char* Text;
        QPoint Place;
    } Labels[] = {
        {"Customer/Job Classes", {16, 16}}, {"Servers", {24, 208}}, {"Runtime", {544, 368}}};
    for (const auto& L : Labels) {
        QLabel* Found = nullptr;
        // The labels are found by their text; if two had the same text, the last one found would
        // count.
        for (QLabel* Label : Form->Widgets().CaseSheet->findChildren<QLabel*>())
            if (Label->text() == L.Text) Found = Label;
        ASSERT_NE(Found, nullptr) << L.Text;
        EXPECT_EQ(Found->pos(), L.Place) << L.Text;
    }
    EXPECT_EQ(Form->Widgets().Custgrid->toolTip(), "Right click for options");
    EXPECT_TRUE(Form->Widgets().Servergrid->toolTip().isEmpty());
}

// At the designed sizes every header text, the longest fixed cell texts and the texts beside
// the tables are fully visible in the machine's fonts.
TEST_F(GuiTest, EveryTextOfTheCasePageIsFullyVisible) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    for (TStringGrid* Grid : {Form->Widgets().Custgrid, Form->Widgets().Servergrid})
        for (int Col = 0; Col < Grid->ColCount(); ++Col)
            EXPECT_TRUE(Grid->HeaderTextFits(Col, Grid->horizontalHeader()->font()))
                << Grid->Cell(Col, 0) << " " << Grid->Cell(Col, 1);
    EnterClass(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    EnterServerLine(2, {"1", "Desk", "A", "Exponential", "1", "", "0", "Class first"});
    EnterServerLine(3, {"1", "Desk", "A", "Constant", "1", "", "0", "Time first"});
    // An empty tip stands for a text shown whole; a cell shown short, such as a profile, has its
    // full text as the tip.
    EXPECT_TRUE(Form->Widgets().Custgrid->CellTip(2, 2).isEmpty());
    for (int Row : {2, 3})
        for (int Col : {ServerCol::ProcessDist, ServerCol::Protocol})
            EXPECT_TRUE(Form->Widgets().Servergrid->CellTip(Col, Row).isEmpty()) << Col;
    // The described columns and the CVs in view without scrolling (the columns after them, the
    // class table's patience and the server table's shifts, are reached by scrolling at the
    // designed size), and the server table's described columns left of the arrow buttons that
    // stand over its right part.
    EXPECT_LE(Form->Widgets().Custgrid->horizontalHeader()->sectionPosition(CustCol::Patience),
              Form->Widgets().Custgrid->viewport()->width());
    // The position where the Shifts column starts is also the right edge of the columns before it.
    const int ServerDescribed =
        Form->Widgets().Servergrid->horizontalHeader()->sectionPosition(ServerCol::Shifts);
    EXPECT_LE(ServerDescribed, Form->Widgets().Servergrid->viewport()->width());
    // Adds the grid's place, its viewport's offset and the column edge to compare with the button.
    // With the grid at 24 and the button at 485, offset and columns together may take 461 pixels.
    EXPECT_LE(Form->Widgets().Servergrid->x() + Form->Widgets().Servergrid->viewport()->x() +
                  ServerDescribed,
              Form->Widgets().ServerUpBtn->x());

    // The box stands at 544 and the units group at 648, so the caption has to end within 104
    // pixels of the box's left edge.
    EXPECT_LE(Form->Widgets().AnimateBox->x() + ButtonTextRight(*Form->Widgets().AnimateBox),
              Form->Widgets().UnitsGrp->x());
    // The radio buttons are measured inside their group, so the limit is the group's own contents
    // edge.
    for (QAbstractButton* Radio : Form->Widgets().UnitsButtons->buttons())
        EXPECT_LE(Radio->x() + ButtonTextRight(*Radio),
                  Form->Widgets().UnitsGrp->contentsRect().right())
            << Radio->text().toStdString();
}

}  // namespace

namespace {

// The profile cell holds the whole profile; the class table shows it short, the tip in full.
TEST_F(GuiTest, TheClassTableShowsAProfileShort) {
    EnterClass(
        2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0", "", "0:0.2;8:1.5;12:2;17:0.6"});
    // The model's index takes the row first, unlike Cell and CellTip, which take the column first.
    // Row 0 here is table row 2.
    const QModelIndex Cell = Form->Widgets().Custgrid->model()->index(0, CustCol::Profile);
    // The four parts between semicolons make "4 periods".
    EXPECT_EQ(Form->Widgets().Custgrid->model()->data(Cell).toString(), "4 periods");
    EXPECT_EQ(Form->Widgets().Custgrid->CellTip(CustCol::Profile, 2), "0:0.2;8:1.5;12:2;17:0.6");
    // The short form is display only; the table cell keeps the text as entered.
    EXPECT_EQ(Form->CustTable.Cell(CustCol::Profile, 2), "0:0.2;8:1.5;12:2;17:0.6");
}

}  // namespace

namespace {

// The shifts cell holds the whole text; the server table shows it short, the tip in full.
TEST_F(GuiTest, TheServerTableShowsShiftsShort) {
    EnterServerLine(2, {"1", "Desk", "A", "Exponential", "1", "", "0", "Time first", "8-12;13-17"});
    const QModelIndex Cell = Form->Widgets().Servergrid->model()->index(0, ServerCol::Shifts);
    // The ranges 8-12 and 13-17 count as two shifts.
    EXPECT_EQ(Form->Widgets().Servergrid->model()->data(Cell).toString(), "2 shifts");
    EXPECT_EQ(Form->Widgets().Servergrid->CellTip(ServerCol::Shifts, 2), "8-12;13-17");
    EXPECT_EQ(Form->ServerTable.Cell(ServerCol::Shifts, 2), "8-12;13-17");
}

}  // namespace
