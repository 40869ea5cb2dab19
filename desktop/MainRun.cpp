// The Run command: build the model from the tables, check it, run it (with or without the
// animation window) and show the results.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QShortcut>
#include <exception>
#include <optional>
#include <thread>

#include "case/RunCheck.h"
#include "case/StudySettings.h"
#include "desktop/MainUnit.h"
#include "desktop/RunStatus.h"
#include "platform/Prompts.h"
#include "platform/qt/UiHelpers.h"
#include "results/HourOfDay.h"
#include "results/qt/ResultPages.h"
#include "session/Replications.h"
#include "session/RunSession.h"

namespace {

// A monitor of the session for as long as it lives, so that a run that fails still leaves the
// session without it.
class TSessionMonitor {
public:
    TSessionMonitor(TRunSession& Session, TSimMonitor& Monitor)
        : FSession(Session), FMonitor(Monitor) {
        FSession.AddMonitor(FMonitor);
    }
    ~TSessionMonitor() { FSession.RemoveMonitor(FMonitor); }
    TSessionMonitor(const TSessionMonitor&) = delete;
    TSessionMonitor& operator=(const TSessionMonitor&) = delete;

private:
    TRunSession& FSession;
    TSimMonitor& FMonitor;
};

}  // namespace

void TForm1::RunBtnClick() {
    // The engine is not re-entrant: during an animated run the button can be pressed again.
    if (!Idle()) return;
    if (const std::string Refusal = FSession->Prepare(CustTable, ServerTable, UnitsIndex());
        !Refusal.empty()) {
        Prompts().Message(Refusal);
        return;
    }
    // A number of the file that was too large stands as its default until the row is changed.
    if (const std::string Refusal = TooLargeRefusal(CustTable, ServerTable, FTooLarge);
        !Refusal.empty())
        return Prompts().Message(Refusal);
    // "8 hours" or "abc" would run for 8 or for nothing, and look like a run that went well.
    // The case page, with the run length box, is where it is put right.
    if (const std::string Refusal = RunLengthRefusal(RunTimeEdt->text().toStdString());
        !Refusal.empty()) {
        ShowPage(CaseSheet);
        return Prompts().Message(Refusal);
    }
    // The detail list is always shown; the table by hour of day keeps each served job's wait.
    FSession->KeepDetails = true;
    const bool ByHour = WantsHourOfDay(TheSim);
    FSession->CallerBytesPerFinishedJob = ByHour ? sizeof(double) : 0;
    const double RunLength = ReadRunLength(RunTimeEdt->text().toStdString());
    if (const std::string Refusal = FSession->CheckRunLength(CustTable, RunLength);
        !Refusal.empty())
        return Prompts().Message(Refusal);
    TStudySettings Study;
    if (const std::string Refusal = ReadStudySettings(SeedEdt->text().toStdString(),
                                                      ReplicationsBox->currentText().toStdString(),
                                                      WarmUpEdt->text().toStdString(), Study);
        !Refusal.empty())
        return Prompts().Message(Refusal);
    if (const std::string Refusal = WarmUpRefusal(Study.WarmUp, RunLength, "the Warm-up box");
        !Refusal.empty())
        return Prompts().Message(Refusal);
    FSession->WarmUp = Study.WarmUp;
    FResults->Collector().SetWarmUp(Study.WarmUp);

    // Without animation the window stays alive during the run, so no hourglass over it.
    TWaitCursor Hourglass;
    if (!(AnimateBox->isChecked() && FAnimation)) Hourglass.Restore();
    // A seed typed in the box holds for this run only; an empty box goes back to the clock (or
    // to a seed that a test fixed for the engine).
    if (Study.Seed) {
        TheSim.FixedSeed = Study.Seed;
        FSeedFromBox = true;
    } else if (FSeedFromBox) {
        TheSim.FixedSeed.reset();
        FSeedFromBox = false;
    }
    const bool Animate = AnimateBox->isChecked() && FAnimation;
    if (Animate) {
        TheSim.OnEvent = FAnimation->Observer();
        FAnimation->ShowWindow();
    } else {
        TheSim.OnEvent = nullptr;
    }

    try {
        // The charts and the service levels are collected as the run goes.
        const TSessionMonitor Charts(*FSession, FResults->Collector());
        // The table by hour of day, as the batch runner collects it, for the cases that have it.
        THourOfDayCollector& Hours = FResults->HourOfDay();
        Hours.Forget();
        Hours.SetWarmUp(Study.WarmUp);
        std::optional<TSessionMonitor> ByHourMonitor;
        if (ByHour) ByHourMonitor.emplace(*FSession, Hours);
        RunSession(RunLength, Animate);
    } catch (...) {
        Hourglass.Restore();
        if (FAnimation) FAnimation->HideWindow();
        throw;
    }

    Hourglass.Restore();
    if (FAnimation) FAnimation->HideWindow();
    // The seed used stands in the empty box, so that the run can be repeated.
    ShowUsedSeed(Study.Seed ? std::nullopt : std::optional<std::uint64_t>(TheSim.LastSeed));
    // Hiding the animation window gives the activation back to this window; do its work now,
    // so that the page chosen below is the one that stays in front.
    if (Animate && FAnimationWasActive) {
        FAnimationWasActive = false;
        FormActivate();
    }

    if (TheSim.EndTime > 0) {
        FResults->ShowResults(FSession->Statistics());
        // A study: the other replications, unless the first one was stopped.
        if ((Study.Replications > 1 || Study.Precision > 0) && !FSession->Statistics().Stopped() &&
            !FCloseAfterRun)
            RunMoreReplications(Study, RunLength);
        ShowPage(SummarySheet);
    } else {
        ShowPage(CaseSheet);
    }

    // The user closed the window during the run; now that the model is free, close for real
    // (with the question about unsaved changes).
    if (FCloseAfterRun) {
        FCloseAfterRun = false;
        close();
    }
}

namespace {

// During an animated run the animation processes the window messages. Once its window is
// closed the run goes on without it, like a run without animation: this monitor then lets the
// windows repaint and the Stop button work, a few dozen times a second.
class TWindowPump final : public TSimMonitor {
public:
    TWindowPump(TSim& Sim, TRunStatus* Status) : FSim(Sim), FStatus(Status) { FSince.start(); }
    void Arrived(const TCustQueueObj&, double) override { Tick(); }
    void Departed(const TCustQueueObj&, double) override { Tick(); }
    void GaveUp(const TCustQueueObj&, double) override { Tick(); }

private:
    void Tick() {
        if ((++FEvents & 0x3FF) != 0 || FSim.OnEvent || FSince.elapsed() < 30) return;
        FSince.restart();
        if (FStatus) FStatus->Update();
        QCoreApplication::processEvents();
    }
    TSim& FSim;
    TRunStatus* FStatus;
    QElapsedTimer FSince;
    unsigned FEvents = 0;
};

}  // namespace

void TForm1::RunSession(double RunLength, bool Animate) {
    SetRunActive(true);
    struct TActiveAgain {
        TForm1& Form;
        ~TActiveAgain() { Form.SetRunActive(false); }
    } Again{*this};
    if (FRunStatus) FRunStatus->Begin(RunLength);

    if (Animate) {
        // The animation paces the run on this thread and keeps the windows alive meanwhile.
        TWindowPump Pump(TheSim, FRunStatus);
        FSession->AddMonitor(Pump);
        struct TRemove {
            TRunSession& Session;
            TWindowPump& Pump;
            ~TRemove() { Session.RemoveMonitor(Pump); }
        } Remove{*FSession, Pump};
        FSession->Run(RunLength);
        return;
    }

    // Off the window's thread: the window repaints, moves and answers the Stop button while
    // the engine runs. Nothing on this thread touches the engine until the run has ended.
    QEventLoop Loop;
    std::exception_ptr Failure;
    std::thread Worker([&] {
        try {
            FSession->Run(RunLength);
        } catch (...) {
            Failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&Loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    Loop.exec();
    Worker.join();
    if (FRunStatus) FRunStatus->Update();
    if (Failure) std::rethrow_exception(Failure);
}

void TForm1::StopBtnClick() {
    if (TheSim.Running()) FSession->Stop();
    if (FReplicationStop) FReplicationStop->StopAll();
    if (FRunStatus) FRunStatus->Update();
}

void TForm1::SetRunActive(bool Active) {
    if (Active) {
        // What is enabled now is disabled for the run and enabled again after it; what was
        // disabled already stays so.
        FDisabledForRun.clear();
        auto Hold = [&](auto* Item) {
            if (!Item || !Item->isEnabled()) return;
            Item->setEnabled(false);
            FDisabledForRun.push_back(Item);
        };
        Hold(RunBtn);
        for (QAction* Action : {New1, Open1, Save1, SaveAs1}) Hold(Action);
        for (QWidget* Widget :
             {static_cast<QWidget*>(Custgrid), static_cast<QWidget*>(Servergrid),
              static_cast<QWidget*>(ServerUpBtn), static_cast<QWidget*>(ServerDownBtn)})
            Hold(Widget);
        if (!FStopKey) {
            FStopKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
            FStopKey->setContext(Qt::ApplicationShortcut);
            connect(FStopKey, &QShortcut::activated, this, [this] { StopBtnClick(); });
        }
        FStopKey->setEnabled(true);
    } else {
        for (QObject* Item : FDisabledForRun) {
            if (auto* Action = qobject_cast<QAction*>(Item)) Action->setEnabled(true);
            if (auto* Widget = qobject_cast<QWidget*>(Item)) Widget->setEnabled(true);
        }
        FDisabledForRun.clear();
        if (FStopKey) FStopKey->setEnabled(false);
        if (FRunStatus) FRunStatus->End();
    }
    emit RunActiveChanged(Active);
}
