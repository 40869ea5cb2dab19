// Nothing the user has typed or saved is lost through the File commands: a failed Open keeps the
// document, a file that is no case is never taken for one, and no result of another case stays.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "GuiFixture.h"
#include "platform/qt/Guarded.h"
#include "results/JobCounts.h"
#include "results/qt/ResultPages.h"

namespace {

class FileSafetyTest : public GuiTest {
protected:
    std::string PathOf(const char* Name) const { return Folder.filePath(Name).toStdString(); }
    void Put(const char* Name, const QByteArray& Bytes) const {
        QFile File(Folder.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }
    QByteArray Contents(const char* Name) const {
        QFile File(Folder.filePath(Name));
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    void Open(const std::string& Path) {
        Prompts.Files.push_back(Path);
        Guarded([&] { Form->Open1Click(); });
    }
};

// A file that fails to open must not become the file the next Save replaces.
TEST_F(FileSafetyTest, AFailedOpenKeepsTheDocumentItsNameAndTitle) {
    Put("notes.txt", "Buy milk\n");
    QDir(Folder.path()).mkdir("photos.sim");
    ASSERT_EQ(::mkfifo(PathOf("pipe.sim").c_str(), 0600), 0);
    const struct {
        const char* Name;
        std::string Message;
    } Cases[] = {
        {"notes.txt", "'notes.txt' is not a Waitline case file"},
        {"photos.sim",
         "The case file \"" + PathOf("photos.sim") + "\" is a folder, not a case file."},
        {"pipe.sim", "The case file \"" + PathOf("pipe.sim") +
                         "\" is not a regular file, so it is not read as a case."},
    };
    EnterSmallCase();
    Prompts.Files.push_back(PathOf("mine.sim"));
    ASSERT_TRUE(Form->SaveAs1Click());
    Form->Widgets().RunTimeEdt->setText("77");  // an unsaved edit
    for (const auto& Case : Cases) {
        Prompts.Messages.clear();
        Prompts.Answers.push_back(TAnswer::No);  // do not save first
        Open(PathOf(Case.Name));
        ASSERT_EQ(Prompts.Messages.size(), 1u) << Case.Name;
        EXPECT_EQ(Prompts.Messages[0], Case.Message);
        EXPECT_EQ(Form->CaseFileName, PathOf("mine.sim")) << Case.Name;
        EXPECT_EQ(Form->windowTitle(), "mine.sim[*]") << Case.Name;
        EXPECT_TRUE(Form->Modified) << Case.Name;
        EXPECT_EQ(Form->CustTable.Cell(1, 2), "Walk-in") << Case.Name;
        EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "77") << Case.Name;
    }
    // Save goes to the case's own file; the files that failed to open are as they were.
    EXPECT_TRUE(Form->Save1Click());
    EXPECT_TRUE(Contents("mine.sim").contains("RunTime=77"));
    EXPECT_EQ(Contents("notes.txt"), "Buy milk\n");
    EXPECT_TRUE(QFileInfo(Folder.filePath("photos.sim")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath("photos.bak")));
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath("notes.bak")));
}

TEST_F(FileSafetyTest, SaveAsOntoAFolderIsRefusedAndKeepsTheName) {
    EnterSmallCase();
    Form->Modified = true;
    QDir(Folder.path()).mkdir("photos.sim");
    Prompts.Files.push_back(PathOf("photos.sim"));
    EXPECT_FALSE(Form->SaveAs1Click());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0], "The case could not be saved to \"" + PathOf("photos.sim") +
                                       "\": it is a folder, not a case file.");
    EXPECT_TRUE(Form->CaseFileName.empty());
    EXPECT_TRUE(Form->Modified);
    EXPECT_TRUE(QFileInfo(Folder.filePath("photos.sim")).isDir());
}

// The previous case's job counts and server rows must not stand beside a new case.
TEST_F(FileSafetyTest, OpenAndNewClearEveryResultTable) {
    const TResultTables& Tables = Form->Results().Tables();
    auto ExpectCleared = [&](const char* After) {
        ASSERT_EQ(Tables.JobSumryGrid.RowCount(), JobCountCaptionRows + 1) << After;
        EXPECT_FALSE(Tables.JobSumryGrid.IsEntry(JobCountCaptionRows)) << After;
        ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 2) << After;
        EXPECT_FALSE(Tables.ServerSumryGrid.IsEntry(1)) << After;
        EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, 0), "") << After;
    };
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("100");
    Prompts.Files.push_back(PathOf("small.sim"));
    ASSERT_TRUE(Form->SaveAs1Click());
    RunAndWait(*Form);
    ASSERT_TRUE(Tables.JobSumryGrid.IsEntry(JobCountCaptionRows));
    Guarded([&] { Form->New1Click(); });
    ExpectCleared("New");

    Prompts.Answers.push_back(TAnswer::No);  // the new case is not kept
    Open(PathOf("small.sim"));
    RunAndWait(*Form);
    ASSERT_TRUE(Tables.ServerSumryGrid.IsEntry(1));
    Open(PathOf("small.sim"));
    ExpectCleared("Open");
}

}  // namespace
