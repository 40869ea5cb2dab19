/*
 * Keeps the status bar's progress bar, texts and Stop button in step with the controller's runs.
 * Began resets the widgets, restarts the clock and shows them; from then on the timer, Progressed
 * and RunEnded each lead to Update, which reads fresh figures from the session or, during
 * replications, from the controller. When the controller is no longer active, End stops the timer
 * and hides the widgets. Rates and times left are worked out from the real time since the last
 * Began.
 */
#include "desktop/RunStatus.h"

#include <cmath>

#include "desktop/RunController.h"
#include "results/TextForms.h"
#include "session/RunSession.h"

namespace {

// The progress bar counts in thousandths of the run: a quarter done sets it to 250.
constexpr int ProgressSteps = 1000;
constexpr int UpdateMs = 200;

QString Count(double Value) { return QString::fromStdString(FormatNumber(Value, 15, 0)); }

}  // namespace

QString JobsFinishedText(std::uint64_t Jobs) {
    return TRunStatus::tr("%1 jobs finished").arg(Count(static_cast<double>(Jobs)));
}

QString JobsPerSecondText(double Rate) {
    return TRunStatus::tr("%1 jobs/s").arg(Count(std::round(Rate)));
}

QString TimeLeftText(double Seconds) {
    if (!std::isfinite(Seconds) || Seconds < 0) return {};
    // Rounded up before the form is chosen, so 0.3 s still reads "1 s left" and 59.2 s becomes 60,
    // shown as "1 min 00 s left".
    const auto Whole = static_cast<long long>(std::ceil(Seconds));
    if (Whole < 60) return TRunStatus::tr("%1 s left").arg(Whole);
    if (Whole < 3600)
        return TRunStatus::tr("%1 min %2 s left")
            .arg(Whole / 60)
            .arg(Whole % 60, 2, 10, QChar('0'));
    // Minutes are cut, not rounded: 7559 s leaves 359 s after two hours and reads "2 h 05 min
    // left".
    return TRunStatus::tr("%1 h %2 min left")
        .arg(Whole / 3600)
        .arg(Whole % 3600 / 60, 2, 10, QChar('0'));
}

TRunStatus::TRunStatus(QStatusBar& Bar, TRunController& Controller, std::function<void()> Stop)
    : QObject(&Bar), FController(Controller) {
    ProgressBar = new QProgressBar(&Bar);
    ProgressBar->setObjectName("RunProgressBar");
    ProgressBar->setRange(0, ProgressSteps);
    ProgressBar->setFixedWidth(140);
    JobsLabel = new QLabel(&Bar);
    JobsLabel->setObjectName("RunJobsLabel");
    RateLabel = new QLabel(&Bar);
    RateLabel->setObjectName("RunRateLabel");
    LeftLabel = new QLabel(&Bar);
    LeftLabel->setObjectName("RunLeftLabel");
    // Short of room (a long copy's progress beside the run's) the texts are cut rather than the
    // window made wider.
    for (QLabel* Label : {JobsLabel, RateLabel, LeftLabel}) Label->setMinimumWidth(1);
    StopBtn = new QPushButton(tr("Stop"), &Bar);
    StopBtn->setObjectName("StopBtn");
    StopBtn->setToolTip(tr("Ends the run after the current event (Esc)"));
    connect(StopBtn, &QPushButton::clicked, this, [Stop = std::move(Stop)] { Stop(); });
    for (QWidget* Widget : {static_cast<QWidget*>(ProgressBar), static_cast<QWidget*>(JobsLabel),
                            static_cast<QWidget*>(RateLabel), static_cast<QWidget*>(LeftLabel),
                            static_cast<QWidget*>(StopBtn)})
        Bar.addPermanentWidget(Widget);
    // The bar keeps the height it has with the run's widgets in it, so that the pages above it
    // do not move when a run starts or ends.
    SetShown(true);
    // Measured while the widgets are shown, because a hidden widget adds nothing to the size hint.
    Bar.setFixedHeight(Bar.sizeHint().height());
    SetShown(false);
    FTimer.setInterval(UpdateMs);
    connect(&FTimer, &QTimer::timeout, this, &TRunStatus::Update);
    connect(&Controller, &TRunController::Began, this, &TRunStatus::Begin);
    connect(&Controller, &TRunController::Progressed, this, &TRunStatus::Update);
    connect(&Controller, &TRunController::RunEnded, this, &TRunStatus::Update);
    // Only the end is taken from this signal; the start comes by Began, which carries the run
    // length.
    connect(&Controller, &TRunController::ActiveChanged, this, [this](bool Active) {
        if (!Active) End();
    });
}

void TRunStatus::SetShown(bool Shown) {
    for (QWidget* Widget : {static_cast<QWidget*>(ProgressBar), static_cast<QWidget*>(JobsLabel),
                            static_cast<QWidget*>(RateLabel), static_cast<QWidget*>(LeftLabel),
                            static_cast<QWidget*>(StopBtn)})
        Widget->setVisible(Shown);
}

// Replications announce themselves by Began too, so their time left is reckoned from their own
// start.
void TRunStatus::Begin(double RunLength) {
    FRunLength = RunLength;
    FClock.start();
    ProgressBar->setValue(0);
    JobsLabel->setText(JobsFinishedText(0));
    RateLabel->clear();
    LeftLabel->clear();
    StopBtn->setEnabled(true);
    SetShown(true);
    FTimer.start();
}

void TRunStatus::End() {
    FTimer.stop();
    SetShown(false);
}

void TRunStatus::Update() {
    TRunSession& Session = FController.Session();
    Session.KeepStopping();
    if (FController.Replicating()) {
        const auto [Done, Planned] = FController.ReplicationProgress();
        const double Part = Planned > 0 ? static_cast<double>(Done) / Planned : 0;
        ProgressBar->setValue(static_cast<int>(Part * ProgressSteps));
        JobsLabel->setText(tr("%1 of %2 replications").arg(Done).arg(Planned));
        const double Seconds = static_cast<double>(FClock.elapsed()) / 1000;
        RateLabel->clear();
        // The rest is taken to go at the pace so far: 5 of 20 replications after 30 s give 30 *
        // 0.75 / 0.25 = 90 s. With none finished there is no pace yet and the label stays empty.
        LeftLabel->setText(Part > 0 ? TimeLeftText(Seconds * (1 - Part) / Part) : QString());
        if (FController.Stopping()) StopBtn->setEnabled(false);
        return;
    }
    const TRunStatistics& Statistics = Session.Statistics();
    const double Clock = Statistics.ClockSoFar();
    const std::uint64_t Jobs = Statistics.FinishedSoFar();
    // A run length of zero counts as no progress, which also avoids dividing by it.
    const double Fraction = FRunLength > 0 ? std::clamp(Clock / FRunLength, 0.0, 1.0) : 0;
    ProgressBar->setValue(static_cast<int>(Fraction * ProgressSteps));
    JobsLabel->setText(JobsFinishedText(Jobs));
    const double Seconds = static_cast<double>(FClock.elapsed()) / 1000;
    // In the first tenth of a second a rate would jump about, so both labels stay as Begin left
    // them, empty.
    if (Seconds > 0.1) {
        RateLabel->setText(JobsPerSecondText(static_cast<double>(Jobs) / Seconds));
        // The simulated time goes on at about the pace it has kept so far.
        LeftLabel->setText(Fraction > 0 ? TimeLeftText(Seconds * (1 - Fraction) / Fraction)
                                        : QString());
    }
    // One request is enough; Begin enables the button again for the next run.
    if (Session.StopRequested()) StopBtn->setEnabled(false);
}
