#include "results/reference/RecordTimeline.h"

#include <algorithm>
#include <limits>

#include "engine/NearlySorted.h"

int CompareTimelineEvents(const TTimelineEvent& A, const TTimelineEvent& B) {
    if (A.Time < B.Time) return -1;
    if (A.Time > B.Time) return 1;
    if (A.Kind == B.Kind) return 0;
    if (A.Kind == TEventKind::Arrival) return -1;
    if (A.Kind == TEventKind::StartProcess && B.Kind == TEventKind::Departure) return -1;
    return 1;
}

TTimeline BuildTimeline(const TQueue& DoneQueue) {
    const auto& Jobs = DoneQueue.Ordered();
    TTimeline Timeline;
    Timeline.reserve(Jobs.size() * 3);
    for (const TCustQueueObj* Job : Jobs) {
        const double Start = Job->ArrivalTime + Job->WaitTime;
        Timeline.push_back({TEventKind::Arrival, Job->ArrivalTime, Job});
        Timeline.push_back({TEventKind::StartProcess, Start, Job});
        Timeline.push_back({TEventKind::Departure, Start + Job->ProcessTime, Job});
    }
    std::sort(Timeline.begin(), Timeline.end(),
              [](const TTimelineEvent& A, const TTimelineEvent& B) {
                  return CompareTimelineEvents(A, B) < 0;
              });
    return Timeline;
}

TTimelineShares SweepTimeline(const TTimeline& Timeline) {
    TShareSweep Sweep;
    for (const TTimelineEvent& Entry : Timeline) Sweep.Step(Entry.Time, Entry.Kind);
    return Sweep.Shares();
}

TTimelineShares TimelineShares(const TQueue& DoneQueue) {
    const auto& Jobs = DoneQueue.Ordered();
    std::vector<double> Starts;
    std::vector<double> Ends;
    Starts.reserve(Jobs.size());
    Ends.reserve(Jobs.size());
    for (const TCustQueueObj* Job : Jobs) {
        // The very sums BuildTimeline makes, so that the times agree to the bit.
        const double Start = Job->ArrivalTime + Job->WaitTime;
        Starts.push_back(Start);
        Ends.push_back(Start + Job->ProcessTime);
    }
    const auto Less = [](double A, double B) { return A < B; };
    SortNearlySorted(Starts, Less);
    SortNearlySorted(Ends, Less);

    // Gaps are added only between distinct times and the counts only matter across a gap, so
    // the order among equal times is of no consequence; taking the earliest head of the three
    // lists visits the times exactly as the sorted timeline does.
    constexpr double After = std::numeric_limits<double>::infinity();
    std::size_t A = 0, S = 0, E = 0;
    const std::size_t N = Jobs.size();
    TShareSweep Sweep;
    while (A < N || S < N || E < N) {
        const double NextArrival = A < N ? Jobs[A]->ArrivalTime : After;
        const double NextStart = S < N ? Starts[S] : After;
        const double NextEnd = E < N ? Ends[E] : After;
        if (NextArrival <= NextStart && NextArrival <= NextEnd && A < N) {
            Sweep.Step(NextArrival, TEventKind::Arrival);
            ++A;
        } else if (NextStart <= NextEnd && S < N) {
            Sweep.Step(NextStart, TEventKind::StartProcess);
            ++S;
        } else {
            Sweep.Step(NextEnd, TEventKind::Departure);
            ++E;
        }
    }
    return Sweep.Shares();
}
