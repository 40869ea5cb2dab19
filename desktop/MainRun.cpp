// The Run command: the case and the boxes go to the run session as one request, which refuses
// what cannot run; an accepted run goes to the run controller (with or without the animation
// window), and its end, and after it a study's other replications, are shown as they are
// reported. Replication 1 is the ordinary run (animation, detail list and charts included); the
// others then run side by side on the machine's cores; Stop keeps the replications that
// finished, and the summary shows means with their 95% half-widths.
#include <QApplication>
#include <QShortcut>
#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

#include "case/BuildModel.h"
#include "desktop/MainUnit.h"
#include "desktop/RunController.h"
#include "desktop/RunStatus.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/UiHelpers.h"
#include "results/HourOfDay.h"
#include "results/ReplicationMeans.h"
#include "results/qt/ResultPages.h"
#include "session/MemoryWatch.h"
#include "session/Replications.h"
#include "session/RunSession.h"

namespace {

// The figure a precision study aims at: "Avg waiting time", as in the batch runner.
constexpr std::size_t PrecisionRow = 4;

// The simulated values of the theory's rows, as a replication measures them.
std::vector<double> TheoryFigures(const TRunCollector& Collector) {
    std::vector<double> Values;
    for (const TTheoryRow& Row : TheoryRows(Collector.Theory(), Collector.Simulated()))
        Values.push_back(Row.Simulated);
    return Values;
}

// Each replication's theory figures, from a collector of its own.
class TTheoryPart final : public TReplicationPart {
public:
    // Theory: the case has theory; Hours: it has the table by hour of day, with this target.
    TTheoryPart(TRunSession& Session, double WarmUp, bool Theory,
                std::optional<std::optional<double>> Hours) {
        if (Theory) {
            FCollector.emplace();
            FCollector->SetWarmUp(WarmUp);
            FCollector->SetSeriesKept(false);
            Session.AddMonitor(*FCollector);
        }
        if (Hours) {
            FHours.emplace(*Hours);
            FHours->SetWarmUp(WarmUp);
            Session.AddMonitor(*FHours);
        }
    }
    void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
        if (FCollector) Figures.Theory = TheoryFigures(*FCollector);
        if (FHours) Figures.HourOfDay = HourOfDayNumbers(*FHours);
    }

private:
    std::optional<TRunCollector> FCollector;
    std::optional<THourOfDayCollector> FHours;
};

}  // namespace

void TForm1::ConnectRunController() {
    FController = new TRunController(*FSession, this);
    connect(FController, &TRunController::ActiveChanged, this, [this](bool Active) {
        SetRunActive(Active);
        // The user closed the window during the run; now that the model is free, close for
        // real (with the question about unsaved changes).
        if (!Active && FCloseAfterRun) {
            FCloseAfterRun = false;
            close();
        }
    });
    connect(FController, &TRunController::RunEnded, this,
            [this] { Guarded([this] { RunEnded(); }); });
    connect(FController, &TRunController::ReplicationsEnded, this,
            [this](const TReplicationsEnd& End) { Guarded([&] { ReplicationsEnded(End); }); });
    connect(FController, &TRunController::Failed, this, [this](std::exception_ptr Failure) {
        FHourglass.reset();
        if (FAnimation) FAnimation->HideWindow();
        Guarded([&] { std::rethrow_exception(Failure); });
    });
}

void TForm1::RunBtnClick() {
    // The engine is not re-entrant: during an animated run the button can be pressed again.
    if (!Idle()) return;
    TRunRequest Request;
    Request.Custgrid = &CustTable;
    Request.Servergrid = &ServerTable;
    Request.UnitsIndex = UnitsIndex();
    Request.TooLarge = FTooLarge;
    Request.RunLengthText = RunTimeEdt->text().toStdString();
    Request.SeedText = SeedEdt->text().toStdString();
    Request.ReplicationsText = ReplicationsBox->currentText().toStdString();
    Request.WarmUpText = WarmUpEdt->text().toStdString();
    // The detail list is always shown; the table by hour of day keeps each served job's wait.
    Request.KeepDetails = true;
    Request.KeepHourOfDay = true;
    if (const TRunRefusal Refusal = FSession->Check(Request)) {
        // The case page, with the run length box, is where a run length is put right.
        if (Refusal.Part == TRunRefusal::TPart::RunLength) ShowPage(CaseSheet);
        return Prompts().Message(Refusal.Text);
    }
    const TAcceptedRun& Accepted = FSession->Accepted();
    FRunStudy = Accepted.Study;
    FRunLength = Accepted.RunLength;
    FResults->Collector().SetWarmUp(FRunStudy.WarmUp);

    // Without animation the window stays alive during the run, so no hourglass over it.
    FAnimated = AnimateBox->isChecked() && FAnimation;
    if (FAnimated) FHourglass.emplace();
    // A seed typed in the box holds for this run only; an empty box goes back to the clock (or
    // to a seed that a test fixed for the engine).
    if (FRunStudy.Seed) {
        TheSim.FixedSeed = FRunStudy.Seed;
        FSeedFromBox = true;
    } else if (FSeedFromBox) {
        TheSim.FixedSeed.reset();
        FSeedFromBox = false;
    }
    if (FAnimated) {
        TheSim.OnEvent = FAnimation->Observer();
        FAnimation->ShowWindow();
    } else {
        TheSim.OnEvent = nullptr;
    }

    // The charts and the service levels are collected as the run goes, and the table by hour of
    // day, as the batch runner collects it, for the cases that have it.
    std::vector<TSimMonitor*> Monitors = {&FResults->Collector()};
    THourOfDayCollector& Hours = FResults->HourOfDay();
    Hours.Forget();
    Hours.SetWarmUp(FRunStudy.WarmUp);
    if (WantsHourOfDay(TheSim)) Monitors.push_back(&Hours);
    FController->StartRun(FRunLength, FAnimated, std::move(Monitors));
}

void TForm1::RunEnded() {
    FHourglass.reset();
    if (FAnimation) FAnimation->HideWindow();
    // The seed used stands in the empty box, so that the run can be repeated.
    ShowUsedSeed(FRunStudy.Seed ? std::nullopt : std::optional<std::uint64_t>(TheSim.LastSeed));
    // Hiding the animation window gives the activation back to this window; do its work now,
    // so that the page chosen below is the one that stays in front.
    if (FAnimated && FAnimationWasActive) {
        FAnimationWasActive = false;
        FormActivate();
    }
    if (TheSim.EndTime <= 0) return ShowPage(CaseSheet);
    FResults->ShowResults(FSession->Statistics());
    // A study: the other replications, unless the first one was stopped.
    if ((FRunStudy.Replications > 1 || FRunStudy.Precision > 0) &&
        !FSession->Statistics().Stopped() && !FCloseAfterRun)
        StartMoreReplications();
    ShowPage(SummarySheet);
}

void TForm1::StartMoreReplications() {
    const TStudySettings Study = FRunStudy;
    TReplicationJob Job;
    Job.Plan.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Job.Plan.BaseSeed = TheSim.LastSeed;  // replication 1's, which is the base seed
    Job.Plan.RunLength = FRunLength;
    Job.Plan.WarmUp = Study.WarmUp;
    Job.Build = [this, Units = UnitsIndex(), UnitSeconds = TheSim.UnitSeconds](TSim& Sim) {
        ::BuildModel(Sim, CustTable, ServerTable, Units);
        Sim.UnitSeconds = UnitSeconds;
    };
    // The theory's figures and the table by hour of day come from collectors of each
    // replication's own, for a case that has them; the table counts with replication 1's target.
    TReplicationFigures First = SummaryFigures(*FSession);
    First.Theory = TheoryFigures(FResults->Collector());
    std::optional<std::optional<double>> Hours;
    if (FResults->HourOfDay().Ended()) {
        Hours = FResults->HourOfDay().Target();
        First.HourOfDay = HourOfDayNumbers(FResults->HourOfDay());
    }
    if (!First.Theory.empty() || Hours)
        Job.Parts = [WarmUp = Study.WarmUp, Theory = !First.Theory.empty(), Hours](
                        TRunSession& Session, int) {
            return std::make_unique<TTheoryPart>(Session, WarmUp, Theory, Hours);
        };
    Job.Next = [Study](const std::vector<TReplicationFigures>& SoFar) {
        if (Study.Precision == 0) return Study.Replications - static_cast<int>(SoFar.size());
        std::vector<double> Values;
        for (const TReplicationFigures& Run : SoFar) Values.push_back(Run.General[PrecisionRow]);
        // Replication 1 ran on its own: the study's first batch is the rest of the one the
        // batch runner starts with, so that both run the same replications of a case.
        if (Values.size() == 1)
            return NextPrecisionBatch({}, Study.Precision, Study.Replications) - 1;
        return NextPrecisionBatch(Values, Study.Precision, Study.Replications);
    };
    Job.Runs.push_back(std::move(First));
    FController->StartReplications(std::move(Job));
}

void TForm1::ReplicationsEnded(const TReplicationsEnd& End) {
    TReplicationMeans Means = ReplicationMeansOf(End.Runs);
    if (End.MemoryExhausted) {
        Means.StopReason = Tr("Session", MemoryStopText);
        Means.Planned = End.Planned;
    }
    if (FRunStudy.Precision > 0) {
        const TPrecisionReached Precision =
            PrecisionReached(Means.General[PrecisionRow], FRunStudy.Precision);
        Means.PrecisionOf = GeneralSummaryLabels[PrecisionRow];
        Means.PrecisionTarget = FRunStudy.Precision;
        Means.PrecisionAchieved = Precision.Achieved;
        Means.PrecisionReached = Precision.Reached;
    }
    FResults->ShowReplicationMeans(Means);
    ShowPage(SummarySheet);
}

bool TForm1::Idle() const { return !TheSim.Running() && !(FController && FController->Active()); }

void TForm1::StopBtnClick() {
    FController->Stop();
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
    }
    emit RunActiveChanged(Active);
}
