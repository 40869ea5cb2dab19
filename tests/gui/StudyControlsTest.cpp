// The study boxes of the case page: the seed makes a run repeatable (and equal to a headless run
// of that seed, as the batch runner makes it), the boxes go into the case file and come back,
// and a bad text is refused naming its box.
#include <QFile>
#include <QTimer>

#include "GuiFixture.h"
#include "case/BuildModel.h"
#include "case/StudySettings.h"
#include "platform/qt/Guarded.h"
#include "results/ReplicationMeans.h"
#include "results/ResultTables.h"
#include "results/qt/ResultPages.h"
#include "session/Replications.h"
#include "session/SummaryNumbers.h"

namespace {

void ClickRun(TForm1& Form) {
    Guarded([&] { Form.RunBtnClick(); });
}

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
        Form->RunTimeEdt->setText("200");
    }
};

TEST_F(StudyControlsTest, ASeedRepeatsTheRunAndEqualsAHeadlessRunOfThatSeed) {
    Form->SeedEdt->setText("42");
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
    Headless.ShowResults(Sim);
    EXPECT_EQ(Shown(Headless), First);
}

TEST_F(StudyControlsTest, AClockRunShowsItsSeedAndTypingItRepeatsTheRun) {
    ClickRun(*Form);
    const QString Used = Form->SeedEdt->placeholderText();
    ASSERT_EQ(Used, QString::number(TheSim.LastSeed));
    EXPECT_TRUE(Form->SeedEdt->text().isEmpty());
    const TShownTables First = Shown(Form->Results().Tables());
    Form->SeedEdt->setText(Used);
    ClickRun(*Form);
    EXPECT_EQ(Shown(Form->Results().Tables()), First);
    EXPECT_TRUE(Form->SeedEdt->placeholderText().isEmpty());
    // Emptied again, the box gives the clock back.
    Form->SeedEdt->clear();
    ClickRun(*Form);
    EXPECT_EQ(Form->SeedEdt->placeholderText(), QString::number(TheSim.LastSeed));
}

TEST_F(StudyControlsTest, AClockSeedIsWholeInTheTipAndInTheBoxOfAWiderWindow) {
    Form->show();
    ClickRun(*Form);
    Form->ShowPage(Form->CaseSheet);
    const QString Used = QString::number(TheSim.LastSeed);
    EXPECT_TRUE(Form->SeedEdt->toolTip().contains(Used));
    const QSize Start = Form->size();
    Form->resize(Start + QSize(300, 0));
    // The text room of a line box: its width less the frame and text margins.
    const QMargins Margins = Form->SeedEdt->textMargins();
    const int Room = Form->SeedEdt->width() - 8 - Margins.left() - Margins.right();
    EXPECT_GE(Room, Form->SeedEdt->fontMetrics().horizontalAdvance(Used)) << Used.toStdString();
    Form->resize(Start);
    // A typed seed is no clock seed: the tip is the help alone.
    Form->SeedEdt->setText("42");
    ClickRun(*Form);
    EXPECT_FALSE(Form->SeedEdt->toolTip().contains(Used));
}

TEST_F(StudyControlsTest, BadTextsAreRefusedNamingTheirBox) {
    const struct {
        QLineEdit* TForm1::*Box;
        const char* Text;
        const char* Named;
    } Cases[] = {{&TForm1::SeedEdt, "x1", "the Seed box"},
                 {&TForm1::WarmUpEdt, "-5", "the Warm-up box"}};
    for (const auto& Case : Cases) {
        Prompts.Messages.clear();
        (Form.get()->*Case.Box)->setText(Case.Text);
        ClickRun(*Form);
        ASSERT_EQ(Prompts.Messages.size(), 1u) << Case.Text;
        EXPECT_NE(Prompts.Messages[0].find(Case.Named), std::string::npos) << Prompts.Messages[0];
        EXPECT_EQ(TheSim.EndTime, 0);
        (Form.get()->*Case.Box)->setText("");
    }
    Prompts.Messages.clear();
    Form->ReplicationsBox->setCurrentText("many");
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("the Replications box"), std::string::npos);
}

TEST_F(StudyControlsTest, TheBoxesAreSavedOpenedAndResetByNew) {
    Form->SeedEdt->setText("42");
    Form->ReplicationsBox->setCurrentIndex(1);
    Form->WarmUpEdt->setText("30");
    EXPECT_TRUE(Form->Modified);
    const std::string Path = Folder.filePath("study.sim").toStdString();
    Prompts.Files.push_back(Path);
    ASSERT_TRUE(Form->SaveAs1Click());
    QFile File(QString::fromStdString(Path));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(File.readAll().endsWith("Seed=42\r\nReplications=until 2%\r\nWarmUp=30\r\n"));

    Form->New1Click();
    EXPECT_EQ(Form->SeedEdt->text(), "");
    EXPECT_EQ(Form->ReplicationsBox->currentText(), "1");
    EXPECT_EQ(Form->WarmUpEdt->text(), "0");

    Form->Modified = false;
    Prompts.Files.push_back(Path);
    Form->Open1Click();
    EXPECT_EQ(Form->SeedEdt->text(), "42");
    EXPECT_EQ(Form->ReplicationsBox->currentText().toStdString(), UntilPrecisionText);
    EXPECT_EQ(Form->WarmUpEdt->text(), "30");
    EXPECT_FALSE(Form->Modified);
}

TEST_F(StudyControlsTest, AWarmUpMeasuresFromItsTimeAndMarksTheEarlyJobs) {
    Form->SeedEdt->setText("42");
    ClickRun(*Form);
    const int AllJobs = static_cast<int>(Form->Results().Tables().DetailGrid.JobCount());
    EXPECT_EQ(Form->Results().Tables().RunNote, "");
    Form->WarmUpEdt->setText("100");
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
    EXPECT_TRUE(Form->Results().RunNoteLabel()->isVisibleTo(Form->SummarySheet));
    EXPECT_EQ(Form->Results().RunNoteLabel()->text().toStdString(),
              "Measured after a warm-up of 100.00: the jobs that arrived before it count in no "
              "figure");

    Form->WarmUpEdt->setText("200");
    Prompts.Messages.clear();
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("not shorter than the run length 200"), std::string::npos);
}

TEST_F(StudyControlsTest, ReplicationsShowMeansWithHalfWidthsAndKeepReplicationOneInTheList) {
    Form->SeedEdt->setText("42");
    ClickRun(*Form);
    const TShownTables Single = Shown(Form->Results().Tables());
    Form->ReplicationsBox->setCurrentText("5");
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
    const auto Runs = RunReplications(
        Plan,
        [&](TSim& Sim) { BuildModel(Sim, Form->CustTable, Form->ServerTable, Form->UnitsIndex()); },
        [](const TSim&, TRunStatistics& Statistics, int) {
            const auto General = GeneralSummaryNumbers(Statistics.GeneralSums());
            return std::vector<double>(General.begin(), General.end());
        });
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        std::vector<double> Column;
        for (const auto& Run : Runs) Column.push_back(Run[static_cast<std::size_t>(Row)]);
        const TMeanCI Stat = MeanWithCI(Column);
        const std::string Cell = Tables.GeneralSumryGrid.Cell(1, Row);
        EXPECT_NE(Cell.find("\xC2\xB1"), std::string::npos) << Cell;
        const int P = Row == 5 ? 3 : Row == 6 ? 5 : Row == 7 ? 3 : Row >= 8 ? 7 : 5;
        const int D = Row == 6 || Row == 7 ? 1 : 2;
        EXPECT_EQ(Cell, MeanText({Stat.Mean, Stat.HalfWidth}, P, D)) << Row;
    }
    EXPECT_NE(Tables.ServerSumryGrid.Cell(4, 1).find("\xC2\xB1"), std::string::npos);
}

TEST_F(StudyControlsTest, StopKeepsTheReplicationsThatFinished) {
    Form->SeedEdt->setText("1");
    Form->RunTimeEdt->setText("4000");
    Form->ReplicationsBox->setCurrentText("500000");
    QTimer::singleShot(300, Form.get(), [this] { Form->StopBtnClick(); });
    ClickRun(*Form);
    const std::string Note = Form->Results().Tables().RunNote;
    const std::size_t At = Note.find("Means of ");
    ASSERT_NE(At, std::string::npos) << Note;
    const int Kept = std::stoi(Note.substr(At + 9));
    EXPECT_GT(Kept, 1);
    EXPECT_LT(Kept, 500000);
    // The window is free again.
    EXPECT_TRUE(Form->RunBtn->isEnabled());
}

}  // namespace
