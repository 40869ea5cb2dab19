// The Staffing page beside the results: the fewest agents of one server that meet a target
// (share within a wait, of the answered or of all offered jobs; optionally a limit on giving
// up), searched by simulation on a worker thread with progress and Stop, shown as the curve of
// service level and giving up against the agents; for a case whose arrivals follow a profile,
// the agents each hour of the day needs, found by simulation; and the cheapest roster of shift
// patterns for that hourly need (or one typed by hand), checked hour by hour. The work itself
// is the staffing library's.
#pragma once

#include <QWidget>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "session/Replications.h"
#include "staffing/HourlyStudy.h"
#include "staffing/Roster.h"
#include "staffing/RosterCheck.h"
#include "staffing/StaffingStudy.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TStaffingCurveView;
class THourlyNeedView;
class TForm1;

class TStaffingPage : public QWidget {
    Q_OBJECT
public:
    // ReadCase fills a study case from the window's case (tables with their cells in the file's
    // form, time unit, run length, seed, warm-up); it gives the sentence that refuses the case,
    // or empty. The tables are filled even when it refuses, for the list of servers.
    using TCaseReader = std::function<std::string(TStudyCase& Case)>;
    explicit TStaffingPage(TCaseReader ReadCase, QWidget* Parent = nullptr);
    ~TStaffingPage() override;

    // The controls, for tests and the window's keys.
    QComboBox* ServerBox = nullptr;
    QDoubleSpinBox* LevelBox = nullptr;  // percent
    QLineEdit* WaitEdt = nullptr;
    QComboBox* OfBox = nullptr;  // "answered" or "offered"
    QCheckBox* AbandonCheck = nullptr;
    QDoubleSpinBox* AbandonBox = nullptr;  // percent
    QPushButton* SearchBtn = nullptr;
    QPushButton* ByHourBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* StatusLbl = nullptr;
    QLabel* AnswerLbl = nullptr;
    TStaffingCurveView* Curve = nullptr;
    QLineEdit* PatternsEdt = nullptr;
    QLineEdit* CostEdt = nullptr;
    QLineEdit* NeedEdt = nullptr;
    QPushButton* RosterBtn = nullptr;
    QLabel* RosterLbl = nullptr;
    THourlyNeedView* Hourly = nullptr;

    // Fills the list of servers from the case as it is now.
    void RefreshServers();
    bool Busy() const { return FWorker.joinable(); }
    // Search and roster; what they refuse is said in StatusLbl.
    void SearchBtnClick();
    // The hourly need by simulation, then its roster, proposed and checked.
    void ByHourBtnClick();
    void RosterBtnClick();
    void StopBtnClick();
    // Waits for the work in hand to end, the roster's check after an hourly search too (tests).
    void WaitForWorker();

signals:
    void Finished();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::optional<TStaffingTargets> ReadTargets(QString& Refusal) const;
    // The shift patterns and the cost of an agent-hour of the page for the server Server of
    // Case; none with the refusal said.
    struct TRosterSettings {
        std::vector<TShiftPattern> Patterns;
        double CostPerHour = 0;
    };
    std::optional<TRosterSettings> ReadRosterSettings(const TStudyCase& Case,
                                                      const std::string& Server,
                                                      QString& Refusal) const;
    // The roster of Settings for FNeed on Input's case, drawn and checked on the worker.
    void ProposeRoster(TStaffingStudyInput Input, const TRosterSettings& Settings);
    // A fresh stop for the next work.
    TReplicationStop* NewStop();
    void Start(std::function<void()> Job, std::function<void()> Done);
    void Poll();
    void SetBusy(bool Busy);
    void ShowSearch();
    void ShowByHour();
    void ShowRoster();
    // The hourly chart: the need, the roster's agents on duty, the formulas' count and the hours
    // that fall short, as far as there are any.
    void DrawHourly(const std::vector<int>& Short);

    TCaseReader FReadCase;
    std::thread FWorker;
    std::atomic<bool> FDone{false};
    std::exception_ptr FFailure;
    std::function<void()> FOnDone;
    std::unique_ptr<TReplicationStop> FStop;  // of the work in hand
    TStaffingProgress FProgress;
    THourlyProgress FHourlyProgress;
    std::atomic<int> FRosterRuns{0};
    QTimer* FTimer = nullptr;
    // The last search and roster.
    TStaffingStudyInput FInput;
    TStaffingStudyResult FResult;
    std::array<int, 24> FNeed{};
    TRosterSolution FRoster;
    std::vector<THourlyRun> FRosterRunsDone;
    THourlyStudyInput FHourlyInput;
    THourlyStudyResult FHourly;
    // The formulas' count of each hour, beside a need found by the hourly search.
    std::optional<THourCounts> FFormula;
    QString FFormulaName;
    QString FByHourStatus;  // what the hourly search said, kept while its roster is checked
    std::optional<TRosterSettings> FHourlyRoster;  // the roster to propose after the search
    enum class TPhase { Search, ByHour, Roster } FPhase = TPhase::Search;
};

// The page on the main window's case (its tables, Time units, run length and study boxes).
TStaffingPage* CreateStaffingPage(TForm1& Form);
// The window's case as the Run command would run it, for a study: the sentence that refuses it,
// or empty (see TStaffingPage::TCaseReader).
std::string ReadWindowCase(TForm1& Form, TStudyCase& Case);
