// The Run command: build, checks, run, the page that ends up in front, and what may not happen
// while a run is active.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "GuiFixture.h"
#include "case/CaseTables.h"
#include "case/RunGuard.h"
#include "platform/qt/Guarded.h"
#include "results/qt/ResultPages.h"

namespace {

const char* const NoCase = "At least one Customer Class and one Server must be defined";

void ClickRun(TForm1& Form) { RunAndWait(Form); }

TEST_F(GuiTest, RunWithEmptyTablesSaysClassesAndServersAreMissing) {
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0], NoCase);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().IntroSheet);
}

TEST_F(GuiTest, RunWithClassesButNoServerSaysTheSame) {
    EnterClass(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0], NoCase);
}

TEST_F(GuiTest, ABadCellShowsTheConversionMessageAndNothingRuns) {
    EnterSmallCase();
    Form->CustTable.SetCell(CustCol::MaxWait, 2, "abc");
    Form->Widgets().RunTimeEdt->setText("100");
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0],
              "'abc' is not a valid floating point value: row 1 of the "
              "Customer/Job Classes table, column \"Max wait time\".");
    EXPECT_EQ(TheSim.EndTime, 0);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().IntroSheet);
}

TEST_F(GuiTest, TwoLinesOfOneServerMakeOneServer) {
    EnterClass(2, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    EnterClass(3, {"B", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    EnterServerLine(2, {"1", "X", "A", "Exponential", "1", "", "5", "Class first"});
    EnterServerLine(3, {"1", "Y", "B", "Exponential", "1", "", "7", "Time first"});
    Form->BuildModel();
    ASSERT_EQ(TheSim.Servers.size(), 1u);
    const TServer& Server = *TheSim.Servers[0];
    EXPECT_EQ(Server.ServerName, "X");
    ASSERT_EQ(Server.ClassLines.size(), 2u);
    EXPECT_EQ(Server.ClassLines[0].Letter, "A");
    EXPECT_EQ(Server.ClassLines[1].Letter, "B");
    EXPECT_EQ(Server.CostRate, 7);
    EXPECT_EQ(Server.Protocol, TProtocol::TimeFirst);
}

TEST_F(GuiTest, ARunInMinutesShowsTheSummaryPage) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("480");
    Form->SetUnitsIndex(3);
    ClickRun(*Form);
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_EQ(TheSim.UnitSeconds, 60);
    EXPECT_EQ(TheSim.EndTime, 480);
    EXPECT_GT(Form->Results().Tables().DetailGrid.JobCount(), 0u);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);
}

TEST_F(GuiTest, AnEmptyOrZeroRunLengthShowsTheCasePage) {
    EnterSmallCase();
    for (const char* Length : {"", "0", "abc"}) {
        Form->ShowPage(Form->Widgets().IntroSheet);
        Form->Widgets().RunTimeEdt->setText(Length);
        ClickRun(*Form);
        EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().CaseSheet)
            << Length;
    }
    // Each says why nothing ran.
    EXPECT_EQ(Prompts.Messages.size(), 3u);
}

TEST_F(GuiTest, ACaseTheEngineCannotRunIsRefusedWithTheRow) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("100");
    struct Case {
        int Col;
        int Row;
        const char* Text;
        bool Server;
    } Cases[] = {
        {2, 2, "Normal", false},             // no such distribution
        {2, 2, "Gamma", false},              // a kind that needs a CV, without one
        {3, 2, "0", false},                  // mean time between arrivals 0
        {CustCol::MaxWait, 2, "-1", false},  // negative maximum wait
        {4, 2, "-2", true},                  // negative mean process time
        {2, 2, "", true},                    // server line without a class
    };
    for (const Case& C : Cases) {
        EnterSmallCase();
        (C.Server ? Form->ServerTable : Form->CustTable).SetCell(C.Col, C.Row, C.Text);
        Prompts.Messages.clear();
        TheSim.EndTime = 0;
        ClickRun(*Form);
        ASSERT_EQ(Prompts.Messages.size(), 1u) << C.Text;
        EXPECT_NE(Prompts.Messages[0].find("row 1"), std::string::npos) << Prompts.Messages[0];
        EXPECT_EQ(TheSim.EndTime, 0) << C.Text;
    }
    // Two classes with one letter.
    EnterSmallCase();
    EnterClass(3, {"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    Prompts.Messages.clear();
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("rows 1 and 2"), std::string::npos) << Prompts.Messages[0];
}

TEST_F(GuiTest, ARunThatCannotFitOrCannotEndIsRefusedAndNothingRuns) {
    // One arrival every 2 time units: 10^12 of them make 5 * 10^11 jobs, more than any memory.
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("1e12");
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].rfind("The run would make about 5e+11 jobs", 0), 0u)
        << Prompts.Messages[0];
    EXPECT_EQ(TheSim.EndTime, 0);

    Prompts.Messages.clear();
    Form->CustTable.SetCell(3, 2, "1e-300");
    Form->Widgets().RunTimeEdt->setText("480");
    ClickRun(*Form);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].rfind("Time cannot advance: the average time between arrivals "
                                        "of class A (row 1 of",
                                        0),
              0u)
        << Prompts.Messages[0];
    EXPECT_EQ(TheSim.EndTime, 0);

    // What fits depends on this machine's memory: on one of 1 MB, 50,000 jobs do not.
    const TPhysicalMemoryForTest Small(1000 * 1000);
    Prompts.Messages.clear();
    Form->CustTable.SetCell(3, 2, "2");
    Form->Widgets().RunTimeEdt->setText("100000");
    ClickRun(*Form);
    EXPECT_EQ(Prompts.Messages.size(), 1u);
    Prompts.Messages.clear();
    Form->Widgets().RunTimeEdt->setText("2000");
    ClickRun(*Form);
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_EQ(TheSim.EndTime, 2000);
}

TEST_F(GuiTest, TheAnimationIsShownForTheRunAndHiddenAfterwards) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("50");
    Form->Widgets().AnimateBox->setChecked(true);
    int Events = 0;
    bool VisibleDuringRun = false;
    Animation.OnEvent = [&](TCustQueueObj&) {
        ++Events;
        VisibleDuringRun = Animation.Visible;
    };
    ClickRun(*Form);
    EXPECT_GT(Events, 0);
    EXPECT_TRUE(VisibleDuringRun);
    EXPECT_EQ(Animation.Shows, 1);
    EXPECT_FALSE(Animation.Visible);
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);

    // Without the tick the observer is none and the window stays hidden (but is hidden again).
    Form->Widgets().AnimateBox->setChecked(false);
    Events = 0;
    ClickRun(*Form);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Animation.Shows, 1);
    EXPECT_FALSE(TheSim.OnEvent);
}

// While a run is active the model is in use: every command that would rebuild or clear it is
// held off, and a close waits until the run has returned.
TEST_F(GuiTest, NothingRebuildsTheModelDuringARun) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("1000");
    Form->Widgets().AnimateBox->setChecked(true);
    Form->show();
    bool Tried = false;
    std::size_t ClassesDuringRun = 0;
    bool WindowOpenDuringRun = false;
    Animation.OnEvent = [&](TCustQueueObj&) {
        if (Tried) return;
        Tried = true;
        const auto* Before = TheSim.Classes.front().get();
        // Run pressed again during the run: nothing happens (waiting for it would never end).
        Guarded([&] { Form->RunBtnClick(); });
        Guarded([&] { Form->New1Click(); });
        Guarded([&] { Form->Save1Click(); });
        Guarded([&] { Form->Open1Click(); });
        Form->Widgets().Custgrid->SetRow(2);
        Guarded([&] { Form->CustgridClick(); });
        Form->Widgets().Custgrid->SetRow(3);
        Guarded([&] { Form->CustgridKeyUp(Qt::Key_Delete); });
        ClassesDuringRun = TheSim.Classes.size();
        EXPECT_EQ(TheSim.Classes.front().get(), Before);
        Form->Modified = true;
        Prompts.Answers.push_back(TAnswer::No);
        Form->close();  // sets Stopped; the window stays until Run returns
        WindowOpenDuringRun = Form->isVisible();
    };
    ClickRun(*Form);
    EXPECT_TRUE(Tried);
    EXPECT_EQ(ClassesDuringRun, 1u);
    EXPECT_TRUE(WindowOpenDuringRun);
    EXPECT_EQ(Dialogs.Shown, 0);
    EXPECT_EQ(Form->CustTable.RowCount(), 6);
    EXPECT_TRUE(Prompts.OpenRequests.empty());
    EXPECT_TRUE(Prompts.SaveRequests.empty());
    // The run stopped early and the close went on with its question.
    EXPECT_LT(TheSim.SimTime, 1000);
    ASSERT_EQ(Prompts.Questions.size(), 1u);
    EXPECT_EQ(Prompts.Questions[0], "Save case ?");
    EXPECT_FALSE(Form->isVisible());
}

// An animation window that is a real window, so that the activation rules of the main window
// can be seen: showing it makes it the active window, as the run does.
class TWindowAnimation final : public IRunAnimation {
public:
    QWidget Window;
    std::function<void()> OnEvent;
    TEventObserver Observer() override {
        return [this](TCustQueueObj&) {
            if (OnEvent) OnEvent();
        };
    }
    void ShowWindow() override {
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    void HideWindow() override { Window.hide(); }
    bool IsWindow(const QWindow* W) const override { return W && W == Window.windowHandle(); }
};

// Coming back from the animation window is an activation of the main window: the case tables'
// headers are written again and the introduction comes to the front. After the run, the page
// chosen by the Run command is the one that stays.
TEST_F(GuiTest, ReturningFromTheAnimationWindowActivatesTheMainWindow) {
    TWindowAnimation Window;
    Form->SetAnimation(&Window);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("200");
    Form->Widgets().AnimateBox->setChecked(true);
    Form->ShowPage(Form->Widgets().CaseSheet);
    int Events = 0;
    bool IntroDuringRun = false;
    Window.OnEvent = [&] {
        if (++Events != 3) return;
        Form->CustTable.SetCell(0, 0, "");
        Form->activateWindow();  // the user clicks back into the main window
        IntroDuringRun = QTest::qWaitFor(
            [&] {
                return Form->Widgets().PageControl1->currentWidget() == Form->Widgets().IntroSheet;
            },
            2000);
        EXPECT_EQ(Form->CustTable.Cell(0, 0), "Class");
        Form->CustTable.SetCell(0, 0, "");
        Window.Window.activateWindow();  // and back into the animation
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window.Window));
    };
    ClickRun(*Form);
    EXPECT_TRUE(IntroDuringRun);
    // Hiding the animation window at the end gave the activation back.
    EXPECT_EQ(Form->CustTable.Cell(0, 0), "Class");
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);
    QApplication::processEvents();
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);
    Form->SetAnimation(&Animation);
}

}  // namespace
