// The two row dialogs as widgets: layout, the number boxes' key rule with its beep, the empty-box
// rule, OK without a letter, and the modal seam returning what the user left in the fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/ProfileForm.h"
#include "case/qt/RowDialogsQt.h"
#include "case/qt/ShiftsForm.h"
#include "platform/Prompts.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

// Runs the two row dialogs, and the profile and shifts dialogs behind them, as live widgets and
// compares their geometry, texts, focus and results with fixed expectations. The fixture builds
// new forms for each test and puts a recorder in place of the installed prompts, so beeps and
// messages can be counted instead of shown. Values travel in field structs: InitDialog fills them,
// Load puts them into a form, the test acts as the user, and Store or the modal call brings them
// back. A modal call does not return until its dialog closes, so the reaction has to be registered
// with WhenModal before the click or call that opens it.
class DialogWidgetsTest : public ::testing::Test {
protected:
    // The forms are members and so are built before SetUp runs; the recorder catches only what is
    // prompted from here on.
    void SetUp() override { Old = SetPrompts(&Recorder); }
    // Recorder dies with the fixture, so the earlier prompts go back in first; otherwise the
    // installed pointer would outlive the object it points to.
    void TearDown() override { SetPrompts(Old); }

    // Places the text cursor (or a selection) and types one key into a number box.
    void Type(QLineEdit* Edit, const QString& Text, int Cursor, Qt::Key Key,
              Qt::KeyboardModifiers Mods = Qt::NoModifier, int SelectLength = 0) {
        // Setting the text moves the cursor to the end, so the cursor or selection has to be
        // placed after it. Each call starts from Text and owes nothing to what an earlier key left
        // in the box.
        Edit->setText(Text);
        Edit->setFocus();
        if (SelectLength)
            Edit->setSelection(Cursor, SelectLength);
        else
            Edit->setCursorPosition(Cursor);
        // The key is sent to the box itself, which lets the tests type into forms that were never
        // shown.
        QTest::keyClick(Edit, Key, Mods);
    }

    // Declared before the forms, so it is destroyed after them.
    TRecordingPrompts Recorder;
    IPrompts* Old = nullptr;
    TDefClassForm ClassForm;
    TDefServerForm ServerForm;
};

// The form is measured as constructed, without being shown, so its geometry may not depend on a
// layout pass at show time.
TEST_F(DialogWidgetsTest, ClassDialogLayout) {
    EXPECT_EQ(ClassForm.windowTitle(), "Define a Class");
    // The described 391 pixels and a column at the right for the CV beside the mean and the
    // patience beside the maximum wait.
    EXPECT_EQ(ClassForm.size(), QSize(530, 375));
    EXPECT_EQ(ClassForm.ACVEdt->y(), ClassForm.ATimeEdt->y());
    // QRect::right() is the last pixel inside the box. With the mean box at x 176 and 121 wide
    // that is 296, so the CV box has to begin at 297 or further right.
    EXPECT_GT(ClassForm.ACVEdt->x(), ClassForm.ATimeEdt->geometry().right());
    EXPECT_EQ(ClassForm.PatienceBox->y(), ClassForm.MaxWaitEdt->y());
    EXPECT_EQ(ClassForm.PatienceBox->x(), ClassForm.ACVEdt->x());
    EXPECT_EQ(ClassForm.ClassBox->geometry().topLeft(), QPoint(176, 16));
    EXPECT_EQ(ClassForm.ClassBox->width(), 73);
    EXPECT_EQ(ClassForm.ATimeEdt->geometry().topLeft(), QPoint(176, 136));
    EXPECT_EQ(ClassForm.ATimeEdt->width(), 121);
    // The waiting cost stands above the give-up cost.
    EXPECT_LT(ClassForm.WaitCostRateEdt->y(), ClassForm.GiveUpCostEdt->y());
    EXPECT_EQ(ClassForm.OkBtn->geometry(), QRect(64, 296, 75, 25));
    EXPECT_EQ(ClassForm.CancelBtn->geometry(), QRect(216, 296, 75, 25));
    // Enter in a field reaches OK through this default button; the Enter test below depends on it.
    EXPECT_TRUE(ClassForm.OkBtn->isDefault());
    EXPECT_TRUE(ClassForm.ClassBox->isEditable());
    EXPECT_EQ(ClassForm.MaxWaitEdt->toolTip(), "Before leaving");
    // Nothing in the test assigns this global pointer, so constructing the form must have set it.
    EXPECT_EQ(DefClassForm, &ClassForm);
}

TEST_F(DialogWidgetsTest, ServerDialogLayout) {
    EXPECT_EQ(ServerForm.windowTitle(), "Server #");
    EXPECT_EQ(ServerForm.size(), QSize(649, 403));
    EXPECT_EQ(ServerForm.ServerNbrEdt->geometry().topLeft(), QPoint(216, 32));
    EXPECT_EQ(ServerForm.CostTimeEdt->geometry().topLeft(), QPoint(216, 208));
    EXPECT_EQ(ServerForm.ProtocolRgrp->title(), "Eligible jobclass selection protocol");
    EXPECT_EQ(ServerForm.ProtocolItemsGrp->button(0)->text(), "Job class, then wait time");
    EXPECT_EQ(ServerForm.ProtocolItemsGrp->button(1)->text(), "Wait time, then job class");
    const QGroupBox* Group = ServerForm.ProtocolRgrp;
    // The group's size depends on the font, so it gets lower bounds here, from its title and size
    // hint, where the buttons get exact rectangles.
    EXPECT_GT(Group->width(), Group->fontMetrics().horizontalAdvance(Group->title()));
    EXPECT_GE(Group->height(), Group->sizeHint().height());
    // This is the upper bound to the growth allowed above. With the group's top at 248 and OK at
    // 328, the group may be at most 81 pixels high, as 248 + 81 - 1 = 328.
    EXPECT_LE(Group->geometry().bottom(), ServerForm.OkBtn->y());
    EXPECT_EQ(ServerForm.OkBtn->geometry(), QRect(216, 328, 75, 25));
    EXPECT_EQ(ServerForm.CancelBtn->geometry(), QRect(328, 328, 75, 25));
    // At creation the number and mean process time boxes are empty.
    EXPECT_TRUE(ServerForm.ServerNbrEdt->text().isEmpty());
    EXPECT_TRUE(ServerForm.PTimeEdt->text().isEmpty());
}

TEST_F(DialogWidgetsTest, TextsAreNeitherCutOffNorOverlapping) {
    for (QDialog* Dialog : std::initializer_list<QDialog*>{&ClassForm, &ServerForm}) {
        const auto Labels = Dialog->findChildren<QLabel*>();
        for (QLabel* A : Labels) {
            for (QLabel* B : Labels) {
                // A label's rectangle intersects itself, so the pair of a label with itself has to
                // be left out. Other pairs come up in both orders, and an overlap is therefore
                // reported twice.
                if (A == B) continue;
                EXPECT_FALSE(A->geometry().intersects(B->geometry()))
                    << A->text().toStdString() << " / " << B->text().toStdString();
            }
        }
        for (QLabel* Label : Labels) {
            // The height a wrapped label needs depends on how many lines its width forces, so it
            // is asked for at the actual width; a label without wrapping has one fixed size hint.
            const int Needed = Label->wordWrap() ? Label->heightForWidth(Label->width())
                                                 : Label->sizeHint().height();
            EXPECT_GE(Label->height(), Needed) << Label->text().toStdString();
            // Width is checked only without wrapping, because a wrapped label fits a narrow width
            // by breaking its lines, which the height check already covers.
            if (!Label->wordWrap()) {
                EXPECT_GE(Label->width(), Label->sizeHint().width()) << Label->text().toStdString();
            }
        }
    }
}

// Each field with its label, in the order from the top, and where it stands.
struct TFieldPlace {
    QWidget* Field;
    const char* Caption;  // "" for none
    QRect Place;          // x, y, width (the height is the field's own)
};

QString CaptionOf(QDialog& Dialog, QWidget* Field) {
    // Captions are found through the buddy link and not by position, so a label without its buddy
    // set counts as missing. Line breaks become blanks so that a caption laid out over two lines
    // compares equal to its one-line text.
    for (QLabel* Label : Dialog.findChildren<QLabel*>())
        if (Label->buddy() == Field) return Label->text().replace('\n', ' ');
    // A null string converts to "", which is the caption expected for a field that has no label.
    return {};
}

TEST_F(DialogWidgetsTest, EveryFieldWithItsCaptionAtItsPlace) {
    // Captions are compared character for character, letter case and the blank at the end of
    // "Server name " included, so changing a caption in a form means changing it here too. Only
    // the corner and width of each rectangle are read; the zero heights are fillers.
    const std::pair<QDialog*, std::vector<TFieldPlace>> Dialogs[] = {
        {&ClassForm,
         {{ClassForm.ClassBox, "Class", {176, 16, 73, 0}},
          {ClassForm.ClassNameEdt, "Class name", {176, 56, 177, 0}},
          {ClassForm.DistTimeBox, "Arrival Distribution type", {176, 100, 145, 0}},
          {ClassForm.ATimeEdt, "Mean Interarrival time", {176, 136, 121, 0}},
          {ClassForm.MaxWaitEdt, "Maximum Wait TIme", {176, 168, 121, 0}},
          {ClassForm.JobProfitEdt, "Profit per procressed job", {176, 200, 121, 0}},
          {ClassForm.WaitCostRateEdt, "Cost/unit time of waiting", {176, 232, 121, 0}},
          {ClassForm.GiveUpCostEdt, "Cost of job \"give-up\"", {176, 264, 121, 0}}}},
        {&ServerForm,
         {{ServerForm.ServerNbrEdt, "Server Nbr", {216, 32, 57, 0}},
          {ServerForm.ServerNameEdt, "Server name ", {216, 64, 145, 0}},
          {ServerForm.ClassBox, "Class", {216, 96, 145, 0}},
          {ServerForm.PDistBox, "Process Time Distribution", {216, 128, 145, 0}},
          {ServerForm.PTimeEdt, "Mean Process Time", {216, 160, 57, 0}},
          {ServerForm.CostTimeEdt, "Cost Per Time Unit", {216, 208, 57, 0}},
          {ServerForm.ProtocolRgrp, "", {216, 248, 185, 0}}}},
    };
    for (const auto& [Dialog, Fields] : Dialogs) {
        for (const TFieldPlace& F : Fields) {
            const QString Caption = CaptionOf(*Dialog, F.Field);
            EXPECT_EQ(Caption.toStdString(), F.Caption);
            EXPECT_EQ(F.Field->pos(), F.Place.topLeft()) << F.Caption;
            // The protocol group may grow to show its texts whole; the others are as designed.
            if (F.Field == ServerForm.ProtocolRgrp)
                EXPECT_GE(F.Field->width(), F.Place.width());
            else
                EXPECT_EQ(F.Field->width(), F.Place.width()) << F.Caption;
            for (QLabel* Label : Dialog->findChildren<QLabel*>())
                if (Label->buddy() == F.Field) {
                    // Labels share one left edge in each dialog: 48 in the class dialog, 64 in the
                    // server dialog.
                    EXPECT_EQ(Label->x(), Dialog == &ClassForm ? 48 : 64) << F.Caption;
                    // Keeps a caption from running under its field. A class label starting at 48
                    // before a field at 176 may be at most 129 pixels wide, as 48 + 129 - 1 = 176.
                    EXPECT_LE(Label->geometry().right(), F.Field->x()) << F.Caption;
                }
        }
    }
}

// The widget that has the focus, a drop-down's own edit field counted as the drop-down.
QWidget* FocusedField() {
    QWidget* Focus = QApplication::focusWidget();
    // focusWidget() is null when nothing has the focus, so that is tested before the parent is
    // asked for. In that case the function returns null, and callers have to allow for it.
    if (Focus && qobject_cast<QComboBox*>(Focus->parentWidget())) return Focus->parentWidget();
    return Focus;
}

TEST_F(DialogWidgetsTest, TabGoesThroughTheFieldsFromTheTop) {
    TClassDialogFields Class;
    Class.InitDialog();
    ClassForm.Load(Class);
    TServerDialogFields Server;
    Server.InitDialog(std::nullopt);
    ServerForm.Load(Server);
    // Built only after both forms are loaded, because checkedButton() is read on the spot and the
    // loaded fields decide which radio button is checked. The CV boxes are missing from the lists
    // since the initial "Exponential" leaves them disabled, and Tab passes over disabled widgets.
    const std::pair<QDialog*, std::vector<QWidget*>> Orders[] = {
        {&ClassForm,
         {ClassForm.ClassBox, ClassForm.ClassNameEdt, ClassForm.DistTimeBox, ClassForm.ProfileBtn,
          ClassForm.ATimeEdt, ClassForm.MaxWaitEdt, ClassForm.PatienceBox, ClassForm.JobProfitEdt,
          ClassForm.WaitCostRateEdt, ClassForm.GiveUpCostEdt, ClassForm.OkBtn, ClassForm.CancelBtn,
          ClassForm.ClassBox}},
        {&ServerForm,
         {ServerForm.ServerNbrEdt, ServerForm.AgentsEdt, ServerForm.ServerNameEdt,
          ServerForm.ShiftsBtn, ServerForm.ClassBox, ServerForm.PDistBox, ServerForm.PTimeEdt,
          ServerForm.CostTimeEdt, ServerForm.ProtocolItemsGrp->checkedButton(), ServerForm.OkBtn,
          ServerForm.CancelBtn, ServerForm.ServerNbrEdt}},
    };
    for (const auto& [Dialog, Order] : Orders) {
        Dialog->show();
        // Focus is only dependable in the active window, so without activation the steps below
        // would mean nothing and the test ends here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
        // Opened on the top field.
        EXPECT_EQ(FocusedField(), Order.front()) << Dialog->windowTitle().toStdString();
        // Step 0 is the opening focus checked above. Each list ends with its first field again, so
        // the last step proves that Tab wraps round from Cancel to the top.
        for (std::size_t Step = 1; Step < Order.size(); ++Step) {
            // Tab goes to whatever has the focus now and not to the expected field, so one wrong
            // stop usually shifts the steps after it as well; look at the first failure.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(FocusedField(), Order[Step])
                << Dialog->windowTitle().toStdString() << " step " << Step << " "
                << (FocusedField() ? FocusedField()->metaObject()->className() : "none");
        }
        // Hidden before the next dialog is shown, so that the two do not compete for activation.
        Dialog->hide();
    }
}

TEST_F(DialogWidgetsTest, EnterPressesTheFocusedCancelOtherwiseOk) {
    TClassDialogFields Class;
    // The fields must start with a class letter: OK refuses to close without one, and the two
    // rounds that expect Accepted would fail.
    Class.InitDialog();
    for (const auto& [Focus, Result] :
         {std::pair<QWidget*, int>{ClassForm.CancelBtn, QDialog::Rejected},
          std::pair<QWidget*, int>{ClassForm.GiveUpCostEdt, QDialog::Accepted},
          std::pair<QWidget*, int>{ClassForm.ClassNameEdt, QDialog::Accepted}}) {
        ClassForm.Load(Class);
        ClassForm.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ClassForm));
        Focus->setFocus();
        QTest::keyClick(Focus, Qt::Key_Return);
        EXPECT_FALSE(ClassForm.isVisible());
        EXPECT_EQ(ClassForm.result(), Result) << Focus->metaObject()->className();
        // Does nothing after a key that closed the form. It keeps a round whose key failed from
        // leaving the form open for the next.
        ClassForm.hide();
    }
}

TEST_F(DialogWidgetsTest, ATypedLetterIsTakenAsItStands) {
    TClassDialogFields Class;
    Class.InitDialog();
    ClassForm.Load(Class);
    // Load has put a letter into the box, and the typed one would otherwise be added to it.
    ClassForm.ClassBox->lineEdit()->clear();
    QTest::keyClicks(ClassForm.ClassBox->lineEdit(), "b");
    ClassForm.Store(Class);
    // The letter comes back in lower case: neither typing nor Store may change it to "B".
    EXPECT_EQ(Class.ClassBox.Text, "b");
}

// One key press into a number box: the text and cursor before it, the key with its modifiers, and
// the text and beep expected after it. Cursor 0 stands before the first character.
struct TKeyCase {
    const char* Name;
    const char* Text;
    int Cursor;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    const char* After;
    bool Beeps;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const TKeyCase& C, std::ostream* Out) { *Out << C.Name; }

// Combines the fixture's forms and recorder with a key case as parameter, so that a TEST_P body
// can use both.
class NumberBoxKeyTest : public DialogWidgetsTest,
                         public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(NumberBoxKeyTest, TypedIntoEveryNumberBox) {
    const TKeyCase& C = GetParam();
    for (QLineEdit* Edit : {ClassForm.ATimeEdt, ClassForm.MaxWaitEdt, ClassForm.JobProfitEdt,
                            ClassForm.WaitCostRateEdt, ClassForm.GiveUpCostEdt,
                            ServerForm.ServerNbrEdt, ServerForm.PTimeEdt, ServerForm.CostTimeEdt}) {
        // One recorder serves all the boxes of the loop, so the count starts over for each; a
        // refused key has to beep exactly once.
        Recorder.Beeps = 0;
        Type(Edit, C.Text, C.Cursor, C.Key, C.Mods);
        EXPECT_EQ(Edit->text().toStdString(), C.After) << Edit->objectName().toStdString();
        EXPECT_EQ(Recorder.Beeps, C.Beeps ? 1 : 0);
    }
}

// A point at cursor 1 turns "15" into "1.5" but is refused in "1.5", which has one. A minus passes
// only at the front of a text without a minus. Removing the last digit of "7" leaves "0" rather
// than an empty box, and without a beep. Names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberBoxKeyTest,
    ::testing::Values(
        TKeyCase{"Digit", "1.5", 3, Qt::Key_7, Qt::NoModifier, "1.57", false},
        TKeyCase{"SecondPoint", "1.5", 1, Qt::Key_Period, Qt::NoModifier, "1.5", true},
        TKeyCase{"FirstPoint", "15", 1, Qt::Key_Period, Qt::NoModifier, "1.5", false},
        TKeyCase{"MinusAtStart", "1.5", 0, Qt::Key_Minus, Qt::NoModifier, "-1.5", false},
        TKeyCase{"MinusElsewhere", "1.5", 1, Qt::Key_Minus, Qt::NoModifier, "1.5", true},
        TKeyCase{"SecondMinus", "-1", 0, Qt::Key_Minus, Qt::NoModifier, "-1", true},
        TKeyCase{"Letter", "1.5", 3, Qt::Key_A, Qt::NoModifier, "1.5", true},
        TKeyCase{"Blank", "1.5", 3, Qt::Key_Space, Qt::NoModifier, "1.5", true},
        TKeyCase{"Backspace", "12", 2, Qt::Key_Backspace, Qt::NoModifier, "1", false},
        TKeyCase{"BackspaceToEmpty", "7", 1, Qt::Key_Backspace, Qt::NoModifier, "0", false},
        TKeyCase{"DeleteToEmpty", "7", 0, Qt::Key_Delete, Qt::NoModifier, "0", false},
        TKeyCase{"CursorKeysPass", "12", 2, Qt::Key_Left, Qt::NoModifier, "12", false},
        TKeyCase{"Paste", "12", 2, Qt::Key_V, Qt::ControlModifier, "12", true},
        TKeyCase{"Cut", "12", 2, Qt::Key_X, Qt::ControlModifier, "12", true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The CV box beside each mean is open exactly for the kinds of the list that take a CV, and
// filters keys like the other number boxes.
TEST_F(DialogWidgetsTest, TheCVBoxIsOpenOnlyForKindsThatTakeOne) {
    TClassDialogFields Class;
    Class.InitDialog();
    ClassForm.Load(Class);
    TServerDialogFields Server;
    Server.InitDialog(std::nullopt);
    ServerForm.Load(Server);
    const std::pair<QComboBox*, QLineEdit*> Boxes[] = {{ClassForm.DistTimeBox, ClassForm.ACVEdt},
                                                       {ServerForm.PDistBox, ServerForm.PCVEdt}};
    for (const auto& [List, CV] : Boxes) {
        EXPECT_FALSE(CV->isEnabled());  // "Exponential" first
        ASSERT_EQ(List->count(), 6);
        for (int Item = 0; Item < List->count(); ++Item) {
            List->setCurrentIndex(Item);
            const std::string Name = List->currentText().toStdString();
            EXPECT_EQ(CV->isEnabled(),
                      Name == "Gamma" || Name == "Lognormal" || Name == "Hyperexponential")
                << Name;
        }
        // setEditText changes the text but leaves the current index on the last item of the loop,
        // so the CV box has to follow the text and not the index.
        List->setEditText("gamma");  // typed, in any case
        EXPECT_TRUE(CV->isEnabled());
        Recorder.Beeps = 0;
        Type(CV, "0.5", 3, Qt::Key_Period);
        Type(CV, "0.5", 3, Qt::Key_A);
        EXPECT_EQ(CV->text(), "0.5");
        // One beep for the second point and one for the letter; the count is not reset between the
        // two keys.
        EXPECT_EQ(Recorder.Beeps, 2);
        Type(CV, "0.5", 3, Qt::Key_2);
        EXPECT_EQ(CV->text(), "0.52");
    }
}

// The profile button opens the profile dialog on the class's profile; OK there brings the
// edited periods back, and a profile that cannot be used keeps the dialog open.
TEST_F(DialogWidgetsTest, TheProfileDialogEditsTheClassProfile) {
    TClassDialogFields Class;
    Class.InitDialog();
    // Periods are parted by semicolons, a period's start and its value by a colon, so row 1 of the
    // grid holds 8 and 1.5.
    Class.ProfileText = "0:0.2;8:1.5";
    ClassForm.Load(Class);
    EXPECT_EQ(ClassForm.ProfileLbl->text(), "2 periods");
    // Registered before the button is clicked, since the click returns only when the profile
    // dialog has closed. The body runs inside that dialog's event loop.
    WhenModal([this](QWidget* Modal) {
        auto* Form = qobject_cast<TProfileForm*>(Modal);
        ASSERT_NE(Form, nullptr);
        ASSERT_EQ(Form->PeriodGrid->rowCount(), 2);
        EXPECT_EQ(Form->PeriodGrid->item(1, 1)->text(), "1.5");
        QTest::mouseClick(Form->AddBtn, Qt::LeftButton);
        Form->PeriodGrid->setItem(2, 0, new QTableWidgetItem("7"));  // before 8: refused
        Form->PeriodGrid->setItem(2, 1, new QTableWidgetItem("0.6"));
        QTest::mouseClick(Form->OkBtn, Qt::LeftButton);
        EXPECT_TRUE(Form->isVisible());
        // Asserted before the message is read, because indexing an empty vector would be
        // undefined. The message counts from one, so grid row 2 is its period 3.
        ASSERT_EQ(Recorder.Messages.size(), 1u);
        EXPECT_EQ(Recorder.Messages[0],
                  "This profile cannot be used: period 3 does not start after the one before it.");
        // 17 lies after the 8 of the row before, so the same row now passes. The item exists
        // because setItem put it there above.
        Form->PeriodGrid->item(2, 0)->setText("17");
        QTest::mouseClick(Form->OkBtn, Qt::LeftButton);
        EXPECT_FALSE(Form->isVisible());
    });
    QTest::mouseClick(ClassForm.ProfileBtn, Qt::LeftButton);
    // The label follows the accepted profile at once, before Store has copied anything into the
    // fields.
    EXPECT_EQ(ClassForm.ProfileLbl->text(), "3 periods");
    ClassForm.Store(Class);
    EXPECT_EQ(Class.ProfileText, "0:0.2;8:1.5;17:0.6");
}

// The shifts button opens the shifts dialog on the server's shifts; OK there brings the edited
// periods back, a period that cannot be used keeps the dialog open naming its row, and Cancel
// keeps the shifts the server had.
TEST_F(DialogWidgetsTest, TheShiftsDialogEditsTheServersShifts) {
    TServerDialogFields Server;
    Server.InitDialog(std::nullopt);
    Server.ShiftsText = "8-12;13-17";
    ServerForm.Load(Server);
    EXPECT_EQ(ServerForm.ShiftsLbl->text(), "2 shifts");
    EXPECT_EQ(ServerForm.ShiftsLbl->toolTip(), "8-12;13-17");
    WhenModal([this](QWidget* Modal) {
        auto* Form = qobject_cast<TShiftsForm*>(Modal);
        ASSERT_NE(Form, nullptr);
        ASSERT_EQ(Form->PeriodGrid->rowCount(), 2);
        EXPECT_EQ(Form->PeriodGrid->item(1, 0)->text(), "13");
        QTest::mouseClick(Form->AddBtn, Qt::LeftButton);
        Form->PeriodGrid->setItem(2, 0, new QTableWidgetItem("16"));  // before 17: refused
        Form->PeriodGrid->setItem(2, 1, new QTableWidgetItem("20"));
        QTest::mouseClick(Form->OkBtn, Qt::LeftButton);
        EXPECT_TRUE(Form->isVisible());
        ASSERT_EQ(Recorder.Messages.size(), 1u);
        // The new shift starts at 16 while the one before it ends at 17. Rows are counted from one
        // in the message, so grid row 2 is named as row 3.
        EXPECT_EQ(Recorder.Messages[0],
                  "The shift in row 3 does not start after the one before it ends.");
        Form->PeriodGrid->item(2, 0)->setText("18");
        QTest::mouseClick(Form->OkBtn, Qt::LeftButton);
        EXPECT_FALSE(Form->isVisible());
    });
    QTest::mouseClick(ServerForm.ShiftsBtn, Qt::LeftButton);
    EXPECT_EQ(ServerForm.ShiftsLbl->text(), "3 shifts");

    // Opens the dialog again on the three accepted shifts, removes a row and edits another, then
    // cancels. Both kinds of change have to be dropped.
    WhenModal([](QWidget* Modal) {
        auto* Form = qobject_cast<TShiftsForm*>(Modal);
        ASSERT_NE(Form, nullptr);
        QTest::mouseClick(Form->RemoveBtn, Qt::LeftButton);
        Form->PeriodGrid->item(0, 0)->setText("6");
        QTest::mouseClick(Form->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(ServerForm.ShiftsBtn, Qt::LeftButton);
    // Stored only after the cancelled round, so the text shows the first round's 18-20 kept and
    // the second round's 6 gone.
    ServerForm.Store(Server);
    EXPECT_EQ(Server.ShiftsText, "8-12;13-17;18-20");
}

// The choice for the jobs waiting at the day's end: shifts made anew propose serving them in
// overtime; shifts that are there keep their setting, none being the described wait.
TEST_F(DialogWidgetsTest, TheShiftsDialogSaysWhatBecomesOfTheJobsWaitingAtTheDaysEnd) {
    {
        TShiftsForm Form;
        Form.Load("");
        // The same empty setting selects entry 1 here and entry 0 in the next block, so the
        // outcome depends on the shifts loaded before it; keep Load ahead of LoadClosing.
        Form.LoadClosing("");
        EXPECT_EQ(Form.ClosingBox->currentIndex(), 1);
        EXPECT_EQ(Form.ClosingText(), "");  // no shift typed: nothing set
        Form.PeriodGrid->insertRow(0);
        Form.PeriodGrid->setItem(0, 0, new QTableWidgetItem("8"));
        Form.PeriodGrid->setItem(0, 1, new QTableWidgetItem("17"));
        // The proposed entry counts as a setting once the table holds a shift, even though nobody
        // touched the box.
        EXPECT_EQ(Form.ClosingText(), "Serve");
    }
    {
        TShiftsForm Form;
        Form.Load("8-17");
        Form.LoadClosing("");
        EXPECT_EQ(Form.ClosingBox->currentIndex(), 0);
        EXPECT_EQ(Form.ClosingText(), "");
        // Entry 0 gives an empty text, entry 1 "Serve" and entry 2 "Leave".
        Form.ClosingBox->setCurrentIndex(2);
        EXPECT_EQ(Form.ClosingText(), "Leave");
    }
    {
        TShiftsForm Form;
        Form.Load("8-17");
        // The lower-case word is matched to entry 1 regardless of case, yet comes back as "serve"
        // and not as the dialog's own "Serve", so opening the dialog does not alter the case.
        Form.LoadClosing("serve");
        EXPECT_EQ(Form.ClosingBox->currentIndex(), 1);
        EXPECT_EQ(Form.ClosingText(), "serve");  // left alone: as it was
    }
}

// The dialog and the text agree both ways: what it shows of a text is what OK gives back, and
// rows typed in give the text the case file keeps. A table left untouched gives back the very
// text it was opened on, even one not in that form.
TEST_F(DialogWidgetsTest, TheShiftsDialogAndTheTextAgreeBothWays) {
    struct TCase {
        const char* Text;
        std::vector<std::pair<const char*, const char*>> Cells;
    };
    // The edges of the rule: a shift may start at the very hour the one before it ends, as in
    // 12-17 after 8-12, and 0 and 24 are both usable hours. No shifts at all is valid too.
    const TCase Cases[] = {
        {"", {}},
        {"8-12;13-17", {{"8", "12"}, {"13", "17"}}},
        {"8-12;12-17", {{"8", "12"}, {"12", "17"}}},
        {"0-6;22-24", {{"0", "6"}, {"22", "24"}}},
        {"7.5-16.25", {{"7.5", "16.25"}}},
    };
    for (const TCase& C : Cases) {
        // First direction, from text to table and back, with no cell touched.
        TShiftsForm Shown;
        Shown.Load(C.Text);
        ASSERT_EQ(Shown.PeriodGrid->rowCount(), static_cast<int>(C.Cells.size())) << C.Text;
        for (int Row = 0; Row < Shown.PeriodGrid->rowCount(); ++Row) {
            EXPECT_EQ(Shown.PeriodGrid->item(Row, 0)->text(), C.Cells[Row].first);
            EXPECT_EQ(Shown.PeriodGrid->item(Row, 1)->text(), C.Cells[Row].second);
        }
        EXPECT_EQ(Shown.ShiftsText(), C.Text);

        // Second direction, from an empty table through typed rows to the text. A separate form is
        // used so that no loaded text can be handed back instead.
        TShiftsForm Typed;
        Typed.Load("");
        for (const auto& [From, To] : C.Cells) {
            QTest::mouseClick(Typed.AddBtn, Qt::LeftButton);
            const int Row = Typed.PeriodGrid->rowCount() - 1;
            Typed.PeriodGrid->setItem(Row, 0, new QTableWidgetItem(From));
            Typed.PeriodGrid->setItem(Row, 1, new QTableWidgetItem(To));
        }
        // Called directly instead of running the dialog modally; the Accepted result then shows
        // that the check on the rows let them pass.
        Typed.accept();
        EXPECT_EQ(Typed.result(), QDialog::Accepted) << C.Text;
        EXPECT_EQ(Typed.ShiftsText(), C.Text);
    }
    EXPECT_TRUE(Recorder.Messages.empty());

    TShiftsForm Form;
    Form.Load(" 08-12 ;13-17");
    EXPECT_EQ(Form.ShiftsText(), " 08-12 ;13-17");
    // One edited cell makes the whole text be written anew: the untouched first row changes from "
    // 08-12 " to "8-12" as well.
    Form.PeriodGrid->item(1, 1)->setText("18");
    EXPECT_EQ(Form.ShiftsText(), "8-12;13-18");
}

TEST_F(DialogWidgetsTest, MinusOverASelectionAtTheStartLooksAtTheWholeText) {
    // "-1" fully selected: the typed minus would replace it, but the text holds a minus already.
    Type(ClassForm.ATimeEdt, "-1", 0, Qt::Key_Minus, Qt::NoModifier, 2);
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "-1");
    EXPECT_EQ(Recorder.Beeps, 1);
    // "12" with "1" selected: the selection starts at the front, so the minus replaces it.
    Type(ClassForm.ATimeEdt, "12", 0, Qt::Key_Minus, Qt::NoModifier, 1);
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "-2");
}

TEST_F(DialogWidgetsTest, TheRegionalSeparatorIsAcceptedBesideThePoint) {
    // FormatSettings is shared by the whole program, so it is saved and put back. The checks up to
    // there are EXPECTs, which go on after a failure; an ASSERT would leave the test before the
    // restore and pass the comma on to later tests.
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    Type(ClassForm.ATimeEdt, "15", 1, Qt::Key_Comma);
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "1,5");
    Type(ClassForm.ATimeEdt, "1,5", 3, Qt::Key_Period);  // one separator of either kind
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "1,5");
    Type(ClassForm.ATimeEdt, "15", 1, Qt::Key_Period);
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "1.5");
    // Restored before the last check and not at the end, because that check needs the saved
    // separator in force.
    FormatSettings = Saved;
    Type(ClassForm.ATimeEdt, "15", 1, Qt::Key_Comma);  // under a point locale a comma is refused
    EXPECT_EQ(ClassForm.ATimeEdt->text(), "15");
}

TEST_F(DialogWidgetsTest, ClassOkWithoutALetterSaysSoAndStaysOpen) {
    TClassDialogFields Fields;
    Fields.InitDialog();
    ClassForm.Load(Fields);
    // Shown without a modal loop, so each click returns at once and the form's state can be read
    // right after it.
    ClassForm.show();
    ClassForm.ClassBox->setEditText("");
    QTest::mouseClick(ClassForm.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(ClassForm.isVisible());
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    EXPECT_EQ(Recorder.Messages[0],
              "A class needs a letter: choose one in the Class box or type one.");

    // Typed into the form that stayed open, which shows that a refused OK can be followed by a
    // successful one.
    ClassForm.ClassBox->setEditText("Q");  // a typed letter is taken as it stands
    QTest::mouseClick(ClassForm.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(ClassForm.isVisible());
    EXPECT_EQ(ClassForm.result(), QDialog::Accepted);
}

TEST_F(DialogWidgetsTest, ShownModallyTheFieldsComeBackAsTheUserLeftThem) {
    // Works on the fixture's own forms, so the callbacks below can reach their fields directly
    // without casting the modal widget.
    TQtRowDialogs Dialogs(ClassForm, ServerForm);
    TClassDialogFields Class;
    Class.InitDialog();
    Class.ClassBox.Items = {"B", "D"};
    Class.ClassBox.Text = "D";
    WhenModal([this](QWidget*) {
        EXPECT_EQ(ClassForm.ClassBox->currentText(), "D");
        EXPECT_EQ(ClassForm.MaxWaitEdt->text(), "9999");
        ClassForm.ClassNameEdt->setText("Typed");
        ClassForm.DistTimeBox->setCurrentIndex(2);
        // Enter presses OK, also from the letter list's own edit field.
        QTest::keyClick(ClassForm.ClassBox->lineEdit(), Qt::Key_Return);
    });
    // Returns after the callback's Enter has closed the form, with the fields already written
    // back.
    EXPECT_TRUE(Dialogs.ShowClassDialog(Class));
    EXPECT_EQ(Class.ClassNameEdt, "Typed");
    EXPECT_EQ(Class.DistTimeBox.Text, "Constant");
    EXPECT_EQ(Class.ClassBox.Text, "D");

    TServerDialogFields Server;
    // The number given here is proposed as the cost per time unit and appears in its box as "2.5".
    Server.InitDialog(2.5);
    WhenModal([this](QWidget*) {
        EXPECT_EQ(ServerForm.CostTimeEdt->text(), "2.5");
        EXPECT_TRUE(ServerForm.ProtocolItemsGrp->button(1)->isChecked());
        // Entry 1 is the initial choice, so picking entry 0 is a real change that can be told from
        // the default in the fields afterwards.
        ServerForm.ProtocolItemsGrp->button(0)->click();
        ServerForm.ServerNameEdt->setText("Kept");
        QTest::keyClick(ServerForm.PDistBox->lineEdit(), Qt::Key_Escape);  // Escape cancels
    });
    // False only tells the caller that the user cancelled; the fields are written back all the
    // same, so they may not be taken as unchanged.
    EXPECT_FALSE(Dialogs.ShowServerDialog(Server));
    // Cancelled, yet the dialog keeps what was typed for its next use.
    EXPECT_EQ(Server.ServerNameEdt, "Kept");
    EXPECT_EQ(Server.ProtocolRgrp, 0);
    EXPECT_EQ(Server.ServerNbrEdt, "1");
}

}  // namespace
