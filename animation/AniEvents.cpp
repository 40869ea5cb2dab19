// What each event of a run does to the tokens, the moves themselves and the pacing against the
// display clock.
#include <algorithm>
#include <limits>

#include "animation/AniGeometry.h"
#include "animation/UAnimate.h"

namespace {

// Marks the window as busy with an event's tokens; a layout build asked for meanwhile runs when
// the event is done, never under the feet of a move.
class THandlingScope {
public:
    THandlingScope(int& Depth, std::function<void()> AtEnd)
        : FDepth(Depth), FAtEnd(std::move(AtEnd)) {
        ++FDepth;
    }
    ~THandlingScope() {
        if (--FDepth == 0) FAtEnd();
    }
    THandlingScope(const THandlingScope&) = delete;
    THandlingScope& operator=(const THandlingScope&) = delete;

private:
    int& FDepth;
    std::function<void()> FAtEnd;
};

QRect Extent(const TJob& Job) { return Job.geometry().united(Job.jobid->geometry()); }

}  // namespace

void TAniForm::ShowEvent(TCustQueueObj& Record) {
    if (Sim().Stopped) return;
    Pace();
    ProcessMessages();
    // Nor is the event moved about in a window that was closed meanwhile.
    if (Sim().Stopped || !isVisible()) return;

    THandlingScope Scope(FHandling, [this] {
        if (FRebuildPending)
            BuildLayout();
        else if (FPlacePending)
            PlaceLayout();
    });
    switch (Record.EventKind) {
        case TEventKind::Arrival:
            ShowArrival(Record);
            break;
        case TEventKind::StartProcess:
            ShowStartProcess(Record);
            break;
        case TEventKind::Departure:
            ShowDeparture(Record);
            break;
        case TEventKind::MaxWaitExceeded:
            ShowGiveUp(Record);
            break;
        case TEventKind::DutyStart:
        case TEventKind::DutyEnd:
            // The box greys or colours again from its server's duty.
            if (const int S = ServerIndex(Record.Server); S >= 0)
                ServerShapes[static_cast<std::size_t>(S)]->update();
            break;
    }
}

bool TAniForm::HoldWhilePaused() {
    if (!FPaused) return false;
    // A closed window or a stopped run ends the hold, as it ends any wait.
    FHolding = true;
    while (FPaused && !FStepAsked && !Sim().Stopped && isVisible()) {
        FSeams.SleepMs(10);
        ProcessMessages();
    }
    FHolding = false;
    // The time held does not count on the display clock.
    LastNow = FSeams.NowMs();
    const bool Step = FStepAsked;
    FStepAsked = false;
    return Step;
}

void TAniForm::Pace() {
    const bool Stepped = HoldWhilePaused();
    AdvanceClock();
    const double Target = Sim().UnitSeconds * Sim().SimTime;
    // The clock shows the time of the event on screen at the latest, and never a time past the
    // run's length: a lagging animation's surplus speeds up the pacing below, but a reading
    // ahead of the tokens would tell of a run further on than the one shown.
    const double Latest =
        Sim().EndTime > 0 ? std::min(Target, Sim().UnitSeconds * Sim().EndTime) : Target;
    const auto Show = [&] { ShowClock(std::min(ShownSeconds, Latest)); };
    if (Stepped) {
        // One event on request: shown at once, the clock set to its time.
        ShownSeconds = std::max(ShownSeconds, Target);
        Show();
        return;
    }
    Show();
    if (ShownSeconds >= Target) {
        // On time or behind: no wait, and the moves speed up.
        if (MoveStep < 10) ++MoveStep;
        return;
    }
    do {
        FSeams.SleepMs(10);
        Show();
        ProcessMessages();
        if (FPaused && HoldWhilePaused()) {
            ShownSeconds = std::max(ShownSeconds, Target);
            Show();
            break;
        }
        AdvanceClock();
        // A closed window ends the wait as a stop does: the run goes on without the animation,
        // at once, not at the pace of a clock that nobody sees.
        if (Sim().Stopped || !isVisible()) break;
    } while (ShownSeconds < Target);
    // The reading the event is shown at: its own time once the clock has reached it.
    Show();
    if (MoveStep > 1) --MoveStep;
}

void TAniForm::Frame(TJob* Job, const QRect& Before) {
    // Processing the messages need not draw anything before it returns; painting the vacated and
    // the new place now makes every increment a drawn frame.
    if (isVisible()) repaint(QRegion(Before).united(Extent(*Job)));
    ProcessMessages();
}

void TAniForm::MoveJob(TJob* Job, QPoint Target) {
    const int Step = MoveStep;
    const int Dx = Target.x() > Job->x() ? Step : -Step;
    const int Dy = Target.y() > Job->y() ? Step : -Step;
    while (Job->y() != Target.y()) {
        const QRect Before = Extent(*Job);
        int Y = Job->y() + Dy;
        if ((Dy > 0 && Y > Target.y()) || (Dy < 0 && Y < Target.y())) Y = Target.y();
        Job->move(Job->x(), Y);
        Job->jobid->move(Job->jobid->x(), Y);
        Frame(Job, Before);
    }
    while (Job->x() != Target.x()) {
        const QRect Before = Extent(*Job);
        int X = Job->x() + Dx;
        if ((Dx > 0 && X > Target.x()) || (Dx < 0 && X < Target.x())) X = Target.x();
        Job->move(X, Job->y());
        Job->jobid->move(X + Job->width(), Job->jobid->y());
        Frame(Job, Before);
    }
}

void TAniForm::ShowArrival(TCustQueueObj& Record) {
    auto* Job = new TJob(this);
    Job->SetJobId(QString::fromStdString(Record.JobName.Str()));
    Job->ClassLetter = Record.JobClass ? Record.JobClass->Letter : TLetter();
    const int L = ClassIndex(Job->ClassLetter);
    if (L < 0) {
        FreeJob(Job);
        return;
    }
    Job->show();
    Job->jobid->show();
    Job->raise();
    Job->jobid->raise();

    TClassShape* Lane = ClassShapes[static_cast<std::size_t>(L)];
    ++Lane->QueueLen;
    ShowQueueLen(*Lane);
    // Beyond the lane's room the token walks to the "+k" marker in the last slot and goes out of
    // sight there; the marker already counts it.
    const std::int32_t Slots = LaneSlots(*Lane);
    const bool Beyond = Lane->QueueLen > Slots;
    if (Beyond) ShowOverflow(*Lane);
    const TSlotPos Slot =
        SlotPosition(Lane->x(), Lane->y(), Lane->width(), Job->width(), Job->height(),
                     TJob::IdWidth, Beyond ? Slots - 1 : Lane->QueueLen - 1);
    MoveJob(Job, {Job->x(), Slot.Y});  // down the window's left edge to the slot's row
    MoveJob(Job, {Slot.X, Job->y()});  // along the row into the slot
    JobTokens.emplace_back(Record.JobName.Str(), Job);
    if (Beyond) ShowOverflow(*Lane);
}

void TAniForm::StepOut(TJob* Job) {
    if (!Job->isHidden()) return;
    Job->show();
    Job->jobid->show();
    Job->raise();
    Job->jobid->raise();
}

void TAniForm::ShowStartProcess(TCustQueueObj& Record) {
    const TLetter Letter = Record.JobClass ? Record.JobClass->Letter : TLetter();
    const int L = ClassIndex(Letter);
    const int S = ServerIndex(Record.Server);
    const int K = FindToken(Record.JobName.View());
    if (K < 0 || L < 0 || S < 0) return;
    TJob* Job = JobTokens[static_cast<std::size_t>(K)].second;
    const QPoint P0 = Job->pos();
    StepOut(Job);  // from under the marker of a full lane
    Job->SetText("J");
    const TServershape* Box = ServerShapes[static_cast<std::size_t>(S)];
    Job->AtServer = Record.Server;
    MoveJob(Job, {Box->x() + Box->width() / 2, Box->MidY});
    TClassShape* Lane = ClassShapes[static_cast<std::size_t>(L)];
    --Lane->QueueLen;
    ShowQueueLen(*Lane);
    CloseUpQueue(static_cast<std::size_t>(K), P0, Letter);
}

void TAniForm::LeaveRight(TJob* Job) {
    // Read the width now: a window made narrower during the run has its edge further left.
    MoveJob(Job, {width() - Job->width() - TJob::IdWidth - 1, Job->y()});
}

void TAniForm::ShowDeparture(TCustQueueObj& Record) {
    const int K = FindToken(Record.JobName.View());
    if (K < 0) return;
    auto& Entry = JobTokens[static_cast<std::size_t>(K)];
    LeaveRight(Entry.second);
    FreeJob(Entry.second);
    Entry.second = nullptr;
    ProcessMessages();
    JobTokens.erase(JobTokens.begin() + K);
}

void TAniForm::ShowGiveUp(TCustQueueObj& Record) {
    const int K = FindToken(Record.JobName.View());
    if (K < 0) return;
    const TLetter Letter = Record.JobClass ? Record.JobClass->Letter : TLetter();
    TJob* Job = JobTokens[static_cast<std::size_t>(K)].second;
    const QPoint P0 = Job->pos();
    if (const int L = ClassIndex(Letter); L >= 0) {
        TClassShape* Lane = ClassShapes[static_cast<std::size_t>(L)];
        --Lane->QueueLen;
        ShowQueueLen(*Lane);
    }
    StepOut(Job);  // from under the marker of a full lane
    Job->SetText("L");
    LeaveRight(Job);
    FreeJob(Job);
    JobTokens[static_cast<std::size_t>(K)].second = nullptr;
    ProcessMessages();
    CloseUpQueue(static_cast<std::size_t>(K), P0, Letter);
    JobTokens.erase(JobTokens.begin() + K);
}

void TAniForm::CloseUpQueue(std::size_t K, QPoint P0, const TLetter& Letter) {
    const int L = ClassIndex(Letter);
    TClassShape* Lane = L >= 0 ? ClassShapes[static_cast<std::size_t>(L)] : nullptr;
    const std::int32_t Faces = Lane ? FacesShown(*Lane) : std::numeric_limits<std::int32_t>::max();
    // The place in the lane that the first token behind the one that left takes.
    std::int32_t Index = 0;
    for (std::size_t J = 0; J < K; ++J) {
        const TJob* Job = JobTokens[J].second;
        if (Job && !Job->AtServer && Job->ClassLetter == Letter) ++Index;
    }
    QPoint Prev = P0;
    const std::size_t N = JobTokens.size();
    for (std::size_t J = K + 1; J < N; ++J) {
        TJob* Job = JobTokens[J].second;
        if (!Job || Job->ClassLetter != Letter) continue;
        // A token under the marker stays there until its place is among the faces.
        if (Index++ >= Faces && Job->isHidden()) continue;
        StepOut(Job);
        const QPoint P = Prev;
        Prev = Job->pos();
        MoveJob(Job, {P.x(), Job->y()});  // along its row first,
        MoveJob(Job, {Job->x(), P.y()});  // then up into the row above when it was at a row's end
    }
    if (Lane) ShowOverflow(*Lane);
}
