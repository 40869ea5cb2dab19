/*
 * Makes three timed events per job of the queue, sorts them, and walks them once with two running
 * counts, of jobs waiting and of jobs in service. BuildTimeline comes before SweepTimeline, whose
 * counts hold only in sorted order.
 */
#include "results/Timeline.h"

#include <algorithm>

int CompareTimelineEvents(const TTimelineEvent& A, const TTimelineEvent& B) {
    if (A.Time < B.Time) return -1;
    if (A.Time > B.Time) return 1;
    if (A.Kind == B.Kind) return 0;
    // At equal times an arrival precedes a start and a start a departure, so a job served at once
    // takes the waiting count from 0 to 1 and back, not to -1.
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
    long long Waiting = 0;
    long long InService = 0;
    double NoWaitTime = 0;
    double NoServiceTime = 0;
    double Span = 0;
    for (std::size_t I = 0; I < Timeline.size(); ++I) {
        const TTimelineEvent& Entry = Timeline[I];
        // A gap belongs to the counts before the event that ends it, so it is added before the
        // switch. Arrival 0, start 2, departure 5: span 5, NoWait 3/5, NoService 2/5.
        if (I > 0) {
            const double Gap = Entry.Time - Timeline[I - 1].Time;
            Span += Gap;
            if (Waiting == 0) NoWaitTime += Gap;
            if (InService == 0) NoServiceTime += Gap;
        }
        switch (Entry.Kind) {
            case TEventKind::Arrival:
                ++Waiting;
                break;
            case TEventKind::StartProcess:
                --Waiting;
                ++InService;
                break;
            case TEventKind::Departure:
                --InService;
                break;
            case TEventKind::MaxWaitExceeded:
                break;
        }
    }
    TTimelineShares Shares;
    if (Span > 0) {
        Shares.NoWait = NoWaitTime / Span;
        Shares.NoService = NoServiceTime / Span;
    }
    return Shares;
}
