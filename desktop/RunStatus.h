// The status bar during a long run: a progress bar (simulated time of the run length), the jobs
// finished, jobs per second, the time left, and a Stop button. Shown while the run controller is
// active and hidden again after it; it reads the run's figures from the session now and then,
// which is safe from the window's thread while the run goes on elsewhere.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <utility>

class TRunController;

class TRunStatus final : public QObject {
    Q_OBJECT
public:
    // The widgets go into Bar, hidden, and follow Controller's runs; Stop is what the Stop
    // button does. While replications run on the cores the bar shows how many have finished
    // of how many planned instead.
    TRunStatus(QStatusBar& Bar, TRunController& Controller, std::function<void()> Stop);

    // Reads the run's figures and shows them (also called by the timer).
    void Update();

    QProgressBar* ProgressBar = nullptr;
    QLabel* JobsLabel = nullptr;
    QLabel* RateLabel = nullptr;
    QLabel* LeftLabel = nullptr;
    QPushButton* StopBtn = nullptr;

private:
    // A run of RunLength has started / the controller is done.
    void Begin(double RunLength);
    void End();
    void SetShown(bool Shown);
    TRunController& FController;
    QTimer FTimer;
    QElapsedTimer FClock;
    double FRunLength = 0;
};

// "1,234,567 jobs finished" and the like, with the regional thousands separator.
QString JobsFinishedText(std::uint64_t Jobs);
QString JobsPerSecondText(double Rate);
// "12 s left", "3 min 20 s left", "2 h 05 min left"; empty when not known yet.
QString TimeLeftText(double Seconds);
