// The Staffing page beside the results: the fewest agents of one server that meet a target
// (share within a wait, of the answered or of all offered jobs; optionally a limit on giving
// up), searched by simulation on a worker thread with progress and Stop, shown as the curve of
// service level and giving up against the agents; and the cheapest roster of shift patterns for
// an hourly need, checked hour by hour. The work itself is the staffing library's.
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
    void RosterBtnClick();
    void StopBtnClick();
    // Waits for the worker to end (tests).
    void WaitForWorker();

signals:
    void Finished();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::optional<TStaffingTargets> ReadTargets(QString& Refusal) const;
    // A fresh stop for the next work.
    TReplicationStop* NewStop();
    void Start(std::function<void()> Job, std::function<void()> Done);
    void Poll();
    void SetBusy(bool Busy);
    void ShowSearch();
    void ShowRoster();

    TCaseReader FReadCase;
    std::thread FWorker;
    std::atomic<bool> FDone{false};
    std::exception_ptr FFailure;
    std::function<void()> FOnDone;
    std::unique_ptr<TReplicationStop> FStop;  // of the work in hand
    TStaffingProgress FProgress;
    std::atomic<int> FRosterRuns{0};
    QTimer* FTimer = nullptr;
    // The last search and roster.
    TStaffingStudyInput FInput;
    TStaffingStudyResult FResult;
    std::array<int, 24> FNeed{};
    TRosterSolution FRoster;
    std::vector<THourlyRun> FRosterRunsDone;
    bool FRosterPhase = false;
};

// The page on the main window's case (its tables, Time units, run length and study boxes).
TStaffingPage* CreateStaffingPage(TForm1& Form);
