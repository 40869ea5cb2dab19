// The study boxes of the case page: the seed makes a run repeatable (and equal to a headless run
// of that seed, as the batch runner makes it), the boxes go into the case file and come back,
// and a bad text is refused naming its box.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <sstream>

#include "GuiFixture.h"
#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/StudySettings.h"
#include "cli/BatchRun.h"
#include "desktop/RunController.h"
#include "platform/qt/Guarded.h"
#include "results/ReplicationMeans.h"
#include "results/ResultTables.h"
#include "results/qt/ResultPages.h"
#include "results/reference/RecordTables.h"
#include "session/Replications.h"
#include "session/SummaryNumbers.h"

namespace {

void ClickRun(TForm1& Form) { RunAndWait(Form); }

std::vector<std::vector<std::string>> Rows(const TStringTable& Table) {
    std::vector<std::vector<std::string>> Result;
    for (int Row = 0; Row < Table.RowCount(); ++Row) Result.push_back(Table.Row(Row));
    return Result;
}

std::vector<std::vector<std::string>> Rows(const TJobDetailList& Table) {
    std::vector<std::vector<std::string>> Result;
    for (int Row = 0; Row < Table.RowCount(); ++Row) Result.push_back(Table.Row(Row));
    return Result;
}

struct TShownTables {
    std::vector<std::vector<std::string>> General, Jobs, Servers, Details;
    bool operator==(const TShownTables&) const = default;
};

TShownTables Shown(const TResultTables& Tables) {
    return {Rows(Tables.GeneralSumryGrid), Rows(Tables.JobSumryGrid), Rows(Tables.ServerSumryGrid),
            Rows(Tables.DetailGrid)};
}

class StudyControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The desktop program seeds from the clock unless the box says otherwise.
        TheSim.FixedSeed.reset();
        EnterSmallCase();
        Form->Widgets().RunTimeEdt->setText("200");
    }
};

TEST_F(StudyControlsTest, ASeedRepeatsTheRunAndEqualsAHeadlessRunOfThatSeed) {
    Form->Widgets().SeedEdt->setText("42");
    ClickRun(*Form);
    ASSERT_TRUE(Prompts.Messages.empty());
    EXPECT_EQ(TheSim.LastSeed, 42u);
    const TShownTables First = Shown(Form->Results().Tables());
    ASSERT_GT(First.Details.size(), 3u);
    ClickRun(*Form);
    EXPECT_EQ(Shown(Form->Results().Tables()), First);

    // What the batch runner computes for --seed 42: the same tables, cell for cell.
    TSim Sim;
    BuildModel(Sim, Form->CustTable, Form->ServerTable, Form->UnitsIndex());
    Sim.FixedSeed = 42;
    Sim.Run(200);
    TResultTables Headless;
    ShowResults(Headless, Sim);
    EXPECT_EQ(Shown(Headless), First);
}

TEST_F(StudyControlsTest, AClockRunShowsItsSeedAndTypingItRepeatsTheRun) {
    ClickRun(*Form);
    const QString Used = Form->Widgets().SeedEdt->placeholderText();
    ASSERT_EQ(Used, QString::number(TheSim.LastSeed));
    EXPECT_TRUE(Form->Widgets().SeedEdt->text().isEmpty());
    const TShownTables First = Shown(Form->Results().Tables());
    Form->Widgets().SeedEdt->setText(Used);
    ClickRun(*Form);
    EXPECT_EQ(Shown(Form->Results().Tables()), First);
    EXPECT_TRUE(Form->Widgets().SeedEdt->placeholderText().isEmpty());
    // Emptied again, the box gives the clock back.
    Form->Widgets().SeedEdt->clear();
    ClickRun(*Form);
    EXPECT_EQ(Form->Widgets().SeedEdt->placeholderText(), QString::number(TheSim.LastSeed));
}

TEST_F(StudyControlsTest, AClockSeedIsWholeInTheTipAndInTheBoxOfAWiderWindow) {
    Form->show();
    ClickRun(*Form);
    Form->ShowPage(Form->Widgets().CaseSheet);
    const QString Used = QString::number(TheSim.LastSeed);
    EXPECT_TRUE(Form->Widgets().SeedEdt->toolTip().contains(Used));
    const QSize Start = Form->size();
    Form->resize(Start + QSize(300, 0));
    // The text room of a line box: its width less the frame and text margins.
    const QMargins Margins = Form->Widgets().SeedEdt->textMargins();
    const int Room = Form->Widgets().SeedEdt->width() - 8 - Margins.left() - Margins.right();
    EXPECT_GE(Room, Form->Widgets().SeedEdt->fontMetrics().horizontalAdvance(Used))
        << Used.toStdString();
    Form->resize(Start);
    // A typed seed is no clock seed: the tip is the help alone.
    Form->Widgets().SeedEdt->setText("42");
    ClickRun(*Form);
    EXPECT_FALSE(Form->Widgets().SeedEdt->toolTip().contains(Used));
}

TEST_F(StudyControlsTest, BadTextsAreRefusedNamingTheirBox) {
    const struct {
        QLineEdit* TMainWidgets::*Box;
        const char* Text;
        const char* Named;
    } Cases[] = {{&TMainWidgets::SeedEdt, "x1", "the Seed box"},
                 {&TMainWidgets::WarmUpEdt, "-5", "the Warm-up box"}};
    for (const auto& Case : Cases) {
        Prompts.Messages.clear();
        (Form->Widgets().*Case.Box)->setText(Case.Text);
        ClickRun(*Form);
        ASSERT_EQ(Prompts.Messages.size(), 1u) << Case.Text;
        EXPECT_NE(Prompts.Messages[0].find(Case.Named), std::string::npos) << Prompts.Messages[0];
        EXPECT_EQ(TheSim.EndTime, 0);
        (Form->Widgets().*Case.Box)->setText("");
    }
    Prompts.Messages.clear();
    Form->Widgets().ReplicationsBox->setCurrentText("many");
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("the Replications box"), std::string::npos);
}

TEST_F(StudyControlsTest, TheBoxesAreSavedOpenedAndResetByNew) {
    Form->Widgets().SeedEdt->setText("42");
    Form->Widgets().ReplicationsBox->setCurrentIndex(1);
    Form->Widgets().WarmUpEdt->setText("30");
    EXPECT_TRUE(Form->Modified);
    const std::string Path = Folder.filePath("study.sim").toStdString();
    Prompts.Files.push_back(Path);
    ASSERT_TRUE(Form->SaveAs1Click());
    QFile File(QString::fromStdString(Path));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(File.readAll().endsWith("Seed=42\r\nReplications=until 2%\r\nWarmUp=30\r\n"));

    Form->New1Click();
    EXPECT_EQ(Form->Widgets().SeedEdt->text(), "");
    EXPECT_EQ(Form->Widgets().ReplicationsBox->currentText(), "1");
    EXPECT_EQ(Form->Widgets().WarmUpEdt->text(), "0");

    Form->Modified = false;
    Prompts.Files.push_back(Path);
    Form->Open1Click();
    EXPECT_EQ(Form->Widgets().SeedEdt->text(), "42");
    EXPECT_EQ(Form->Widgets().ReplicationsBox->currentText().toStdString(), UntilPrecisionText);
    EXPECT_EQ(Form->Widgets().WarmUpEdt->text(), "30");
    EXPECT_FALSE(Form->Modified);
}

TEST_F(StudyControlsTest, AWarmUpMeasuresFromItsTimeAndMarksTheEarlyJobs) {
    Form->Widgets().SeedEdt->setText("42");
    ClickRun(*Form);
    const int AllJobs = static_cast<int>(Form->Results().Tables().DetailGrid.JobCount());
    EXPECT_EQ(Form->Results().Tables().RunNote, "");
    Form->Widgets().WarmUpEdt->setText("100");
    ClickRun(*Form);
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    const TResultTables& Tables = Form->Results().Tables();
    // Every job is still listed, the early ones above a separator row.
    EXPECT_EQ(static_cast<int>(Tables.DetailGrid.JobCount()), AllJobs);
    int Separator = -1;
    for (int Row = 1; Row < Tables.DetailGrid.RowCount(); ++Row)
        if (Tables.DetailGrid.Cell(0, Row) == "Warm-up") Separator = Row;
    ASSERT_GT(Separator, 1);
    EXPECT_EQ(Tables.DetailGrid.RowCount(), 1 + AllJobs + 1 + 2);
    // The job counts know the measured jobs only: those listed after the separator.
    const int Measured = AllJobs - (Separator - 1);
    EXPECT_EQ(std::stoi(Tables.JobSumryGrid.Cell(4, 2)), Measured);
    // The Summary page says that its figures leave out the warm-up.
    ASSERT_NE(Form->Results().RunNoteLabel(), nullptr);
    EXPECT_TRUE(Form->Results().RunNoteLabel()->isVisibleTo(Form->Widgets().SummarySheet));
    EXPECT_EQ(Form->Results().RunNoteLabel()->text().toStdString(),
              "Measured after a warm-up of 100.00: the jobs that arrived before it count in no "
              "figure");

    Form->Widgets().WarmUpEdt->setText("200");
    Prompts.Messages.clear();
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("not shorter than the run length 200"), std::string::npos);
}

TEST_F(StudyControlsTest, ReplicationsShowMeansWithHalfWidthsAndKeepReplicationOneInTheList) {
    Form->Widgets().SeedEdt->setText("42");
    ClickRun(*Form);
    const TShownTables Single = Shown(Form->Results().Tables());
    Form->Widgets().ReplicationsBox->setCurrentText("5");
    ClickRun(*Form);
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    const TResultTables& Tables = Form->Results().Tables();
    // The detail list is replication 1's: the single run of the seed.
    EXPECT_EQ(Rows(Tables.DetailGrid), Single.Details);
    EXPECT_NE(Tables.RunNote.find("Means of 5 replications"), std::string::npos) << Tables.RunNote;

    // The same five replications run headless, as the batch runner runs them.
    TReplicationPlan Plan;
    Plan.Count = 5;
    Plan.Threads = 2;
    Plan.BaseSeed = 42;
    Plan.RunLength = 200;
    const auto Runs = RunReplications(Plan, [&](TSim& Sim) {
        BuildModel(Sim, Form->CustTable, Form->ServerTable, Form->UnitsIndex());
    });
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        std::vector<double> Column;
        for (const auto& Run : Runs) Column.push_back(Run->General[static_cast<std::size_t>(Row)]);
        const TMeanCI Stat = MeanWithCI(Column);
        const std::string Cell = Tables.GeneralSumryGrid.Cell(1, Row);
        EXPECT_NE(Cell.find("\xC2\xB1"), std::string::npos) << Cell;
        const int P = Row == 5 ? 3 : Row == 6 ? 5 : Row == 7 ? 3 : Row >= 8 ? 7 : 5;
        const int D = Row == 6 || Row == 7 ? 1 : 2;
        EXPECT_EQ(Cell, MeanText(Stat, P, D)) << Row;
    }
    EXPECT_NE(Tables.ServerSumryGrid.Cell(4, 1).find("\xC2\xB1"), std::string::npos);
}

// A case with a bad seed and a zero time between arrivals is refused for the same fault, in the
// same words, by the Run command and by the batch runner on its file.
TEST_F(StudyControlsTest, BothProgramsRefuseACaseWithSeveralFaultsForTheSameOne) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    Form->Widgets().SeedEdt->setText("x1");
    Form->CustTable.SetCell(CustCol::MeanInterarrival, 2, "0");
    const std::string Path = Folder.filePath("faults.sim").toStdString();
    Prompts.Files = {Path};
    ASSERT_TRUE(Form->SaveAs1Click());
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("time between arrivals"), std::string::npos)
        << Prompts.Messages[0];

    const char* const Args[] = {"waitline-run", Path.c_str()};
    std::ostringstream Out, Err;
    EXPECT_EQ(RunBatchMain(2, Args, Out, Err), 2);
    EXPECT_EQ(Err.str(), "waitline-run: " + Path + ": " + Prompts.Messages[0] + "\n");
}

// "until ±x%" runs the replications the batch runner runs on the same case and seed, and the
// Summary's note says what its report says about the precision: reached, or missed after the
// most replications allowed.
TEST_F(StudyControlsTest, APrecisionStudyStopsWhereTheBatchRunnerStopsAndSaysWhetherItWasMet) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const struct {
        const char* Percent;
        bool Reached;
    } Cases[] = {{"10%", true}, {"0.1%", false}};
    for (const auto& Case : Cases) {
        Form->Widgets().SeedEdt->setText("42");
        Form->Widgets().ReplicationsBox->setCurrentText(QString::fromUtf8("until \xC2\xB1") +
                                                        QString::fromUtf8(Case.Percent));
        const std::string Path = Folder.filePath("precision.sim").toStdString();
        Prompts.Files = {Path};
        ASSERT_TRUE(Form->SaveAs1Click());
        ClickRun(*Form);
        ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
        const std::string Note = Form->Results().Tables().RunNote;

        const char* const Args[] = {"waitline-run", Path.c_str(), "--seed", "42"};
        std::ostringstream Out, Err;
        ASSERT_EQ(RunBatchMain(4, Args, Out, Err), 0) << Err.str();
        std::string Replications, Precision;
        std::istringstream Report(Out.str());
        for (std::string Line; std::getline(Report, Line);) {
            if (Line.rfind("Replications: ", 0) == 0) Replications = Line.substr(14);
            if (Line.rfind("Precision: ", 0) == 0) Precision = Line.substr(11);
        }
        ASSERT_FALSE(Precision.empty()) << Out.str();
        EXPECT_EQ(Precision.find("NOT within") == std::string::npos, Case.Reached) << Precision;
        EXPECT_EQ(Note.rfind("Means of " + Replications + " replications", 0), 0u) << Note;
        EXPECT_NE(Note.find("; " + Precision), std::string::npos) << Note << "\n" << Precision;
    }
}

TEST_F(StudyControlsTest, StopKeepsTheReplicationsThatFinished) {
    Form->Widgets().SeedEdt->setText("1");
    Form->Widgets().RunTimeEdt->setText("4000");
    Form->Widgets().ReplicationsBox->setCurrentText("500000");
    // Stop once two replications are in, however slowly this machine runs them.
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, Form.get(), [this, &Poll] {
        if (Form->RunController().ReplicationProgress().first >= 2) {
            Poll.stop();
            Form->StopBtnClick();
        }
    });
    Poll.start(10);
    ClickRun(*Form);
    const std::string Note = Form->Results().Tables().RunNote;
    const std::size_t At = Note.find("Means of ");
    ASSERT_NE(At, std::string::npos) << Note;
    const int Kept = std::stoi(Note.substr(At + 9));
    EXPECT_GT(Kept, 1);
    EXPECT_LT(Kept, 500000);
    // The window is free again.
    EXPECT_TRUE(Form->Widgets().RunBtn->isEnabled());
}

}  // namespace
