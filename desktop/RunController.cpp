#include "desktop/RunController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "session/RunSession.h"

namespace {

// During an animated run the animation processes the window messages. Once its window is
// closed the run goes on without it, like a run without animation: this monitor then lets the
// windows repaint and the Stop button work, a few dozen times a second. The run is on this
// thread and cannot move off it half-way, so this is the one place that still processes the
// window's messages from inside a run.
class TWindowPump final : public TSimMonitor {
public:
    TWindowPump(TSim& Sim, std::function<void()> Tick) : FSim(Sim), FOnTick(std::move(Tick)) {
        FSince.start();
    }
    void Arrived(const TCustQueueObj&, double) override { Tick(); }
    void Departed(const TCustQueueObj&, double) override { Tick(); }
    void GaveUp(const TCustQueueObj&, double) override { Tick(); }

private:
    void Tick() {
        if ((++FEvents & 0x3FF) != 0 || FSim.OnEvent || FSince.elapsed() < 30) return;
        FSince.restart();
        FOnTick();
        QCoreApplication::processEvents();
    }
    TSim& FSim;
    std::function<void()> FOnTick;
    QElapsedTimer FSince;
    unsigned FEvents = 0;
};

// The run's monitors for as long as it lives, so that a run that fails still leaves the
// session without them.
class TRunMonitors {
public:
    TRunMonitors(TRunSession& Session, std::vector<TSimMonitor*> Monitors)
        : FSession(Session), FMonitors(std::move(Monitors)) {
        for (TSimMonitor* Monitor : FMonitors) FSession.AddMonitor(*Monitor);
    }
    ~TRunMonitors() {
        for (TSimMonitor* Monitor : FMonitors) FSession.RemoveMonitor(*Monitor);
    }
    TRunMonitors(const TRunMonitors&) = delete;
    TRunMonitors& operator=(const TRunMonitors&) = delete;

private:
    TRunSession& FSession;
    std::vector<TSimMonitor*> FMonitors;
};

}  // namespace

TRunController::TRunController(TRunSession& Session, QObject* Parent)
    : QObject(Parent), FSession(Session) {}

TRunController::~TRunController() {
    // A window closed during a run stops it first; this is the last resort.
    FSession.Stop();
    if (FStop) FStop->StopAll();
    if (FWorker.joinable()) FWorker.join();
}

bool TRunController::Stopping() const {
    return FSession.StopRequested() || (FStop && FStop->Requested());
}

void TRunController::SetActive(bool Active) {
    if (FActive == Active) return;
    FActive = Active;
    emit ActiveChanged(Active);
}

void TRunController::SettleAfter(const std::function<void()>& Emit) {
    FStarted = false;
    Emit();
    if (!FStarted) SetActive(false);
}

void TRunController::JoinWorker(const std::function<void()>& Finish) {
    if (FWorker.joinable()) FWorker.join();
    Finish();
}

void TRunController::StartRun(double RunLength, bool Animate, std::vector<TSimMonitor*> Monitors) {
    FStarted = true;
    SetActive(true);
    emit Began(RunLength);
    if (Animate) {
        std::exception_ptr Failure;
        try {
            // The animation paces the run on this thread and keeps the windows alive meanwhile.
            TWindowPump Pump(FSession.Sim(), [this] { emit Progressed(); });
            Monitors.push_back(&Pump);
            const TRunMonitors Added(FSession, std::move(Monitors));
            FSession.Run(RunLength);
        } catch (...) {
            Failure = std::current_exception();
        }
        SettleAfter([&] {
            if (Failure)
                emit Failed(Failure);
            else
                emit RunEnded();
        });
        return;
    }
    // Nothing on this thread touches the engine until the run has ended.
    FWorker = std::thread([this, RunLength, Monitors = std::move(Monitors)]() mutable {
        std::exception_ptr Failure;
        try {
            const TRunMonitors Added(FSession, std::move(Monitors));
            FSession.Run(RunLength);
        } catch (...) {
            Failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [this, Failure] {
                JoinWorker([&] {
                    SettleAfter([&] {
                        if (Failure)
                            emit Failed(Failure);
                        else
                            emit RunEnded();
                    });
                });
            },
            Qt::QueuedConnection);
    });
}

void TRunController::StartReplications(TReplicationJob Job) {
    FStarted = true;
    SetActive(true);
    FStop = std::make_unique<TReplicationStop>();
    FFinished = static_cast<int>(Job.Runs.size());
    FPlanned = static_cast<int>(Job.Runs.size());
    FReplicating = true;
    emit Began(Job.Plan.RunLength);
    // The tables are not changed while a run is active, so the workers may read them.
    FWorker = std::thread([this, Job = std::move(Job)]() mutable {
        std::exception_ptr Failure;
        try {
            TReplicationPlan Plan = Job.Plan;
            Plan.Stop = FStop.get();
            Plan.Finished = &FFinished;
            for (int Count = Job.Next(Job.Runs); Count > 0 && !FStop->Requested();
                 Count = Job.Next(Job.Runs)) {
                Plan.First = static_cast<int>(Job.Runs.size());
                Plan.Count = Count;
                FPlanned += Count;
                // A stopped replication gives no figures; the finished ones are kept.
                for (auto& Run : RunReplications(Plan, Job.Build, Job.Parts))
                    if (Run) Job.Runs.push_back(std::move(*Run));
            }
        } catch (...) {
            Failure = std::current_exception();
        }
        TReplicationsEnd End{std::move(Job.Runs), FPlanned.load(), FStop->MemoryExhausted()};
        QMetaObject::invokeMethod(
            this,
            [this, Failure, End = std::move(End)] {
                JoinWorker([&] {
                    FReplicating = false;
                    FStop.reset();
                    SettleAfter([&] {
                        if (Failure)
                            emit Failed(Failure);
                        else
                            emit ReplicationsEnded(End);
                    });
                });
            },
            Qt::QueuedConnection);
    });
}

void TRunController::Stop() {
    if (FSession.Running()) FSession.Stop();
    if (FStop) FStop->StopAll();
}
