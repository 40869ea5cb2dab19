// The Staffing page: the search of the main window's case on a worker thread, its answer and
// curve, Stop, the refusals of a case that cannot run, and the roster of shifts checked by
// simulation with its hourly chart; the hourly need of a profile case found by simulation and
// rostered in one go.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "GuiFixture.h"
#include "desktop/StaffingPage.h"
#include "results/qt/StaffingCharts.h"

namespace {

class StaffingPageTest : public GuiTest {
protected:
    TStaffingPage& Page() {
        auto* P = qobject_cast<TStaffingPage*>(Form->Widgets().PageControl1->widget(5));
        EXPECT_NE(P, nullptr);
        return *P;
    }
    void Open(const char* Example) {
        ASSERT_TRUE(Form->OpenCase(std::string(WAITLINE_EXAMPLES_DIR) + "/" + Example));
        Form->Widgets().SeedEdt->setText(QStringLiteral("4"));
        Page().RefreshServers();
    }
    static std::string Text(const QLabel* Label) { return Label->text().toStdString(); }
};

TEST_F(StaffingPageTest, TheClassicCallCentreSearchedOnAWorker) {
    Open("callcentre.sim");
    TStaffingPage& P = Page();
    ASSERT_EQ(P.ServerBox->count(), 1);
    EXPECT_EQ(P.ServerBox->currentText().toStdString(), "1 Agents");
    P.SearchBtnClick();
    // The window is not held up: the search runs while Stop is the one thing to press.
    EXPECT_TRUE(P.Busy());
    EXPECT_TRUE(P.StopBtn->isEnabled());
    EXPECT_FALSE(P.SearchBtn->isEnabled());
    P.WaitForWorker();
    EXPECT_FALSE(P.Busy());
    EXPECT_TRUE(P.SearchBtn->isEnabled());
    EXPECT_FALSE(P.StopBtn->isEnabled());
    EXPECT_NE(Text(P.AnswerLbl).find("Recommended: 9 agents"), std::string::npos)
        << Text(P.AnswerLbl);
    EXPECT_NE(Text(P.StatusLbl).find("first guess 9 agents, from Erlang A"), std::string::npos);
    // The band, the level, its dots, the give-up line and dots, the target and the answer.
    EXPECT_EQ(P.Curve->SeriesCount(), 7);

    // Of all offered calls: one agent more.
    P.OfBox->setCurrentIndex(1);
    P.SearchBtnClick();
    P.WaitForWorker();
    EXPECT_NE(Text(P.AnswerLbl).find("Recommended: 10 agents"), std::string::npos);
}

// A mailed case's texts reach the page's lines as typed: a refusal that quotes a cell is never
// taken as markup.
TEST_F(StaffingPageTest, ARefusalQuotingTheCaseShowsItAsTyped) {
    Open("callcentre.sim");
    TStaffingPage& P = Page();
    Form->CustTable.SetCell(CustCol::ArrivalDist, 2, "<b>Gam</b>");
    for (const auto Click : {&TStaffingPage::SearchBtnClick, &TStaffingPage::ByHourBtnClick,
                             &TStaffingPage::RosterBtnClick}) {
        P.NeedEdt->setText(QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"));
        (P.*Click)();
        P.WaitForWorker();
        for (const QLabel* Label : {P.StatusLbl, P.RosterLbl}) {
            if (!Label->text().contains(QStringLiteral("<b>Gam</b>"))) continue;
            // Read as Qt reads a label's text: rich text would show "Gam" in bold.
            const bool Rich =
                Label->textFormat() == Qt::RichText ||
                (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(Label->text()));
            EXPECT_FALSE(Rich) << Text(Label);
        }
        EXPECT_TRUE(P.StatusLbl->text().contains(QStringLiteral("<b>Gam</b>")) ||
                    P.RosterLbl->text().contains(QStringLiteral("<b>Gam</b>")));
    }
}

TEST_F(StaffingPageTest, StopEndsTheSearchAndTheControlsComeBack) {
    Open("callcentre.sim");
    Form->Widgets().RunTimeEdt->setText(QStringLiteral("288000000"));
    TStaffingPage& P = Page();
    P.SearchBtnClick();
    ASSERT_TRUE(P.Busy());
    P.StopBtnClick();
    P.WaitForWorker();
    EXPECT_FALSE(P.Busy());
    EXPECT_TRUE(P.SearchBtn->isEnabled());
    EXPECT_EQ(Text(P.StatusLbl).rfind("Stopped.", 0), 0u) << Text(P.StatusLbl);
}

TEST_F(StaffingPageTest, ACaseThatCannotRunIsRefusedWithTheReason) {
    TStaffingPage& P = Page();
    P.SearchBtnClick();
    EXPECT_FALSE(P.Busy());
    EXPECT_FALSE(Text(P.StatusLbl).empty());
    Open("callcentre.sim");
    P.WaitEdt->setText(QStringLiteral("soon"));
    P.SearchBtnClick();
    EXPECT_FALSE(P.Busy());
    EXPECT_NE(Text(P.StatusLbl).find("target wait"), std::string::npos);
}

TEST_F(StaffingPageTest, TheRosterOfShiftsCheckedHourByHour) {
    Open("callcentre-day.sim");
    TStaffingPage& P = Page();
    P.PatternsEdt->setText(QStringLiteral("6-14;10-18;14-22;22-6"));
    P.NeedEdt->setText(QStringLiteral("1,1,1,1,1,1,3,3,9,9,14,14,11,11,13,13,13,8,8,5,5,5,3,3"));
    P.RosterBtnClick();
    EXPECT_TRUE(P.Busy());
    EXPECT_EQ(P.Hourly->SeriesCount(), 2);  // needed and on duty
    P.WaitForWorker();
    const std::string Roster = Text(P.RosterLbl);
    EXPECT_NE(Roster.find("Roster (the cheapest): 9 × 6-14, 5 × 10-18, 8 × 14-22, 3 × 22-6; 200 "
                          "agent-hours"),
              std::string::npos)
        << Roster;
    EXPECT_NE(Roster.find("Simulated (20 replications): hours that fall short: none."),
              std::string::npos)
        << Roster;

    P.PatternsEdt->setText(QStringLiteral("8-16;10-18"));
    P.RosterBtnClick();
    EXPECT_FALSE(P.Busy());
    EXPECT_NE(Text(P.RosterLbl).find("none is on duty in 00:00-08:00, 18:00-00:00"),
              std::string::npos)
        << Text(P.RosterLbl);
    EXPECT_EQ(P.Hourly->SeriesCount(), 1);  // the need alone
}

// A day of calls that follow a profile: the page finds the same requirement as the batch runner
// with the same seed, draws it beside each hour's Erlang count, and rosters it.
TEST_F(StaffingPageTest, TheHourlyNeedFoundBySimulationThenRostered) {
    Open("callcentre-day.sim");
    Form->Widgets().RunTimeEdt->setText(QStringLiteral("86400"));
    TStaffingPage& P = Page();
    P.PatternsEdt->setText(QStringLiteral("6-14;10-18;14-22;22-6"));
    P.ByHourBtnClick();
    EXPECT_TRUE(P.Busy());
    EXPECT_TRUE(P.StopBtn->isEnabled());
    EXPECT_FALSE(P.ByHourBtn->isEnabled());
    P.WaitForWorker();
    EXPECT_FALSE(P.Busy());
    EXPECT_TRUE(P.ByHourBtn->isEnabled());
    // waitline-run callcentre-day.sim --seed 4 --staff 1 --staff-by-hour --service-level 80@20
    // with RunTime=86400 gives this requirement.
    const std::string Need = "1,1,1,2,1,2,4,4,9,9,14,14,11,11,12,12,12,8,8,5,5,5,3,2";
    EXPECT_EQ(P.NeedEdt->text().toStdString(), Need);
    EXPECT_NE(Text(P.AnswerLbl).find("Hourly requirement (settled after"), std::string::npos)
        << Text(P.AnswerLbl);
    EXPECT_NE(Text(P.AnswerLbl).find("156 agent-hours a day. Erlang A, each hour alone: "),
              std::string::npos)
        << Text(P.AnswerLbl);
    EXPECT_TRUE(P.Hourly->Shown().Formula.has_value());
    EXPECT_TRUE(P.Hourly->Shown().OnDuty.has_value());
    EXPECT_NE(Text(P.RosterLbl).find("Roster (the cheapest): "), std::string::npos);
    EXPECT_NE(Text(P.RosterLbl).find("Simulated (20 replications): hours that fall short: "),
              std::string::npos)
        << Text(P.RosterLbl);
    EXPECT_NE(Text(P.StatusLbl).find("Erlang A for each hour taken alone"), std::string::npos);
    EXPECT_NE(Text(P.StatusLbl).find("Roster checked."), std::string::npos);

    // A need typed by hand after it is rostered as typed, without the formulas' counts.
    P.NeedEdt->setText(QStringLiteral("2,2,2,2,2,2,4,4,9,9,14,14,11,11,12,12,12,8,8,5,5,5,3,2"));
    P.RosterBtnClick();
    P.WaitForWorker();
    EXPECT_FALSE(P.Hourly->Shown().Formula.has_value());
    EXPECT_EQ(P.Hourly->Shown().Need[0], 2);
    // Nor does the page still show the search's requirement as its answer.
    EXPECT_EQ(Text(P.AnswerLbl).find("Hourly requirement"), std::string::npos) << Text(P.AnswerLbl);
}

// Two classes at the same counter: the formulas do not hold, the first plan is each hour's load
// and its root, and the chart and the answer have no Erlang count; hours nobody comes in need 0.
TEST_F(StaffingPageTest, TheHourlyNeedOfTwoClassesWithoutTheFormulas) {
    const QString Case = Folder.filePath(QStringLiteral("two.sim"));
    QFile File(Case);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(
        "[Class A]\r\nClass=A\r\nClassname=Private\r\nQDist=Exponential\r\n"
        "MeanInterArrivalTime=2\r\nGiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\n"
        "MaxWait=30\r\nProfile=0:0;9:0.7;12:1.8;14:0.9;17:0\r\n"
        "[Class B]\r\nClass=B\r\nClassname=Business\r\nQDist=Exponential\r\n"
        "MeanInterArrivalTime=6.5\r\nGiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\n"
        "MaxWait=30\r\nProfile=0:0;9:1;17:0\r\n"
        "[Server  1A]\r\nServerNbr=1\r\nServerName=Anna\r\nClass=A\r\nSelectionProtocol=1\r\n"
        "ProcessDist=Exponential\r\nMeanProcessTime=3\r\nCostRate=0\r\n"
        "[Server  1B]\r\nServerNbr=1\r\nServerName=Anna\r\nClass=B\r\nSelectionProtocol=1\r\n"
        "ProcessDist=Exponential\r\nMeanProcessTime=5\r\nCostRate=0\r\n"
        "[General]\r\nDescription=A counter\r\nRunTime=1440\r\nTimeunits=3\r\n");
    File.close();
    ASSERT_TRUE(Form->OpenCase(Case.toStdString()));
    Form->Widgets().SeedEdt->setText(QStringLiteral("4"));
    TStaffingPage& P = Page();
    P.RefreshServers();
    P.WaitEdt->setText(QStringLiteral("2.5"));
    P.PatternsEdt->setText(QStringLiteral("9-13;12-17;9-17"));
    P.ByHourBtnClick();
    P.WaitForWorker();
    EXPECT_NE(Text(P.StatusLbl).find("each hour's offered load and its square root"),
              std::string::npos)
        << Text(P.StatusLbl);
    EXPECT_EQ(Text(P.AnswerLbl).find("Erlang"), std::string::npos) << Text(P.AnswerLbl);
    EXPECT_FALSE(P.Hourly->Shown().Formula.has_value());
    const THourlyChart& Shown = P.Hourly->Shown();
    for (const int H : {0, 5, 8, 17, 23}) EXPECT_EQ(Shown.Need[H], 0) << H;
    EXPECT_GT(Shown.Need[12], Shown.Need[10]);  // the lunch peak
    EXPECT_NE(Text(P.RosterLbl).find("Simulated (20 replications)"), std::string::npos)
        << Text(P.RosterLbl);
}

TEST_F(StaffingPageTest, StopEndsTheHourlySearchWithoutARoster) {
    Open("callcentre-day.sim");
    TStaffingPage& P = Page();
    P.ByHourBtnClick();
    ASSERT_TRUE(P.Busy());
    P.StopBtnClick();
    P.WaitForWorker();
    EXPECT_FALSE(P.Busy());
    EXPECT_TRUE(P.ByHourBtn->isEnabled());
    EXPECT_EQ(Text(P.StatusLbl).rfind("Stopped", 0), 0u) << Text(P.StatusLbl);
    EXPECT_TRUE(Text(P.RosterLbl).empty()) << Text(P.RosterLbl);
}

TEST_F(StaffingPageTest, TheHourlySearchRefusesWhatItCannotStaff) {
    const struct {
        const char* Example;
        const char* Patterns;
        const char* Said;
    } Cases[] = {
        {"callcentre.sim", "8h", "arrivals that vary over the day"},
        {"callcentre-day.sim", "8-8", "Shifts: "},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Example);
        Form.reset();
        Form = std::make_unique<TForm1>();
        Open(C.Example);
        TStaffingPage& P = Page();
        P.PatternsEdt->setText(QString::fromUtf8(C.Patterns));
        P.ByHourBtnClick();
        P.WaitForWorker();
        EXPECT_FALSE(P.Busy());
        EXPECT_NE(Text(P.StatusLbl).find(C.Said), std::string::npos) << Text(P.StatusLbl);
    }
}

}  // namespace
