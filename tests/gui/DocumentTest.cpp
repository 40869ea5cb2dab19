// The case as a document: New, Open, Save, Save As, the close question and the page rule.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "GuiFixture.h"
#include "case/CaseFolder.h"
#include "platform/qt/Guarded.h"

namespace {

// Each test gets its own window and temporary folder from the fixture, drives the File commands
// through the click handlers, and then reads what the scripted prompts recorded. Answers and file
// paths must be queued before the command that uses them, because the handlers ask while they run.
class DocumentTest : public GuiTest {
protected:
    // Only builds the path; nothing is created, so it can also name a file whose folder does not
    // exist.
    std::string PathOf(const char* Name) const { return Folder.filePath(Name).toStdString(); }
    // Closes the window as the close box does; true when it closed.
    bool TryClose() {
        Form->show();
        // Qt delivers the close event inside close() and returns false when the window refuses it,
        // so any question has been asked and answered by the time this returns.
        return Form->close();
    }
};

TEST_F(DocumentTest, NewGivesAFreshNamedCaseThatIsModified) {
    EnterSmallCase();
    // With the flag clear, New replaces the entries above without asking, although they were never
    // saved.
    Form->Modified = false;
    Guarded([&] { Form->New1Click(); });
    EXPECT_TRUE(Prompts.Questions.empty());  // nothing unsaved to ask about
    // Qt's [*] marks the place of the modified sign; windowTitle() returns it as written, so this
    // text is the same for a modified and an unmodified case.
    EXPECT_EQ(Form->windowTitle(), "New problem[*]");
    EXPECT_EQ(Form->CaseFileName, "New problem");
    // Entries start at row 2, so three rows mean one entry row, still blank.
    EXPECT_EQ(Form->CustTable.RowCount(), 3);
    EXPECT_EQ(Form->ServerTable.RowCount(), 3);
    EXPECT_FALSE(Form->CustTable.IsEntry(2));
    // Cell takes the column first, then the row.
    EXPECT_EQ(Form->CustTable.Cell(0, 0), "Class");
    EXPECT_EQ(Form->Widgets().Memo1->toPlainText(), "Problem description here.");
    EXPECT_TRUE(Form->Modified);
    // Closing right away asks about the new case.
    Prompts.Answers.push_back(TAnswer::No);
    EXPECT_TRUE(TryClose());
    ASSERT_EQ(Prompts.Questions.size(), 1u);
    EXPECT_EQ(Prompts.Questions[0], "Save case New problem?");
}

TEST_F(DocumentTest, NewWithUnsavedChangesAsksFirst) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("10");
    Prompts.Answers.push_back(TAnswer::No);
    Guarded([&] { Form->New1Click(); });
    ASSERT_EQ(Prompts.Questions.size(), 1u);
    EXPECT_EQ(Prompts.Questions[0], "Save current case first?");
    // No throws the edits away and lets New go on.
    EXPECT_FALSE(Form->CustTable.IsEntry(2));
    // Yes with a cancelled Save As ends New: the edits stay.
    EnterSmallCase();
    Form->CaseFileName.clear();
    // The New above left the case modified, so the next one asks again. Yes finds no file name and
    // turns to Save As, which is cancelled because no path is queued.
    Prompts.Answers.push_back(TAnswer::Yes);
    Guarded([&] { Form->New1Click(); });
    EXPECT_EQ(Prompts.SaveRequests.size(), 1u);
    EXPECT_TRUE(Form->CustTable.IsEntry(2));
}

TEST_F(DocumentTest, OpenAsksToSaveThenCancelLeavesEverything) {
    // Setting the text from code is enough to mark the case as modified.
    Form->Widgets().RunTimeEdt->setText("10");
    // A marker title: if the cancelled Open renamed the window, the check below would show it.
    Form->setWindowTitle("before");
    Prompts.Answers.push_back(TAnswer::No);
    Guarded([&] { Form->Open1Click(); });
    ASSERT_EQ(Prompts.Questions.size(), 1u);
    EXPECT_EQ(Prompts.Questions[0], "Save current case first?");
    ASSERT_EQ(Prompts.OpenRequests.size(), 1u);
    const TFileDialogRequest& Request = Prompts.OpenRequests[0];
    EXPECT_EQ(Request.Title, "Select a simulation case description file");
    EXPECT_EQ(Request.Filter, "Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*");
    EXPECT_EQ(Request.DefaultExt, "sim");
    // No case file yet: the documents folder, never the program's own folder.
    EXPECT_EQ(Request.InitialPath, DocumentsFolder());
    EXPECT_NE(Request.InitialPath, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(Form->windowTitle(), "before");
    EXPECT_TRUE(Form->Modified);
    EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "10");
}

TEST_F(DocumentTest, SaveAsThenOpenBringsTheCaseBack) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("1440");
    Form->Widgets().Memo1->setPlainText("Two lines\nof description");
    const std::string Path = PathOf("bank.sim");
    // One queued path serves one dialog, whether it opens or saves.
    Prompts.Files.push_back(Path);
    EXPECT_TRUE(Form->Save1Click());  // no name yet: asks for one
    ASSERT_EQ(Prompts.SaveRequests.size(), 1u);
    EXPECT_EQ(Prompts.SaveRequests[0].Title, "Select or enter name to save simulation case");
    EXPECT_EQ(Prompts.SaveRequests[0].Filter, "Simulation Case(*.sim)|*.sim|All files(*.*)|*.*");
    EXPECT_EQ(Prompts.SaveRequests[0].DefaultExt, "sim");
    EXPECT_EQ(Prompts.SaveRequests[0].InitialPath, DocumentsFolder());  // no name yet
    // The title shows only the file name, while CaseFileName keeps the full path.
    EXPECT_EQ(Form->windowTitle(), "bank.sim[*]");
    EXPECT_FALSE(Form->Modified);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path)));

    // The save cleared Modified, so this New asks nothing. It blanks the tables and the
    // description, so the values checked after Open must come from the file.
    Guarded([&] { Form->New1Click(); });
    // New marks its fresh case as modified, so Open asks before it shows its dialog.
    Prompts.Answers.push_back(TAnswer::No);
    Prompts.Files.push_back(Path);
    Guarded([&] { Form->Open1Click(); });
    EXPECT_EQ(Form->CaseFileName, Path);
    EXPECT_EQ(Form->windowTitle(), "bank.sim[*]");
    EXPECT_FALSE(Form->Modified);
    EXPECT_EQ(Form->CustTable.Cell(0, 2), "A");
    EXPECT_EQ(Form->ServerTable.Cell(1, 2), "Desk");
    EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "1440");
    EXPECT_EQ(Form->Widgets().Memo1->toPlainText(), "Two lines\nof description");
    // After loading, a blank entry row still follows the last filled one.
    EXPECT_FALSE(Form->CustTable.IsEntry(Form->CustTable.RowCount() - 1));

    // Save As proposes the current file; Open starts in its folder.
    Guarded([&] { Form->SaveAs1Click(); });
    ASSERT_EQ(Prompts.SaveRequests.size(), 2u);
    // The Save As above is cancelled and leaves the name alone, so the Open that follows still has
    // a folder to start in.
    EXPECT_EQ(Prompts.SaveRequests[1].InitialPath, Path);
    Guarded([&] { Form->Open1Click(); });
    ASSERT_EQ(Prompts.OpenRequests.size(), 2u);
    EXPECT_EQ(Prompts.OpenRequests[1].InitialPath, Folder.path().toStdString());
}

// A case that was never saved has no file to write to: Save asks for one, starting with the
// case's name as a case file in the documents folder.
TEST_F(DocumentTest, SaveOfANeverSavedCaseIsSaveAs) {
    // Makes the documents folder the test's own, so the proposed path can be compared in full.
    qputenv("XDG_DOCUMENTS_DIR", Folder.path().toUtf8());
    Guarded([&] { Form->New1Click(); });
    EXPECT_FALSE(Form->Save1Click());  // cancelled
    ASSERT_EQ(Prompts.SaveRequests.size(), 1u);
    EXPECT_EQ(Prompts.SaveRequests[0].InitialPath, PathOf("New problem.sim"));
    EXPECT_FALSE(QDir(Folder.path()).exists("New problem"));
    // A new case has a name but no path, so a non-empty CaseFileName does not prove that a file
    // exists.
    EXPECT_EQ(Form->CaseFileName, "New problem");
    EXPECT_TRUE(Form->Modified);

    Prompts.Files.push_back(PathOf("queue.sim"));
    EXPECT_TRUE(Form->Save1Click());
    qunsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(Prompts.SaveRequests.size(), 2u);
    EXPECT_TRUE(QDir(Folder.path()).exists("queue.sim"));
    EXPECT_EQ(Form->CaseFileName, PathOf("queue.sim"));
    EXPECT_EQ(Form->windowTitle(), "queue.sim[*]");
    EXPECT_FALSE(Form->Modified);
}

TEST_F(DocumentTest, AtCloseYesWithACancelledSaveAsKeepsTheWindowOpen) {
    Form->Widgets().RunTimeEdt->setText("5");
    // Yes leads to Save, which has no file name and asks for one; the empty queue cancels that,
    // and the failed save refuses the close.
    Prompts.Answers.push_back(TAnswer::Yes);
    EXPECT_FALSE(TryClose());
    EXPECT_EQ(Prompts.SaveRequests.size(), 1u);
    EXPECT_TRUE(TheSim.Stopped);
    // Cancel keeps it open too; No closes without saving.
    Prompts.Answers.push_back(TAnswer::Cancel);
    EXPECT_FALSE(TryClose());
    Prompts.Answers.push_back(TAnswer::No);
    EXPECT_TRUE(TryClose());
    // Still the one request from the first attempt: neither Cancel nor No reaches Save As.
    EXPECT_EQ(Prompts.SaveRequests.size(), 1u);
}

TEST_F(DocumentTest, AFailedSaveSaysWhyAndKeepsTheWindowOpen) {
    EnterSmallCase();
    // The case has a path, so no dialog appears; the write itself fails because the folder is
    // missing.
    Form->CaseFileName = PathOf("missing-folder/case.sim");
    Form->Modified = true;
    Prompts.Answers.push_back(TAnswer::Yes);
    EXPECT_FALSE(TryClose());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("case.sim"), std::string::npos) << Prompts.Messages[0];
    EXPECT_TRUE(Form->Modified);
}

TEST_F(DocumentTest, ABadCellStopsTheSaveWithItsMessage) {
    EnterSmallCase();
    // Column 3 of row 2, the first entry row. The message counts entries from 1, so table row 2 is
    // reported as row 1.
    Form->CustTable.SetCell(3, 2, "-");
    Form->CaseFileName = PathOf("bad.sim");
    Form->Modified = true;
    Prompts.Answers.push_back(TAnswer::Yes);
    EXPECT_FALSE(TryClose());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0],
              "'-' is not a valid floating point value: row 1 of the "
              "Customer/Job Classes table, column \"Avg. time between "
              "arrivals\".");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(PathOf("bad.sim"))));
}

TEST_F(DocumentTest, NoQuestionWhenOnlyUnitsOrAnimationChanged) {
    Form->SetUnitsIndex(0);
    Form->Widgets().AnimateBox->setChecked(true);
    // No answer is queued, so a question would get Cancel and keep the window open.
    EXPECT_TRUE(TryClose());
    EXPECT_TRUE(Prompts.Questions.empty());
}

TEST_F(DocumentTest, TheCasePageOffersTheOpenDialogUntilTheCaseHasAName) {
    Form->Widgets().PageControl1->setCurrentWidget(
        Form->Widgets().CaseSheet);  // as a click on the tab
    EXPECT_EQ(Prompts.OpenRequests.size(), 1u);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().CaseSheet);
    // Qt signals a page change only when the current page really changes, so the test must leave
    // the case page before it can select it again.
    Form->Widgets().PageControl1->setCurrentWidget(Form->Widgets().SummarySheet);
    Form->Widgets().PageControl1->setCurrentWidget(Form->Widgets().CaseSheet);
    EXPECT_EQ(Prompts.OpenRequests.size(), 2u);
    // Pages brought to the front by the program do not count.
    Form->ShowPage(Form->Widgets().IntroSheet);
    Form->ShowPage(Form->Widgets().CaseSheet);
    EXPECT_EQ(Prompts.OpenRequests.size(), 2u);
    // Once the case has a name the dialog is no longer offered.
    Guarded([&] { Form->New1Click(); });
    Form->Widgets().PageControl1->setCurrentWidget(Form->Widgets().IntroSheet);
    Form->Widgets().PageControl1->setCurrentWidget(Form->Widgets().CaseSheet);
    EXPECT_EQ(Prompts.OpenRequests.size(), 2u);
}

}  // namespace
