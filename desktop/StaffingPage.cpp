/*
 * Finds how many agents a server needs to meet service targets, as one count or hour by hour, and
 * turns an hourly need into a roster of shifts that is then checked by simulation. A button's
 * handler reads and checks the fields on the window's thread, stores the input in members and
 * calls Start, which runs the job on FWorker. A timer calls Poll, which joins the finished worker
 * and runs the work's closing step back on the window's thread. That step may start another work:
 * an hourly search that ends by itself goes on to ProposeRoster. One work runs at a time, with a
 * stop flag of its own.
 */
#include "desktop/StaffingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "platform/FormatSettings.h"
#include "results/qt/StaffingCharts.h"

namespace {

// Replications of a roster's check: enough for intervals that tell a clear hour from one that
// falls short (the batch runner's default as well).
constexpr int RosterCheckReplications = 20;

// Takes a share, not a percentage: 0.8 gives 80.0% with the regional decimal sign. A mean that is
// not finite shows as a dash.
QString Percent(double Share, int Decimals = 1) {
    return std::isfinite(Share) ? QLocale().toString(100 * Share, 'f', Decimals) + "%"
                                : QStringLiteral("-");
}

// Joins neighbouring hours into periods; Hours must ascend. The hours 8, 9, 10 and 23 give
// "08:00-11:00, 23:00-00:00". Hours 23 and 0 are not joined over midnight, as they stand at
// opposite ends of the list.
QString HourPeriods(const std::vector<int>& Hours) {
    QStringList Periods;
    for (std::size_t I = 0; I < Hours.size();) {
        std::size_t J = I;
        while (J + 1 < Hours.size() && Hours[J + 1] == Hours[J] + 1) ++J;
        // The period ends when its last hour does, hence the + 1; the remainder turns 24 into
        // 00:00.
        Periods << QStringLiteral("%1:00-%2:00")
                       .arg(Hours[I], 2, 10, QLatin1Char('0'))
                       .arg((Hours[J] + 1) % 24, 2, 10, QLatin1Char('0'));
        I = J + 1;
    }
    return Periods.join(QStringLiteral(", "));
}

}  // namespace

// Lays out the rows from top to bottom: targets, buttons and state, answer, charts, shifts and
// roster. The case is not read here; the server list is filled when the page is first shown.
TStaffingPage::TStaffingPage(TCaseReader ReadCase, QWidget* Parent)
    : QWidget(Parent), FReadCase(std::move(ReadCase)) {
    setObjectName("StaffingSheet");
    auto* Page = new QVBoxLayout(this);
    Page->setContentsMargins(8, 6, 8, 6);

    auto* Target = new QHBoxLayout;
    ServerBox = new QComboBox(this);
    ServerBox->setMinimumContentsLength(12);
    ServerBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ServerBox->setToolTip(tr("The server whose agents are counted"));
    LevelBox = new QDoubleSpinBox(this);
    LevelBox->setRange(0.1, 100);
    LevelBox->setDecimals(1);
    LevelBox->setValue(80);
    LevelBox->setSuffix(QStringLiteral(" %"));
    WaitEdt = new QLineEdit(QStringLiteral("20"), this);
    WaitEdt->setMaximumWidth(70);
    WaitEdt->setToolTip(tr("The target wait, in the case's time unit"));
    OfBox = new QComboBox(this);
    // The item's data is a fixed key that ReadTargets compares, so the visible text can be
    // translated freely.
    OfBox->addItem(tr("of answered jobs"), QStringLiteral("answered"));
    OfBox->addItem(tr("of offered jobs"), QStringLiteral("offered"));
    OfBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    OfBox->setToolTip(
        tr("Answered: the share of the served jobs. Offered: of all jobs, those who gave up "
           "included."));
    AbandonCheck = new QCheckBox(tr("Give up at most"), this);
    AbandonBox = new QDoubleSpinBox(this);
    AbandonBox->setRange(0, 100);
    AbandonBox->setDecimals(1);
    AbandonBox->setValue(5);
    AbandonBox->setSuffix(QStringLiteral(" %"));
    AbandonBox->setEnabled(false);
    // SetBusy repeats this condition when it gives the fields back after a work; the two must
    // agree.
    connect(AbandonCheck, &QCheckBox::toggled, AbandonBox, &QWidget::setEnabled);
    SearchBtn = new QPushButton(tr("Find agents"), this);
    ByHourBtn = new QPushButton(tr("Staff by hour"), this);
    ByHourBtn->setToolTip(
        tr("For arrivals that follow a profile: the agents each hour of the day needs, found by "
           "simulation, then the cheapest roster of the shifts below for them, checked"));
    StopBtn = new QPushButton(tr("Stop"), this);
    StopBtn->setEnabled(false);
    auto* ServerLbl = new QLabel(tr("&Server"), this);
    ServerLbl->setBuddy(ServerBox);
    auto* LevelLbl = new QLabel(tr("&Level"), this);
    LevelLbl->setBuddy(LevelBox);
    auto* WithinLbl = new QLabel(tr("&within"), this);
    WithinLbl->setBuddy(WaitEdt);
    for (QWidget* W :
         std::initializer_list<QWidget*>{ServerLbl, ServerBox, LevelLbl, LevelBox, WithinLbl,
                                         WaitEdt, OfBox, AbandonCheck, AbandonBox})
        Target->addWidget(W);
    Target->addStretch(1);
    Page->addLayout(Target);

    auto* State = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setRange(0, 0);
    Progress->setTextVisible(false);
    Progress->setMaximumWidth(120);
    Progress->hide();  // shown while there is work in hand
    // It quotes the case (a refusal names a cell as typed), which is no markup.
    StatusLbl = new QLabel(this);
    StatusLbl->setTextFormat(Qt::PlainText);
    StatusLbl->setWordWrap(true);
    State->addWidget(SearchBtn);
    State->addWidget(ByHourBtn);
    State->addWidget(StopBtn);
    State->addWidget(Progress);
    State->addWidget(StatusLbl, 1);
    Page->addLayout(State);
    AnswerLbl = new QLabel(this);
    AnswerLbl->setTextFormat(Qt::PlainText);
    AnswerLbl->setWordWrap(true);
    AnswerLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Page->addWidget(AnswerLbl);

    auto* Charts = new QHBoxLayout;
    Curve = new TStaffingCurveView(this);
    Hourly = new THourlyNeedView(this);
    Charts->addWidget(Curve, 1);
    Charts->addWidget(Hourly, 1);
    Hourly->hide();  // until there is an hourly need to draw
    Page->addLayout(Charts, 1);

    auto* Shifts = new QHBoxLayout;
    PatternsEdt = new QLineEdit(QStringLiteral("8h"), this);
    PatternsEdt->setToolTip(
        tr("Shift patterns apart by ';': 8-16 in whole hours, 22-6 over midnight, 8h for 8-hour "
           "shifts starting on every hour"));
    CostEdt = new QLineEdit(this);
    CostEdt->setPlaceholderText(tr("cost rate"));
    CostEdt->setMaximumWidth(90);
    CostEdt->setToolTip(tr("What one agent-hour costs; empty: the server's cost rate for an hour"));
    NeedEdt = new QLineEdit(this);
    NeedEdt->setPlaceholderText(tr("agents in each hour from 00:00: 24 numbers"));
    NeedEdt->setToolTip(
        tr("The agents each hour of the day needs, 24 whole numbers apart by commas"));
    RosterBtn = new QPushButton(tr("Propose roster"), this);
    auto* PatternsLbl = new QLabel(tr("Shi&fts"), this);
    PatternsLbl->setBuddy(PatternsEdt);
    auto* CostLbl = new QLabel(tr("Cost per agent-hour"), this);
    CostLbl->setBuddy(CostEdt);
    auto* NeedLbl = new QLabel(tr("&Hourly need"), this);
    NeedLbl->setBuddy(NeedEdt);
    Shifts->addWidget(PatternsLbl);
    Shifts->addWidget(PatternsEdt, 1);
    Shifts->addWidget(CostLbl);
    Shifts->addWidget(CostEdt);
    Shifts->addWidget(NeedLbl);
    Shifts->addWidget(NeedEdt, 3);
    Shifts->addWidget(RosterBtn);
    Page->addLayout(Shifts);
    RosterLbl = new QLabel(this);
    RosterLbl->setTextFormat(Qt::PlainText);
    RosterLbl->setWordWrap(true);
    RosterLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Page->addWidget(RosterLbl);

    FTimer = new QTimer(this);
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, [this] { Poll(); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(); });
    connect(ByHourBtn, &QPushButton::clicked, this, [this] { ByHourBtnClick(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    connect(RosterBtn, &QPushButton::clicked, this, [this] { RosterBtnClick(); });
}

// The job uses members of the page, so the worker must have ended before they go; destroying a
// std::thread that is still joinable would also end the program. The stop is asked for first to
// keep the join short. FStop is null until a work has been started.
TStaffingPage::~TStaffingPage() {
    if (FStop) FStop->StopAll();
    if (FWorker.joinable()) FWorker.join();
}

// The case may have changed while the page was hidden, so the servers are read anew at each
// showing, but not under a running work.
void TStaffingPage::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (!Busy()) RefreshServers();
}

// Fills the server list from the case's grid and keeps the choice where it can. A refusal from the
// reader is not shown here; the button handlers report it when a work is asked for.
void TStaffingPage::RefreshServers() {
    TStudyCase Case;
    FReadCase(Case);
    // The choice is remembered by the server's number, since its place in the list may differ
    // after the refill.
    const QString Chosen = ServerBox->currentData().toString();
    ServerBox->clear();
    const TStringTable& Grid = Case.Servergrid;
    for (int Row = Grid.FixedRows(); Row < Grid.RowCount(); ++Row) {
        if (!Grid.IsEntry(Row)) continue;
        const QString Number = QString::fromStdString(Grid.Cell(ServerCol::Number, Row));
        // Several rows can carry the same number; the first of them gives the entry and its name.
        if (ServerBox->findData(Number) >= 0) continue;
        ServerBox->addItem(QStringLiteral("%1 %2").arg(
                               Number, QString::fromStdString(Grid.Cell(ServerCol::Name, Row))),
                           Number);
    }
    const int Index = ServerBox->findData(Chosen);
    // If the chosen server is gone, the combo box stays on the first entry, which it selected when
    // that was added.
    if (Index >= 0) ServerBox->setCurrentIndex(Index);
}

// Turns the fields into targets, percentages into shares: 80 % becomes 0.8. On a wait that is no
// number, not finite or negative it returns nothing and sets Refusal, which is otherwise left
// alone.
std::optional<TStaffingTargets> TStaffingPage::ReadTargets(QString& Refusal) const {
    TStaffingTargets Targets;
    double Wait = 0;
    if (!TryStrToFloat(WaitEdt->text().trimmed().toStdString(), Wait, FormatSettings) ||
        !std::isfinite(Wait) || Wait < 0) {
        Refusal = tr("Type the target wait as a number of time units, such as 20.");
        return std::nullopt;
    }
    Targets.Level = LevelBox->value() / 100;
    Targets.LevelWait = Wait;
    Targets.OfOffered = OfBox->currentData().toString() == QStringLiteral("offered");
    // Unticked, the limit stays unset, which is not the same as a limit of 0 %.
    if (AbandonCheck->isChecked()) Targets.MaxAbandon = AbandonBox->value() / 100;
    return Targets;
}

// Locks the fields and start buttons during a work, and opens Stop just for that time.
void TStaffingPage::SetBusy(bool IsBusy) {
    for (QWidget* W : std::initializer_list<QWidget*>{SearchBtn, ByHourBtn, RosterBtn, ServerBox,
                                                      LevelBox, WaitEdt, OfBox, AbandonCheck,
                                                      PatternsEdt, CostEdt, NeedEdt})
        W->setEnabled(!IsBusy);
    AbandonBox->setEnabled(!IsBusy && AbandonCheck->isChecked());
    StopBtn->setEnabled(IsBusy);
    Progress->setVisible(IsBusy);  // without a known end the bar runs to and fro
}

// Each work gets a new flag, so that an earlier stop does not end it at once. The page owns the
// flag and the study case holds a bare pointer to it; making a new one destroys the old, so this
// may be called only when no worker is using that.
TReplicationStop* TStaffingPage::NewStop() {
    FStop = std::make_unique<TReplicationStop>();
    return FStop.get();
}

// Runs Job on the worker, and later Done on the window's thread, from Poll. No earlier worker may
// still be joinable: assigning to such a std::thread ends the program. The counters and the
// failure are reset before the thread starts, because the job writes to them. Job should work from
// members filled beforehand, not from the widgets, which belong to the window's thread.
void TStaffingPage::Start(std::function<void()> Job, std::function<void()> Done) {
    FDone = false;
    FFailure = nullptr;
    FOnDone = std::move(Done);
    FProgress.Agents = 0;
    FProgress.Replications = 0;
    FHourlyProgress.Plans = 0;
    FHourlyProgress.Replications = 0;
    FRosterRuns = 0;
    SetBusy(true);
    FWorker = std::thread([this, Job = std::move(Job)] {
        try {
            Job();
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // for Poll to show.
            FFailure = std::current_exception();
        }
        // Set last, after the job and the storing of a failure, so that the join in Poll has next
        // to nothing left to wait for.
        FDone = true;
    });
    FTimer->start();
}

// Shows the counters while the worker runs; once it is done, closes the work. The closing order
// matters: the join comes before FFailure is read, and the fields are released before Done, which
// may lock them again by starting the next work.
void TStaffingPage::Poll() {
    if (!FDone) {
        if (FPhase == TPhase::Roster)
            StatusLbl->setText(tr("Checking the roster: %1 of %2 replications")
                                   .arg(FRosterRuns.load())
                                   .arg(RosterCheckReplications));
        else if (FPhase == TPhase::ByHour)
            StatusLbl->setText(tr("Staffing by hour: %1 plans of a day simulated, %2 replications")
                                   .arg(FHourlyProgress.Plans.load())
                                   .arg(FHourlyProgress.Replications.load()));
        else if (FProgress.Agents > 0)
            StatusLbl->setText(tr("Searching: %1 agents now, %2 replications so far")
                                   .arg(FProgress.Agents.load())
                                   .arg(FProgress.Replications.load()));
        if (FStop && FStop->Requested()) StatusLbl->setText(StatusLbl->text() + tr(" (stopping)"));
        return;
    }
    // Stopped before Done is called, because a Start inside Done starts the timer again and that
    // must hold.
    FTimer->stop();
    FWorker.join();
    SetBusy(false);
    if (FFailure) {
        // An exception_ptr gives no access to its message; throwing it again is the way to read
        // it.
        try {
            std::rethrow_exception(FFailure);
        } catch (const std::exception& Error) {
            StatusLbl->setText(QString::fromUtf8(Error.what()));
        }
    } else if (FOnDone) {
        // May start the next work (the roster's check after the hourly search).
        std::function<void()> Done = std::move(FOnDone);
        // Cleared before the call, not after it: Done may call Start, which stores the next
        // closing step here, and clearing later would wipe that out.
        FOnDone = nullptr;
        Done();
    }
    // If Done has started further work, the signal waits for the end of that one, so a chain of
    // works reports its finish once.
    if (!Busy()) emit Finished();
}

// Blocks the caller until no work is left, without needing the event loop: it calls Poll itself in
// place of the timer. It loops because Poll may start a following work, such as the roster's
// check, which is waited for as well.
void TStaffingPage::WaitForWorker() {
    while (FWorker.joinable()) {
        while (!FDone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Poll();
    }
}

// Only asks. The worker comes to its end by itself, and Poll then closes the work as usual, so
// figures found so far can still be shown.
void TStaffingPage::StopBtnClick() {
    if (FStop) FStop->StopAll();
}

// Starts the search for one count of agents. The targets are checked before the case is read, and
// a refusal at any step shows its reason and starts nothing.
void TStaffingPage::SearchBtnClick() {
    if (Busy()) return;
    QString Refusal;
    const std::optional<TStaffingTargets> Targets = ReadTargets(Refusal);
    if (!Targets) return StatusLbl->setText(Refusal);
    TStaffingStudyInput Input;
    if (const std::string Refused = FReadCase(Input.Case); !Refused.empty())
        return StatusLbl->setText(QString::fromStdString(Refused));
    if (ServerBox->currentIndex() < 0)
        return StatusLbl->setText(tr("The case has no server to staff."));
    Input.Server = ServerBox->currentData().toString().toStdString();
    Input.Targets = *Targets;
    // hardware_concurrency may return 0 when the number is not known; one thread is then used.
    Input.Case.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Input.Case.Stop = NewStop();
    // The worker reads this member, and ShowSearch takes the targets from it, so that the drawing
    // matches the search that was run.
    FInput = Input;
    FPhase = TPhase::Search;
    AnswerLbl->clear();
    StatusLbl->setText(tr("Searching…"));
    Start([this] { FResult = RunStaffingStudy(FInput, &FProgress); }, [this] { ShowSearch(); });
}

// Closes the count search, stopped or complete: draws each count tried with its intervals, then
// writes the totals and the answer.
void TStaffingPage::ShowSearch() {
    // ShowByHour may have hidden the curve while it was empty.
    Curve->show();
    const TStaffingResult& Search = FResult.Search;
    std::vector<TStaffingCurvePoint> Points;
    for (const TCountTrial& Trial : Search.Trials)
        Points.push_back({Trial.Agents, Trial.Level.Mean, Trial.Level.HalfWidth, Trial.Abandon.Mean,
                          Trial.Abandon.HalfWidth});
    Curve->Show(Points, FInput.Targets.Level, FInput.Targets.MaxAbandon, Search.Answer);
    int Replications = 0;
    for (const TCountTrial& Trial : Search.Trials) Replications += Trial.Replications;
    StatusLbl->setText((Search.Stopped ? tr("Stopped. ") : QString()) +
                       tr("%1 counts tried, %2 replications; first guess %3 agents, from %4.")
                           .arg(Search.Trials.size())
                           .arg(Replications)
                           .arg(FResult.FirstGuess)
                           .arg(QString::fromStdString(FResult.GuessFrom)));
    QString Answer;
    if (Search.Answer) {
        Answer = (*Search.Answer == 1 ? tr("Recommended: %1 agent, the fewest that meet every "
                                           "target with 95% confidence.")
                                      : tr("Recommended: %1 agents, the fewest that meet every "
                                           "target with 95% confidence."))
                     .arg(*Search.Answer);
        // The answer is just a count; its measured level and share of leavers are looked up in the
        // trial with that many agents.
        for (const TCountTrial& Trial : Search.Trials)
            if (Trial.Agents == *Search.Answer)
                Answer += tr(" With them: %1 within the wait, %2 give up.")
                              .arg(Percent(Trial.Level.Mean), Percent(Trial.Abandon.Mean));
    } else if (!Search.Stopped) {
        // Said only of a search that ran to its end. A stopped one without an answer has not
        // settled the question, and the label is left empty.
        Answer = tr("No count of agents meets every target.");
    }
    AnswerLbl->setText(Answer);
    // Tells RosterBtnClick that this answer does not depend on the hourly need and can stay when
    // another need is typed.
    FAnswerIsHourly = false;
}

// Reads the shift patterns and the cost of an agent-hour. A typed cost goes before the server's
// own rate; if neither can be had, CostPerHour keeps its initial value. On a slip in the patterns
// or the typed cost it returns nothing and sets Refusal.
std::optional<TStaffingPage::TRosterSettings> TStaffingPage::ReadRosterSettings(
    const TStudyCase& Case, const std::string& Server, QString& Refusal) const {
    TRosterSettings Settings;
    const TPatternsParse Patterns = ParseShiftPatterns(PatternsEdt->text().toStdString());
    if (!Patterns.Error.empty()) {
        Refusal = tr("Shifts: %1.").arg(QString::fromStdString(Patterns.Error));
        return std::nullopt;
    }
    Settings.Patterns = Patterns.Patterns;
    if (!CostEdt->text().trimmed().isEmpty()) {
        double Cost = 0;
        if (!TryStrToFloat(CostEdt->text().trimmed().toStdString(), Cost, FormatSettings) ||
            !std::isfinite(Cost) || Cost < 0) {
            Refusal = tr("Type the cost of an agent-hour as a number.");
            return std::nullopt;
        }
        Settings.CostPerHour = Cost;
        return Settings;
    }
    // The server's cost rate, for an hour of the case's time unit.
    for (int Row = Case.Servergrid.FixedRows(); Row < Case.Servergrid.RowCount(); ++Row)
        if (Case.Servergrid.Cell(ServerCol::Number, Row) == Server) {
            double Rate = 0;
            // The grid's cell is read with default format settings, unlike the fields typed on
            // this page, which use FormatSettings.
            if (TryStrToFloat(Case.Servergrid.Cell(ServerCol::CostRate, Row), Rate,
                              TFormatSettings{})) {
                const int Seconds = UnitSecondsOf(Case.UnitsIndex);
                // With a unit of 60 s, a rate of 0.5 becomes 0.5 * 3600 / 60 = 30 an hour. A unit
                // without a length in seconds leaves the rate as it is.
                Settings.CostPerHour = Seconds > 0 ? Rate * 3600.0 / Seconds : Rate;
            }
            // The first row with the server's number decides, even when its rate cannot be read.
            break;
        }
    return Settings;
}

// Proposes a roster for the need as typed. The checks come before FNeed and the other results are
// touched, so a refused entry leaves the last need and its chart as they were.
void TStaffingPage::RosterBtnClick() {
    if (Busy()) return;
    QString Refusal;
    const std::optional<TStaffingTargets> Targets = ReadTargets(Refusal);
    if (!Targets) return RosterLbl->setText(Refusal);
    // A slip in the shifts is said before one in the need.
    if (const TPatternsParse Patterns = ParseShiftPatterns(PatternsEdt->text().toStdString());
        !Patterns.Error.empty())
        return RosterLbl->setText(tr("Shifts: %1.").arg(QString::fromStdString(Patterns.Error)));
    // The need: 24 whole numbers.
    const QStringList Items = NeedEdt->text().split(QLatin1Char(','));
    // Doubles as the loop's condition: a wrong number of items skips the loop, and the first bad
    // item ends it. A comma after the last number makes 25 items and is refused.
    bool Whole = Items.size() == 24;
    std::array<int, 24> Need{};
    for (int H = 0; Whole && H < 24; ++H) {
        Need[H] = Items[H].trimmed().toInt(&Whole);
        // Zero is a valid need, for an hour in which nobody has to be on duty.
        Whole = Whole && Need[H] >= 0 && Need[H] <= 100000;
    }
    if (!Whole)
        return RosterLbl->setText(
            tr("Type the hourly need as 24 whole numbers apart by commas, the agents of each hour "
               "from 00:00."));
    TStaffingStudyInput Input;
    if (const std::string Refused = FReadCase(Input.Case); !Refused.empty())
        return RosterLbl->setText(QString::fromStdString(Refused));
    if (ServerBox->currentIndex() < 0)
        return RosterLbl->setText(tr("The case has no server to staff."));
    Input.Server = ServerBox->currentData().toString().toStdString();
    const std::optional<TRosterSettings> Settings =
        ReadRosterSettings(Input.Case, Input.Server, Refusal);
    if (!Settings) return RosterLbl->setText(Refusal);
    // The formulas' counts belong to the need the hourly search found, not to one typed anew.
    if (Need != FNeed) {
        FFormula.reset();
        // Nor does the search's answer: the requirement it found is no longer the one used.
        if (FAnswerIsHourly) AnswerLbl->clear();
        FAnswerIsHourly = false;
    }
    // This roster does not come from a search just run, so ShowRoster must not put an older
    // search's status before its own.
    FByHourStatus.clear();
    FNeed = Need;
    Input.Targets = *Targets;
    ProposeRoster(std::move(Input), *Settings);
}

// Finds the cheapest roster for FNeed and has it checked by simulation. FNeed must be set
// beforehand; the button and the hourly search both do so. The solving is done in this call, on
// the window's thread; the replications go to the worker through Start, and ShowRoster adds their
// verdicts at the end.
void TStaffingPage::ProposeRoster(TStaffingStudyInput Input, const TRosterSettings& Settings) {
    FRoster = CheapestRoster(FNeed, Settings.Patterns, Settings.CostPerHour);
    // The last check belongs to the roster before; kept, its verdicts would be shown for the new
    // one.
    FRosterRunsDone.clear();
    if (FRoster.Status == TRosterStatus::Uncovered) {
        // An hour that needs agents but lies in no shift rules out any roster, so the chart shows
        // the need without agents on duty.
        FRoster.Roster = TRoster{};
        DrawHourly({});
        return RosterLbl->setText(tr("No roster of these shifts covers the need: none "
                                     "is on duty in %1, which need agents.")
                                      .arg(HourPeriods(FRoster.Uncovered)));
    }
    if (FRoster.Status == TRosterStatus::SolverFailed)
        return RosterLbl->setText(
            tr("No roster: %1.").arg(QString::fromStdString(FRoster.Message)));
    DrawHourly({});
    // The roster takes its place in this copy of the case, which only the check uses.
    Input.Case.Servergrid = RosterServers(Input.Case.Servergrid, Input.Server, FRoster.Roster);
    // The check must measure against the wait typed on this page, not the target the case carries.
    if (Input.Targets.Level) Input.Case.Target = Input.Targets.LevelWait;
    Input.Case.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Input.Case.Stop = NewStop();
    FInput = Input;
    FPhase = TPhase::Roster;
    // A need of zero all day gives a roster without shifts; there is nothing to simulate, so it is
    // shown at once.
    if (FRoster.Roster.Shifts.empty()) return ShowRoster();
    Start(
        [this] {
            FRosterRunsDone = RunHourly(FInput.Case, 0, RosterCheckReplications, &FRosterRuns);
        },
        [this] { ShowRoster(); });
    ShowRoster();
}

// Draws the hourly chart from the members, with the hours in Short marked. Callers must have
// brought FNeed, FRoster and FFormula up to date. Agents on duty are drawn only when the solver
// came back with a roster, proven cheapest or not.
void TStaffingPage::DrawHourly(const std::vector<int>& Short) {
    THourlyChart Chart;
    Chart.Need = FNeed;
    if (FRoster.Status == TRosterStatus::Cheapest || FRoster.Status == TRosterStatus::NotProven)
        Chart.OnDuty = FRoster.Roster.OnDuty;
    Chart.Formula = FFormula;
    Chart.FormulaName = FFormulaName;
    Chart.Short = Short;
    Hourly->Show(Chart);
}

// Starts the hour-by-hour search. The roster settings are kept in FHourlyRoster until it ends, as
// ShowByHour goes straight on to the roster with them.
void TStaffingPage::ByHourBtnClick() {
    if (Busy()) return;
    QString Refusal;
    const std::optional<TStaffingTargets> Targets = ReadTargets(Refusal);
    if (!Targets) return StatusLbl->setText(Refusal);
    THourlyStudyInput Input;
    if (const std::string Refused = FReadCase(Input.Case); !Refused.empty())
        return StatusLbl->setText(QString::fromStdString(Refused));
    if (ServerBox->currentIndex() < 0)
        return StatusLbl->setText(tr("The case has no server to staff."));
    Input.Server = ServerBox->currentData().toString().toStdString();
    // The shifts are read now, so that a slip in them is said before the search, not after.
    FHourlyRoster = ReadRosterSettings(Input.Case, Input.Server, Refusal);
    if (!FHourlyRoster) return StatusLbl->setText(Refusal);
    Input.Targets = *Targets;
    Input.Case.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Input.Case.Stop = NewStop();
    FHourlyInput = Input;
    FPhase = TPhase::ByHour;
    FByHourStatus.clear();
    AnswerLbl->clear();
    RosterLbl->clear();
    StatusLbl->setText(tr("Staffing by hour…"));
    Start([this] { FHourly = RunHourlyStudy(FHourlyInput, &FHourlyProgress); },
          [this] { ShowByHour(); });
}

// Closes the hourly search. A case without a profile, too short a run or a stop before the first
// full round gives only a message, and the need, roster and chart of before remain. Otherwise the
// counts found become the new need and, unless the search was stopped, a roster is proposed for
// them.
void TStaffingPage::ShowByHour() {
    const THourlyStudyResult& Study = FHourly;
    if (!Study.Profiled)
        return StatusLbl->setText(
            tr("Staffing by hour is for arrivals that vary over the day: give a class the server "
               "serves an arrival profile, or find one count with Find agents."));
    if (Study.ShortOfADay)
        return StatusLbl->setText(
            tr("Staffing by hour simulates every hour of a day: give a run length of at least "
               "one day after the warm-up."));
    const THourlyResult& Search = Study.Search;
    const int Rounds = static_cast<int>(Search.Rounds.size());
    if (Rounds == 0)
        return StatusLbl->setText(tr("Stopped before a plan of a day was simulated in full."));
    FNeed = Search.Counts;
    FFormula = Study.Erlang;
    // Erlang A allows for customers who give up, Erlang C has them all wait; the name follows the
    // formula the analysis could use.
    FFormulaName =
        Study.Analysis.Theta ? tr("Erlang A, each hour alone") : tr("Erlang C, each hour alone");
    QStringList Counts, Formula;
    int AgentHours = 0;
    for (int H = 0; H < 24; ++H) {
        Counts << QString::number(FNeed[H]);
        if (Study.Erlang) Formula << QString::number((*Study.Erlang)[H]);
        AgentHours += FNeed[H];
    }
    // Put into the field so that it can be edited. Proposed again unchanged, it equals FNeed, and
    // RosterBtnClick then keeps the formula's counts and the answer.
    NeedEdt->setText(Counts.join(QLatin1Char(',')));
    // The old roster was made for another need and must not appear in the new chart.
    FRoster = TRosterSolution{};
    FRosterRunsDone.clear();
    // The hours' chart takes the room of a curve that no count search has drawn.
    if (Curve->SeriesCount() == 0) Curve->hide();
    DrawHourly({});
    const int Replications = Search.Rounds.back().Replications;
    QString Answer =
        tr("Hourly requirement (%1): %2; %3 agent-hours a day.")
            .arg(
                Search.Settled
                    ? tr("settled after %1 rounds of %2 replications").arg(Rounds).arg(Replications)
                    : tr("not settled: the last plan of %1 rounds").arg(Rounds))
            .arg(Counts.join(QStringLiteral(", ")))
            .arg(AgentHours);
    if (Study.Erlang)
        Answer += QStringLiteral(" %1: %2.").arg(FFormulaName, Formula.join(QStringLiteral(", ")));
    std::vector<int> NotReachable;
    for (int H = 0; H < 24; ++H)
        if (Search.NotReachable[H]) NotReachable.push_back(H);
    if (!NotReachable.empty())
        Answer += QStringLiteral(" More agents of this server do not bring %1 to the targets.")
                      .arg(HourPeriods(NotReachable));
    AnswerLbl->setText(Answer);
    // Lets RosterBtnClick clear this answer once a different need is typed.
    FAnswerIsHourly = true;
    StatusLbl->setText((Search.Stopped ? tr("Stopped. ") : QString()) +
                       tr("First guess from %1; %2 plans of a day simulated.")
                           .arg(QString::fromStdString(Study.GuessFrom))
                           .arg(FHourlyProgress.Plans.load()));
    // Poll overwrites the label during the roster's check; ShowRoster puts this text back with the
    // outcome added.
    FByHourStatus = StatusLbl->text();
    // A stopped search leaves its last plan, which is no requirement to roster.
    if (Search.Stopped || !FHourlyRoster) return;
    TStaffingStudyInput Input;
    // Taken from the input the search ran on, not read again, so that the roster is checked
    // against the same case, server and targets.
    Input.Case = FHourlyInput.Case;
    Input.Server = FHourlyInput.Server;
    Input.Targets = FHourlyInput.Targets;
    ProposeRoster(std::move(Input), *FHourlyRoster);
}

// Writes the roster and, once there are replications, what they showed. It serves the roster
// before its check, after it, and the empty roster that gets none.
void TStaffingPage::ShowRoster() {
    const TRoster& Roster = FRoster.Roster;
    QStringList Shifts;
    for (const TRosterShift& Shift : Roster.Shifts)
        Shifts << QStringLiteral("%1 × %2")
                      .arg(Shift.Agents)
                      .arg(QString::fromStdString(PatternText(Shift.Pattern)));
    QString Text = tr("Roster (%1): %2; %3 agent-hours, cost %4 a day.")
                       .arg(FRoster.Status == TRosterStatus::Cheapest
                                ? tr("the cheapest")
                                : tr("the cheapest found in the time limit"))
                       .arg(Shifts.isEmpty() ? tr("nobody") : Shifts.join(QStringLiteral(", ")))
                       .arg(Roster.AgentHours)
                       .arg(QLocale().toString(Roster.Cost, 'f', 2));
    if (!FRosterRunsDone.empty()) {
        // Each hour is judged by itself. Hours that fail and hours the replications cannot decide
        // are listed apart; the others go unmentioned.
        const auto Hours = CheckHours(FInput.Targets, FInput.Targets.OfOffered, FRosterRunsDone);
        std::vector<int> Short, Unclear;
        for (int H = 0; H < 24; ++H) {
            if (Hours[H].Verdict == TVerdict::Fails) Short.push_back(H);
            if (Hours[H].Verdict == TVerdict::Unclear) Unclear.push_back(H);
        }
        DrawHourly(Short);
        // The number of replications that came back, which may differ from the number asked for if
        // the check was stopped.
        Text += tr(" Simulated (%1 replications): hours that fall short: %2.")
                    .arg(FRosterRunsDone.size())
                    .arg(Short.empty() ? tr("none") : HourPeriods(Short));
        if (!Unclear.empty()) Text += tr(" Not clear: %1.").arg(HourPeriods(Unclear));
        // This flag is the check's own, made in ProposeRoster, so a stop asked of an earlier work
        // is not taken for one of the check.
        if (FStop && FStop->Requested())
            StatusLbl->setText(tr("Roster check stopped."));
        else
            StatusLbl->setText(FByHourStatus.isEmpty() ? tr("Roster checked.")
                                                       : FByHourStatus + tr(" Roster checked."));
    } else if (Busy()) {
        Text += tr(" Checking it by simulation…");
    }
    RosterLbl->setText(Text);
}
