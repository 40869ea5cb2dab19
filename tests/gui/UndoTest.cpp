// Undo and Redo of every kind of change to a case: each edit undone gives back the very file
// that was saved before it, redone the file after it; the modified marker follows the history.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTextCursor>

#include "GuiFixture.h"
#include "platform/qt/Guarded.h"

namespace {

// Each test works on a private copy of bank.sim in the fixture's folder. Saved holds the bytes the
// program itself writes for the untouched case, so an undo is judged by saving again and comparing
// whole files, not by looking at single fields.
class UndoTest : public GuiTest {
protected:
    // bank.sim copied into the test's folder and opened, then saved once: the case's own bytes.
    void OpenBank() {
        Path = Folder.filePath(QStringLiteral("bank.sim")).toStdString();
        ASSERT_TRUE(QFile::copy(QStringLiteral(WAITLINE_EXAMPLES_DIR "/bank.sim"),
                                QString::fromStdString(Path)));
        ASSERT_TRUE(Form->OpenCase(Path));
        // The saved bytes come from the program's own writer, not from the example file, so
        // differences in layout between the two cannot pass for a failed undo.
        ASSERT_TRUE(Form->Save1Click());
        Saved = Bytes();
        ASSERT_FALSE(Saved.isEmpty());
    }
    // Saving has a side effect the tests rely on: it makes the current place in the history the
    // unmodified one, so later undos and redos are measured from here.
    QByteArray SaveAndRead() {
        EXPECT_TRUE(Form->Save1Click());
        return Bytes();
    }
    // A file that cannot be opened gives an empty array, which OpenBank turns into a failure;
    // otherwise two unreadable files would compare as equal.
    QByteArray Bytes() const {
        QFile File(QString::fromStdString(Path));
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    std::string Path;
    QByteArray Saved;
};

// One kind of edit. Edit must make exactly one undo step and must change the saved file, since the
// loop below checks both for every entry.
struct TEditCase {
    const char* Name;
    std::function<void(TForm1&, TScriptedRowDialogs&)> Edit;
};

const TEditCase EditCases[] = {
    {"delete class B with Del",
     [](TForm1& F, TScriptedRowDialogs&) {
         // Rows are counted with the header rows, so the first class is in row 2 and class B in
         // row 3.
         F.Widgets().Custgrid->SetRow(3);
         F.CustgridKeyUp(Qt::Key_Delete);
     }},
    {"class dialog OK",
     [](TForm1& F, TScriptedRowDialogs& D) {
         // The handler stands in for the user at the dialog: it fills the fields and returns true
         // for OK, false for Cancel. It has to be set before the click that opens the dialog.
         D.OnClass = [](TClassDialogFields& Fields) {
             Fields.ClassNameEdt = "Walk-in";
             Fields.ATimeEdt = "3.5";
             return true;
         };
         F.Widgets().Custgrid->SetRow(2);
         F.CustgridClick();
     }},
    {"arrival profile from the class dialog",
     [](TForm1& F, TScriptedRowDialogs& D) {
         D.OnClass = [](TClassDialogFields& Fields) {
             Fields.ProfileText = "0:1;9:2;17:1";
             return true;
         };
         F.Widgets().Custgrid->SetRow(3);
         F.CustgridClick();
     }},
    {"new class with Ins",
     [](TForm1& F, TScriptedRowDialogs&) { F.CustgridKeyUp(Qt::Key_Insert); }},
    {"server dialog OK",
     [](TForm1& F, TScriptedRowDialogs& D) {
         D.OnServer = [](TServerDialogFields& Fields) {
             Fields.PTimeEdt = "5";
             Fields.ServerNameEdt = "Teller Bea";
             return true;
         };
         F.Widgets().Servergrid->SetRow(4);
         F.ServergridClick();
     }},
    {"shifts from the server dialog",
     [](TForm1& F, TScriptedRowDialogs& D) {
         D.OnServer = [](TServerDialogFields& Fields) {
             Fields.ShiftsText = "8-12;13-17";
             return true;
         };
         F.Widgets().Servergrid->SetRow(2);
         F.ServergridClick();
     }},
    {"delete a server line",
     [](TForm1& F, TScriptedRowDialogs&) {
         F.Widgets().Servergrid->SetRow(5);
         F.ServergridKeyUp(Qt::Key_Delete);
     }},
    {"server line up",
     [](TForm1& F, TScriptedRowDialogs&) {
         // Row 3 is the second server line, the highest that can still move up; from row 2 the
         // button does nothing and no step would be made.
         F.Widgets().Servergrid->SetRow(3);
         F.ServerUpBtnClick();
     }},
    {"server line down",
     [](TForm1& F, TScriptedRowDialogs&) {
         F.Widgets().Servergrid->SetRow(4);
         F.ServerDownBtnClick();
     }},
    {"description typed",
     [](TForm1& F, TScriptedRowDialogs&) { QTest::keyClicks(F.Widgets().Memo1, "!"); }},
    {"run length typed",
     [](TForm1& F, TScriptedRowDialogs&) { QTest::keyClicks(F.Widgets().RunTimeEdt, "0"); }},
    {"seed typed",
     [](TForm1& F, TScriptedRowDialogs&) { QTest::keyClicks(F.Widgets().SeedEdt, "42"); }},
    {"replications typed",
     [](TForm1& F, TScriptedRowDialogs&) {
         // With the old text selected the typed 5 replaces it; without that it would be added to
         // the number already there.
         F.Widgets().ReplicationsBox->lineEdit()->selectAll();
         QTest::keyClicks(F.Widgets().ReplicationsBox->lineEdit(), "5");
     }},
    {"warm-up typed",
     [](TForm1& F, TScriptedRowDialogs&) {
         F.Widgets().WarmUpEdt->selectAll();
         QTest::keyClicks(F.Widgets().WarmUpEdt, "30");
     }},
};

// Each edit goes through undo, redo, undo and redo, with a save after every move. Saving at both
// ends of the step shows that the unmodified place can lie before the step as well as after it.
TEST_F(UndoTest, EveryKindOfEditIsUndoneToTheSavedBytesAndRedone) {
    Form->show();
    for (const TEditCase& Case : EditCases) {
        SCOPED_TRACE(Case.Name);
        OpenBank();
        EXPECT_FALSE(Form->UndoStack().canUndo());
        // An exception from the edit is reported as an error message here instead of ending the
        // whole loop, and the checks below then fail under the case's name.
        Guarded([&] { Case.Edit(*Form, Dialogs); });
        EXPECT_TRUE(Form->Modified);
        EXPECT_TRUE(Form->isWindowModified());
        ASSERT_TRUE(Form->Widgets().Undo1->isEnabled());
        // One step however many keys were typed: the 42 in the seed box is two key presses and
        // still counts as one.
        EXPECT_EQ(Form->UndoStack().count(), 1);

        // Undone back to the saved state: no unsaved changes, and the file is the same.
        Form->Widgets().Undo1->trigger();
        EXPECT_FALSE(Form->Modified);
        EXPECT_FALSE(Form->isWindowModified());
        // This save is made with the step undone, so the unmodified place stays before the step
        // and the redo that follows must set Modified again.
        EXPECT_EQ(SaveAndRead(), Saved);

        Form->Widgets().Redo1->trigger();
        EXPECT_TRUE(Form->Modified);
        const QByteArray Edited = SaveAndRead();
        // Guards the whole round: an edit that never reached the file would make all the
        // comparisons with Saved succeed for nothing.
        EXPECT_NE(Edited, Saved);
        // The edited file is now the saved one; undoing leaves it.
        Form->Widgets().Undo1->trigger();
        EXPECT_TRUE(Form->Modified);
        EXPECT_EQ(SaveAndRead(), Saved);
        Form->Widgets().Redo1->trigger();
        EXPECT_EQ(SaveAndRead(), Edited);
        Form->Modified = false;
        // The next round's OpenBank copies to the same path, which fails while the file exists.
        // The result for the .bak file is not checked, so its absence is no failure.
        ASSERT_TRUE(QFile::remove(QString::fromStdString(Path)));
        QFile::remove(QString::fromStdString(Path) + ".bak");
    }
}

TEST_F(UndoTest, DeletedClassComesBackWithCtrlZAndGoesAgainWithBothRedoKeys) {
    OpenBank();
    Form->show();
    QApplication::setActiveWindow(Form.get());
    // Shortcuts such as Ctrl+Z are only matched in the active window, so the keys below would be
    // lost if sent earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    Form->Widgets().Custgrid->setFocus();
    Form->Widgets().Custgrid->SetRow(3);
    QTest::keyClick(Form->Widgets().Custgrid, Qt::Key_Delete);
    ASSERT_EQ(Form->CustTable.Cell(0, 3), "");
    // The menu text carries the name of the step that would be undone.
    EXPECT_EQ(Form->Widgets().Undo1->text(), "&Undo Delete class");
    QTest::keySequence(Form.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Form->CustTable.Cell(0, 3), "B");
    EXPECT_EQ(Form->Widgets().Custgrid->Row(), 3);  // the selection is back on the row
    EXPECT_FALSE(Form->isWindowModified());
    QTest::keySequence(Form.get(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_EQ(Form->CustTable.Cell(0, 3), "");
    // Undone once more so that Ctrl+Y has something to redo; the class must be gone again after
    // it.
    QTest::keySequence(Form.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTest::keySequence(Form.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(Form->CustTable.Cell(0, 3), "");

    // From a text box the keys reach the case's history too, not the box's own.
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "0");
    Form->Widgets().RunTimeEdt->setFocus();
    QTest::keySequence(Form->Widgets().RunTimeEdt, QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "480");
    // The first Ctrl+Z took 4800 back to 480. This one goes on to the step before, the class
    // deletion, which the text box's own history knows nothing about.
    QTest::keySequence(Form->Widgets().RunTimeEdt, QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Form->CustTable.Cell(0, 3), "B");
    EXPECT_FALSE(Form->isWindowModified());
}

TEST_F(UndoTest, TypingInOneBoxIsOneStepAndTypingItBackIsNone) {
    OpenBank();
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "00");
    QTest::keyClicks(Form->Widgets().SeedEdt, "7");
    // Moving on to another box ends the step: 00 in the run length is one, 7 in the seed is the
    // second. Undoing the latter leaves 48000 standing.
    EXPECT_EQ(Form->UndoStack().count(), 2);
    Form->Widgets().Undo1->trigger();
    EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "48000");
    Form->Widgets().Undo1->trigger();
    EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "480");
    EXPECT_FALSE(Form->Modified);
    // Typed away from the saved text and back: the case is as saved.
    Form->UndoStack().clear();
    QTest::keyClicks(Form->Widgets().Memo1, "x");
    EXPECT_TRUE(Form->Modified);
    QTest::keyClick(Form->Widgets().Memo1, Qt::Key_Backspace);
    EXPECT_FALSE(Form->Modified);
    // A step whose typing has been taken back is removed from the history, not kept as an undo
    // that changes nothing.
    EXPECT_EQ(Form->UndoStack().count(), 0);
    // Undone typing in the description leaves the cursor where the typing was.
    QTextCursor At = Form->Widgets().Memo1->textCursor();
    At.setPosition(5);
    Form->Widgets().Memo1->setTextCursor(At);
    QTest::keyClicks(Form->Widgets().Memo1, "xyz");
    Form->Widgets().Undo1->trigger();
    // Typing moved the cursor from 5 to 8. Setting the whole text anew would put it at 0, so undo
    // has to place it itself.
    EXPECT_EQ(Form->Widgets().Memo1->textCursor().position(), 5);
}

TEST_F(UndoTest, NewAndOpenStartANewHistory) {
    OpenBank();
    Form->Widgets().Custgrid->SetRow(3);
    Form->CustgridKeyUp(Qt::Key_Delete);
    // Answers the question about unsaved changes that the deletion brings up when a new case is
    // asked for.
    Prompts.Answers.push_back(TAnswer::No);
    Guarded([&] { Form->New1Click(); });
    EXPECT_FALSE(Form->UndoStack().canUndo());
    EXPECT_FALSE(Form->Widgets().Undo1->isEnabled());
    // A new case is unsaved until it is saved, whatever is undone in it.
    EXPECT_TRUE(Form->Modified);
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "9");
    // This returns to the very start of the history, which in an opened case would be the saved
    // state. A new case has no saved state, so Modified stays true.
    Form->Widgets().Undo1->trigger();
    EXPECT_TRUE(Form->Modified);

    Prompts.Answers.push_back(TAnswer::No);
    ASSERT_TRUE(Form->OpenCase(Path));
    EXPECT_FALSE(Form->UndoStack().canUndo());
    EXPECT_FALSE(Form->Modified);
    // The deletion was never saved, so reading the file again brings class B back without any
    // undo.
    EXPECT_EQ(Form->CustTable.Cell(0, 3), "B");
}

TEST_F(UndoTest, CancelledDialogsAndKeysThatChangeNothingMakeNoStep) {
    OpenBank();
    Dialogs.OnClass = [](TClassDialogFields&) { return false; };
    Form->Widgets().Custgrid->SetRow(2);
    Form->CustgridClick();
    // A key the grid has no action for, unlike Insert and Delete, must not leave an empty step.
    Form->CustgridKeyUp(Qt::Key_A);
    Form->Widgets().Servergrid->SetRow(2);
    Form->ServerUpBtnClick();  // the first line has no line above it
    EXPECT_EQ(Form->UndoStack().count(), 0);
    EXPECT_FALSE(Form->Modified);
}

TEST_F(UndoTest, EditCopyCopiesFromTheControlWithTheFocus) {
    OpenBank();
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    // Emptied first, so that text left by something else cannot satisfy the check below.
    QApplication::clipboard()->clear();
    Form->Widgets().Custgrid->setFocus();
    Form->Widgets().Custgrid->SetRow(3);
    Form->Widgets().Copy1->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Business customer"));
    // The same menu action now copies from the text box, because only the focus has moved; the
    // grid still has its row 3.
    Form->Widgets().RunTimeEdt->setFocus();
    Form->Widgets().RunTimeEdt->selectAll();
    Form->Widgets().Copy1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "480");
    // The key stays the control's own: Ctrl+C in a text box copies from it.
    Form->Widgets().SeedEdt->setText("77");
    Form->Widgets().SeedEdt->setFocus();
    Form->Widgets().SeedEdt->selectAll();
    QTest::keySequence(Form->Widgets().SeedEdt, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "77");
}

}  // namespace
