// Run -> "Compare with…": the window's case beside other case files, every case run with the
// same replication seeds on a worker thread (progress and Stop), and the comparison table: each
// case's means with their 95% half-widths and each later case's paired difference to the
// first, the service levels among them when a target wait is given. The comparison itself is
// the staffing library's, as the batch runner's --compare.
#pragma once

#include <QDialog>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "staffing/CaseComparison.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

struct TComparisonPlan {
    std::vector<TComparedCase> Cases;  // the first is the base
    std::vector<std::string> Names;    // beside Cases: where each comes from
    std::uint64_t Seed = 0;
    int Replications = 2;
    std::optional<double> Target;
    int Threads = 1;
};

class TCompareWindow : public QDialog {
    Q_OBJECT
public:
    explicit TCompareWindow(QWidget* Parent = nullptr);
    ~TCompareWindow() override;

    QLabel* CasesLbl = nullptr;
    QLabel* StatusLbl = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* StopBtn = nullptr;
    QTableWidget* Table = nullptr;

    // Runs the plan's cases; the table fills when they are done.
    void Start(TComparisonPlan Plan);
    bool Busy() const { return FWorker.joinable(); }
    void StopBtnClick();
    // Waits for the worker to end (tests).
    void WaitForWorker();

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void Poll();
    void ShowComparison();

    TComparisonPlan FPlan;
    std::thread FWorker;
    std::atomic<bool> FDone{false};
    std::atomic<int> FFinished{0};
    std::exception_ptr FFailure;
    std::unique_ptr<TReplicationStop> FStop;
    QTimer* FTimer = nullptr;
    std::vector<std::vector<TReplicationFigures>> FRuns;
    std::vector<TComparedNames> FNames;
};
