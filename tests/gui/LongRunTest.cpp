// A long run without animation: it runs off the window's thread, the window stays responsive with
// progress in the status bar, the commands that must wait are disabled until it ends, Stop (and
// Esc, and a confirmed close) end it early, and the results then cover the time simulated.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "GuiFixture.h"
#include "desktop/CopyStatus.h"
#include "desktop/RunStatus.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/TsvCopy.h"
#include "results/TextForms.h"
#include "results/qt/ResultPages.h"
#include "session/MemoryWatch.h"
#include "session/RunSession.h"

namespace {

// Calls Step every few milliseconds while the window's thread is free; Step returns false when
// it is done. Counts the calls, which only come while the window keeps processing messages.
class TWhileRunning {
public:
    explicit TWhileRunning(std::function<bool()> Step) : FStep(std::move(Step)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            ++Calls;
            if (!FStep()) FTimer.stop();
        });
        FTimer.start(5);
    }
    int Calls = 0;

private:
    std::function<bool()> FStep;
    QTimer FTimer;
};

// A case that would run for a very long time: one busy server with a cost rate of 2.
void EnterLongCase(GuiTest& Test, TForm1& Form) {
    (void)Test;
    Form.CustTable.SetRowCount(3);
    Form.CustTable.SetRow(2, {"A", "Walk-in", "Exponential", "1", "", "9999", "1", "0", "0"});
    Form.ServerTable.SetRowCount(3);
    Form.ServerTable.SetRow(2, {"1", "Desk", "A", "Exponential", "0.9", "", "2", "Time first"});
    // Long enough to be stopped, short enough for the size guard to let it start.
    Form.Widgets().RunTimeEdt->setText("10000000");
}

TEST_F(GuiTest, StopEndsALongRunAndTheResultsCoverTheTimeSimulated) {
    EnterLongCase(*this, *Form);
    Form->show();
    // Run is pressed on the case page, whose status bar shows the progress.
    Form->ShowPage(Form->Widgets().CaseSheet);
    TRunStatus& Status = *Form->RunStatus();
    bool SawDisabled = false;
    bool SawProgress = false;
    bool SawRunning = false;
    std::uint64_t JobsBeforeStop = 0;
    TWhileRunning Watch([&] {
        if (!TheSim.Running()) return true;
        SawDisabled = !Form->Widgets().RunBtn->isEnabled() && !Form->Widgets().Open1->isEnabled() &&
                      !Form->Widgets().Save1->isEnabled() && !Form->Widgets().New1->isEnabled() &&
                      !Form->Widgets().Custgrid->isEnabled() &&
                      !Form->Widgets().Servergrid->isEnabled();
        Status.Update();
        JobsBeforeStop = Form->Session().Statistics().FinishedSoFar();
        SawProgress = Status.StopBtn->isVisible() && Status.ProgressBar->isVisible() &&
                      Status.JobsLabel->text().endsWith(" jobs finished");
        SawRunning = Form->StatusText() == QStringLiteral("Running\u2026");
        // Stop once the run has finished a good many jobs.
        if (JobsBeforeStop < 200000) return true;
        QTest::mouseClick(Status.StopBtn, Qt::LeftButton);
        return false;
    });
    RunAndWait(*Form);
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];

    EXPECT_GT(Watch.Calls, 3) << "the window did not process messages during the run";
    EXPECT_TRUE(SawDisabled);
    EXPECT_TRUE(SawProgress);
    EXPECT_TRUE(SawRunning) << "the status bar did not say that a run is going on";
    EXPECT_FALSE(TheSim.Running());
    ASSERT_LT(TheSim.SimTime, 1e7);
    EXPECT_GE(Form->Session().Statistics().FinishedJobs(), JobsBeforeStop);
    // Everything is back as it was, the progress gone.
    EXPECT_TRUE(Form->Widgets().RunBtn->isEnabled());
    EXPECT_TRUE(Form->Widgets().Open1->isEnabled());
    EXPECT_TRUE(Form->Widgets().Custgrid->isEnabled());
    EXPECT_FALSE(Status.StopBtn->isVisible());
    EXPECT_FALSE(Status.ProgressBar->isVisible());
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());

    // The results: over the time simulated, and they say so.
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);
    const TResultTables& Tables = Form->Results().Tables();
    const TGeneralSums Sums = Form->Session().Statistics().GeneralSums();
    EXPECT_EQ(Sums.Length, TheSim.SimTime);
    EXPECT_DOUBLE_EQ(Sums.ServerCost, 2 * TheSim.SimTime);
    // About 0.9 in service on average over the time simulated (over the run length it would read
    // less).
    EXPECT_NEAR(Sums.Process / Sums.Length, 0.9, 0.05);
    EXPECT_NE(Tables.GeneralSumryGrid.Cell(1, 0), "0.00");
    ASSERT_NE(Form->Results().RunNoteLabel(), nullptr);
    EXPECT_TRUE(Form->Results().RunNoteLabel()->isVisible());
    EXPECT_EQ(Form->Results().RunNoteLabel()->text().toStdString(), Tables.RunNote);
    EXPECT_EQ(Tables.RunNote.rfind("Stopped at ", 0), 0u) << Tables.RunNote;
    EXPECT_NE(Tables.RunNote.find(" of 10"), std::string::npos) << Tables.RunNote;
    EXPECT_EQ(Tables.DetailGrid.JobCount(), Form->Session().Statistics().FinishedJobs());

    // A run that is not stopped has no note. It lasts long enough for the status bar to pass
    // on a stop request many times: the one from before must be gone.
    Form->Widgets().RunTimeEdt->setText("300000");
    int Updates = 0;
    TWhileRunning Again([&] {
        if (TheSim.Running()) {
            Status.Update();
            ++Updates;
        }
        return true;
    });
    RunAndWait(*Form);
    EXPECT_GT(Updates, 0);
    EXPECT_FALSE(Form->Session().Statistics().Stopped());
    EXPECT_EQ(Form->Session().Statistics().CoveredLength(), 300000);
    EXPECT_TRUE(Tables.RunNote.empty());
    EXPECT_FALSE(Form->Results().RunNoteLabel()->isVisible());
}

// Whichever page is in front, the window's status bar shows the run's progress and its Stop
// button, inside the window and not covered, and the button stops the run.
TEST_F(GuiTest, ProgressAndStopShowOnEveryPageDuringALongRun) {
    EnterLongCase(*this, *Form);
    Form->show();
    TRunStatus& Status = *Form->RunStatus();
    const TMainWidgets& W = Form->Widgets();
    for (QWidget* Page :
         {W.IntroSheet, W.CaseSheet, W.SummarySheet, W.DetailSheet, W.ChartsSheet}) {
        SCOPED_TRACE(W.PageControl1->tabText(W.PageControl1->indexOf(Page)).toStdString());
        bool Shown = false;
        TWhileRunning Watch([&] {
            if (!TheSim.Running() || Form->Session().Statistics().FinishedSoFar() < 1000)
                return true;
            Form->ShowPage(Page);
            QApplication::processEvents();
            Status.Update();
            const QRect Stop(Status.StopBtn->mapTo(Form.get(), QPoint()), Status.StopBtn->size());
            Shown = Status.ProgressBar->isVisible() && Status.StopBtn->isVisible() &&
                    Status.JobsLabel->isVisible() && Form->rect().contains(Stop) &&
                    Form->childAt(Stop.center()) == Status.StopBtn &&
                    Form->StatusText() == QStringLiteral("Running\u2026");
            QTest::mouseClick(Status.StopBtn, Qt::LeftButton);
            return false;
        });
        RunAndWait(*Form);
        EXPECT_TRUE(Shown);
        EXPECT_TRUE(Form->Session().Statistics().Stopped());
        EXPECT_FALSE(Status.StopBtn->isVisible());
    }
}

// An animated run whose animation window is closed brings the Introduction page to the front
// (the main window is activated again) and goes on there: the status bar shows that it does.
TEST_F(GuiTest, AnAnimatedRunWhoseAnimationIsClosedShowsItsProgressOnTheIntroduction) {
    EnterLongCase(*this, *Form);
    Form->Widgets().AnimateBox->setChecked(true);
    Form->show();
    Form->ShowPage(Form->Widgets().CaseSheet);
    TRunStatus& Status = *Form->RunStatus();
    int Shown = 0;
    Animation.OnEvent = [&](TCustQueueObj&) {
        if (++Shown < 50) return;
        TheSim.OnEvent = nullptr;  // the animation window's close request
        Form->FormActivate();      // what the return to the main window does
    };
    bool Seen = false;
    TWhileRunning Watch([&] {
        // The bar moves in steps of the run length, which a loaded machine may take a while
        // to reach after the window's return.
        if (!TheSim.Running() || Form->Session().Statistics().FinishedSoFar() < 5000 ||
            Status.ProgressBar->value() == 0)
            return true;
        Seen = Form->Widgets().PageControl1->currentWidget() == Form->Widgets().IntroSheet &&
               Status.ProgressBar->isVisible() && Status.StopBtn->isVisible();
        QTest::mouseClick(Status.StopBtn, Qt::LeftButton);
        return false;
    });
    RunAndWait(*Form);
    EXPECT_TRUE(Seen);
    EXPECT_TRUE(Form->Session().Statistics().Stopped());
}

// Ctrl+A, Ctrl+C on the detail list of a long run: the copy goes on while the window answers,
// with its progress and Stop in the status bar; then every row is on the clipboard and the bar
// says so. Esc stops a copy, and the clipboard keeps what it had.
TEST_F(GuiTest, ALongDetailListIsCopiedWhileTheWindowAnswers) {
    EnterLongCase(*this, *Form);
    Form->Widgets().RunTimeEdt->setText("200000");
    Form->show();
    RunAndWait(*Form);
    const TJobDetailList& List = Form->Results().Tables().DetailGrid;
    ASSERT_GT(List.JobCount(), static_cast<std::size_t>(OffThreadCopyRows));
    Form->ShowPage(Form->Widgets().DetailSheet);
    QTableView& Grid = *Form->Results().DetailGrid();
    Grid.setFocus();
    TCopyStatus& Status = *Form->CopyStatus();
    EXPECT_FALSE(Status.StopBtn->isVisible());
    QApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(&Grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Status.StopBtn->isVisible());
    EXPECT_TRUE(Status.ProgressBar->isVisible());
    const qint64 Rows = List.RowCount() - 1;
    EXPECT_EQ(Status.Label->text(), CopyingText(Rows));
    EXPECT_EQ(Status.Label->text().toStdString(),
              "Copying " + FormatNumber(static_cast<double>(Rows), 15, 0) + " rows\u2026");
    TWhileRunning Watch([&] { return Status.StopBtn->isVisible(); });
    while (Status.StopBtn->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_GT(Watch.Calls, 0) << "the window did not answer during the copy";
    const QString Text = QApplication::clipboard()->text();
    EXPECT_EQ(Text.count('\n'), List.RowCount());
    EXPECT_TRUE(Text.startsWith(QStringLiteral("Job #\tClass\tArrival\t")));
    EXPECT_TRUE(Text.endsWith(QString::fromStdString("Average\tInterarrival\t" +
                                                     List.Cell(2, List.RowCount() - 1) + "\t" +
                                                     List.Cell(3, List.RowCount() - 1) + "\t\t\t" +
                                                     List.Cell(6, List.RowCount() - 1) + "\t\n")));
    EXPECT_TRUE(Status.Label->isVisible());
    EXPECT_EQ(Status.Label->text(), CopiedText(Rows));
    // The notes fit beside the status bar's text at the designed size, and a longer text is cut
    // rather than the window made wider.
    const QSize Designed = Form->size();
    for (const QString& Note :
         {CopiedText(Rows), CopiedText(SpreadsheetRows), TCopyStatus::tr(CopyStoppedText)}) {
        Status.Label->setText(Note);
        QApplication::processEvents();
        EXPECT_GE(Status.Label->width(), Status.Label->sizeHint().width()) << Note.toStdString();
        EXPECT_GE(Form->Widgets().StatusPanel->width(),
                  Form->Widgets().StatusPanel->sizeHint().width());
    }
    EXPECT_FALSE(CopiedTip(SpreadsheetRows).isEmpty());
    Status.Label->setText(Status.Label->text().repeated(4));
    QApplication::processEvents();
    EXPECT_LE(Form->minimumSizeHint().width(), Designed.width());
    EXPECT_LE(Form->minimumWidth(), Designed.width());
    Status.Label->setText(CopiedText(Rows));

    QApplication::clipboard()->setText(QStringLiteral("before"));
    QApplication::setActiveWindow(Form.get());
    QTest::keyClick(&Grid, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&Grid, Qt::Key_Escape);
    while (Status.StopBtn->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(Status.Label->text(), TCopyStatus::tr(CopyStoppedText));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// A line that grows without end on a machine whose memory a test makes tiny: the run stops as
// Stop stops it, the results say why, and the case with its unsaved edits stays.
TEST_F(GuiTest, ARunAboutToExhaustTheMemoryStopsAndTheCaseStays) {
    const TMemoryBudgetForTest Tiny(0);
    Form->CustTable.SetRowCount(3);
    Form->CustTable.SetRow(2, {"A", "Walk-in", "Exponential", "1", "", "1e300", "1", "0", "0"});
    Form->ServerTable.SetRowCount(3);
    Form->ServerTable.SetRow(2, {"1", "Desk", "A", "Exponential", "2", "", "2", "Time first"});
    Form->Widgets().RunTimeEdt->setText("10000000");
    Form->Modified = true;
    Form->show();
    RunAndWait(*Form);
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    EXPECT_FALSE(TheSim.Running());
    ASSERT_LT(TheSim.SimTime, 1e7);
    const std::string& Note = Form->Results().Tables().RunNote;
    EXPECT_EQ(Note.rfind("Stopped at ", 0), 0u) << Note;
    const std::string Tail = ": the run was about to exhaust the memory";
    ASSERT_GT(Note.size(), Tail.size());
    EXPECT_EQ(Note.substr(Note.size() - Tail.size()), Tail);
    ASSERT_NE(Form->Results().RunNoteLabel(), nullptr);
    EXPECT_EQ(Form->Results().RunNoteLabel()->text().toStdString(), Note);
    EXPECT_TRUE(Form->Modified);
    EXPECT_EQ(Form->CustTable.Cell(5, 2), "1e300");
    EXPECT_TRUE(Form->Widgets().RunBtn->isEnabled());
    EXPECT_TRUE(Form->Widgets().Save1->isEnabled());
}

TEST_F(GuiTest, EscapeStopsALongRun) {
    EnterLongCase(*this, *Form);
    Form->show();
    TWhileRunning Watch([&] {
        if (!TheSim.Running() || Form->Session().Statistics().FinishedSoFar() < 1000) return true;
        QApplication::setActiveWindow(Form.get());
        QTest::keyClick(Form.get(), Qt::Key_Escape);
        return false;
    });
    RunAndWait(*Form);
    EXPECT_LT(TheSim.SimTime, 1e7);
    EXPECT_TRUE(Form->Session().Statistics().Stopped());
}

// The close box asks before it stops a run; No lets the run go on, Yes stops it and the close
// goes on with the usual question about unsaved changes, which may still keep the window.
TEST_F(GuiTest, ClosingDuringALongRunAsksThenStopsAndAsksAboutChanges) {
    EnterLongCase(*this, *Form);
    Form->Modified = true;
    Form->show();
    int Closes = 0;
    TWhileRunning Watch([&] {
        if (!TheSim.Running() || Form->Session().Statistics().FinishedSoFar() < 1000) return true;
        ++Closes;
        if (Closes == 1) {
            Prompts.Answers.push_back(TAnswer::No);  // go on with the run
            Form->close();
            EXPECT_FALSE(Form->Session().StopRequested());
            return true;
        }
        Prompts.Answers.push_back(TAnswer::Yes);     // stop it and close
        Prompts.Answers.push_back(TAnswer::Cancel);  // ... but keep the unsaved case
        Form->close();
        return false;
    });
    RunAndWait(*Form);
    EXPECT_EQ(Closes, 2);
    ASSERT_EQ(Prompts.Questions.size(), 3u);
    EXPECT_EQ(Prompts.Questions[0], "A run is in progress. Stop it and close the window?");
    EXPECT_EQ(Prompts.Questions[1], Prompts.Questions[0]);
    EXPECT_EQ(Prompts.Questions[2].rfind("Save case", 0), 0u) << Prompts.Questions[2];
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Session().Statistics().Stopped());
    EXPECT_EQ(Form->Results().Tables().RunNote.rfind("Stopped at ", 0), 0u);
}

// An animated run whose animation window is closed goes on like a run without animation: the
// window processes its messages again and the run can be stopped.
TEST_F(GuiTest, AnAnimatedRunGoesOnAliveOnceItsAnimationIsClosed) {
    EnterLongCase(*this, *Form);
    Form->Widgets().AnimateBox->setChecked(true);
    Form->show();
    int Shown = 0;
    Animation.OnEvent = [&](TCustQueueObj&) {
        if (++Shown == 50) TheSim.OnEvent = nullptr;  // the animation window's close request
    };
    TWhileRunning Watch([&] {
        if (!TheSim.Running() || Form->Session().Statistics().FinishedSoFar() < 5000) return true;
        QTest::mouseClick(Form->RunStatus()->StopBtn, Qt::LeftButton);
        return false;
    });
    RunAndWait(*Form);
    EXPECT_EQ(Shown, 50);
    EXPECT_GT(Watch.Calls, 0);
    EXPECT_LT(TheSim.SimTime, 1e7);
    EXPECT_TRUE(Form->Session().Statistics().Stopped());
    EXPECT_EQ(Form->Results().Tables().RunNote.rfind("Stopped at ", 0), 0u);
}

}  // namespace
