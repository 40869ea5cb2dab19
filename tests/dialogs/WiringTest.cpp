// The whole road through the main window: a double click, key or button on the case page, the
// real dialog shown modally, and the table and document state afterwards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "case/CaseTables.h"
#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/RowDialogsQt.h"
#include "desktop/MainUnit.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheSim.ClearModel();
        Form.SetRowDialogs(&Dialogs);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.ShowPage(Form.Widgets().CaseSheet);
        QApplication::processEvents();
    }
    void TearDown() override {
        Form.Modified = false;  // no question while the window goes
        Form.SetRowDialogs(nullptr);
        // Hidden before it goes: a window destroyed while shown hides its grids after its
        // tables are gone.
        Form.hide();
        TheSim.ClearModel();
    }

    // Double-clicks a data row of a grid as the user does.
    static void DoubleClickRow(TStringGrid* Grid, int Row) {
        const QRect Rect = Grid->visualRect(Grid->model()->index(Row - Grid->FixedRows(), 0));
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Rect.center());
        QTest::mouseDClick(Grid->viewport(), Qt::LeftButton, {}, Rect.center());
    }

    TInstalledPrompts Prompts;
    TForm1 Form;
    TDefClassForm ClassForm{&Form};
    TDefServerForm ServerForm{&Form};
    TQtRowDialogs Dialogs{ClassForm, ServerForm};
};

TEST_F(WiringTest, DoubleClickOnTheBottomRowEntersAClass) {
    const int Bottom = Form.CustTable.RowCount() - 1;
    WhenModal([this](QWidget* Modal) {
        EXPECT_EQ(Modal, &ClassForm);
        EXPECT_EQ(ClassForm.ClassBox->currentText(), "A");
        ClassForm.ClassNameEdt->setText("Walk-in");
        QTest::mouseClick(ClassForm.OkBtn, Qt::LeftButton);
    });
    DoubleClickRow(Form.Widgets().Custgrid, Bottom);

    EXPECT_EQ(Form.CustTable.Row(Bottom),
              (std::vector<std::string>{"A", "Walk-in", "Exponential", "2", "", "9999", "0", "0",
                                        "0", "", ""}));
    EXPECT_EQ(Form.CustTable.RowCount(), Bottom + 2);
    EXPECT_EQ(Form.Widgets().Custgrid->model()->rowCount(), Bottom + 2 - CaseHeaderRows);
    EXPECT_TRUE(Form.Modified);
    ASSERT_EQ(TheSim.Classes.size(), 1u);
}

TEST_F(WiringTest, ServerLineThroughTheDialogAndTheArrowButtons) {
    Form.CustTable.SetRow(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    Form.CustTable.SetRow(3, {"B", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    WhenModal([this](QWidget*) {
        ServerForm.ServerNameEdt->setText("Desk");
        ServerForm.ClassBox->setCurrentIndex(1);
        QTest::keyClick(ServerForm.ServerNameEdt, Qt::Key_Return);
    });
    DoubleClickRow(Form.Widgets().Servergrid, 2);
    ASSERT_EQ(Form.ServerTable.Cell(ServerCol::Letter, 2), "B");
    EXPECT_EQ(Form.ServerTable.Cell(ServerCol::Name, 2), "Desk");

    Form.ServerTable.SetRow(3, {"1", "Desk", "A", "Exponential", "1", "", "0", "Time first"});
    Form.Modified = false;
    Form.Widgets().Servergrid->SetRow(3);
    QTest::mouseClick(Form.Widgets().ServerUpBtn, Qt::LeftButton);
    EXPECT_EQ(Form.ServerTable.Cell(ServerCol::Letter, 2), "A");
    EXPECT_EQ(Form.ServerTable.Cell(ServerCol::Letter, 3), "B");
    EXPECT_EQ(Form.Widgets().Servergrid->Row(), 3);
    EXPECT_TRUE(Form.Modified);
}

TEST_F(WiringTest, DelKeyOnAGridDeletesTheRow) {
    Form.CustTable.SetRow(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    const int Rows = Form.CustTable.RowCount();
    Form.Widgets().Custgrid->setFocus();
    Form.Widgets().Custgrid->SetRow(2);
    QTest::keyClick(Form.Widgets().Custgrid, Qt::Key_Delete);
    EXPECT_EQ(Form.CustTable.RowCount(), Rows - 1);
    EXPECT_FALSE(Form.CustTable.IsEntry(2));
    EXPECT_TRUE(Form.Modified);
}

TEST_F(WiringTest, ABadCellElsewhereDoesNotKeepTheClassDialogShut) {
    Form.ServerTable.SetRow(2, {"1.5", "Desk", "A", "Exponential", "1", "", "0", "Time first"});
    bool Shown = false;
    WhenModal([&](QWidget* Modal) {
        Shown = Modal == &ClassForm;
        QTest::mouseClick(ClassForm.CancelBtn, Qt::LeftButton);
    });
    DoubleClickRow(Form.Widgets().Custgrid, 2);
    EXPECT_TRUE(Shown);
    EXPECT_TRUE(Prompts.Recorder.Messages.empty());  // cancelled: nothing was built after it
}

TEST_F(WiringTest, TheEnterThatPressedOkDoesNotOpenTheDialogAgain) {
    Form.Widgets().Custgrid->setFocus();
    Form.Widgets().Custgrid->SetRow(2);
    WhenModal([this](QWidget*) {
        // Pressed in the dialog: OK closes it, and the key comes up over the grid.
        QTest::keyPress(ClassForm.ClassNameEdt, Qt::Key_Return);
    });
    QTest::keyClick(Form.Widgets().Custgrid, Qt::Key_Return);
    ASSERT_TRUE(Form.CustTable.IsEntry(2));

    int Reopened = 0;
    QTimer Guard;  // answers a dialog that should not be there, so the test cannot hang
    QObject::connect(&Guard, &QTimer::timeout, [&] {
        if (auto* Modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++Reopened;
            Modal->reject();
        }
    });
    Guard.start(20);
    QTest::keyRelease(Form.Widgets().Custgrid, Qt::Key_Return);
    QTest::keyRelease(Form.Widgets().Custgrid, Qt::Key_Delete);  // nor a Del let go over the grid
    EXPECT_EQ(Reopened, 0);
    EXPECT_TRUE(Form.CustTable.IsEntry(2));
}

TEST_F(WiringTest, EnterReleasedAfterAMessageBoxDoesNotRepeatTheCommand) {
    // The bad server number lets the class dialog open, but the build after its OK fails.
    Form.ServerTable.SetRow(2, {"1.5", "Desk", "A", "Exponential", "1", "", "0", "Time first"});
    Form.Widgets().Custgrid->setFocus();
    WhenModal([this](QWidget*) { QTest::mouseClick(ClassForm.OkBtn, Qt::LeftButton); });
    QTest::keyClick(Form.Widgets().Custgrid, Qt::Key_Return);
    ASSERT_EQ(Prompts.Recorder.Messages.size(), 1u);
    // The message box was closed with Enter; its release reaches the grid. A repeated command
    // would open the dialog again: that is counted and cancelled.
    int Repeats = 0;
    QTimer Guard;
    QObject::connect(&Guard, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget()) return;
        ++Repeats;
        QTest::mouseClick(ClassForm.CancelBtn, Qt::LeftButton);
    });
    Guard.start(10);
    QTest::keyRelease(Form.Widgets().Custgrid, Qt::Key_Return);
    QTest::qWait(50);
    Guard.stop();
    EXPECT_EQ(Repeats, 0);
    EXPECT_EQ(Prompts.Recorder.Messages.size(), 1u);
}

TEST_F(WiringTest, ADoubleClickOnTheHeaderRowsOpensTheCurrentRow) {
    Form.ServerTable.SetRow(3, {"2", "Desk", "A", "Exponential", "1", "", "0", "Time first"});
    Form.Widgets().Servergrid->SetRow(3);
    bool Shown = false;
    WhenModal([&](QWidget* Modal) {
        Shown = true;
        EXPECT_EQ(Modal, &ServerForm);
        EXPECT_EQ(ServerForm.ServerNbrEdt->text(), "2");
        QTest::mouseClick(ServerForm.CancelBtn, Qt::LeftButton);
    });
    QHeaderView* Header = Form.Widgets().Servergrid->horizontalHeader();
    QTest::mouseDClick(Header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(Shown);
    if (!Shown) QTest::qWait(3500);  // let the unanswered watch end before Shown goes
    EXPECT_EQ(Form.Widgets().Servergrid->Row(), 3);
    EXPECT_FALSE(ServerForm.isVisible());
}

TEST_F(WiringTest, TheDialogsOpenInTheMiddleOfTheScreen) {
    Form.move(300, 200);  // not over the middle of the screen
    const QPoint Middle = Form.screen()->availableGeometry().center();
    // Within the window frame's few pixels, which the platform adds around the dialog.
    const struct {
        TStringGrid* Grid;
        QWidget* Dialog;
    } Cases[] = {{Form.Widgets().Custgrid, &ClassForm}, {Form.Widgets().Servergrid, &ServerForm}};
    for (const auto& Case : Cases) {
        bool Shown = false;
        WhenModal([&](QWidget* Modal) {
            Shown = true;
            EXPECT_EQ(Modal, Case.Dialog);
            const QPoint Centre = Modal->geometry().center();
            EXPECT_TRUE((Centre - Middle).manhattanLength() <= 8)
                << Centre.x() << "," << Centre.y();
            QTest::keyClick(Modal, Qt::Key_Escape);
        });
        DoubleClickRow(Case.Grid, 2);
        EXPECT_TRUE(Shown) << Case.Dialog->objectName().toStdString();
        if (!Shown) QTest::qWait(3500);  // let the unanswered watch end before Shown goes
        EXPECT_FALSE(Case.Dialog->isVisible());
    }
}

}  // namespace
