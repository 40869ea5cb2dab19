// The event timeline of a finished run, built from its finished-job records: the instants at
// which each job arrived, started service and departed, in time order. Sweeping it gives the
// share of time with nobody waiting and the share with nobody in service, the figures the run
// statistics gather as the run goes.
#pragma once

#include <vector>

#include "engine/SimUnit.h"
#include "results/Timeline.h"

struct TTimelineEvent {
    TEventKind Kind = TEventKind::Arrival;  // Arrival, StartProcess or Departure
    double Time = 0;
    const TCustQueueObj* Job = nullptr;  // the finished-job record it was made from; not owned
};

using TTimeline = std::vector<TTimelineEvent>;

// Negative when A goes first, 0 when equivalent, positive when B goes first: by time, and at
// equal times arrivals before service starts before departures.
int CompareTimelineEvents(const TTimelineEvent& A, const TTimelineEvent& B);

// Three entries per record of DoneQueue (arrival, start, departure), sorted.
TTimeline BuildTimeline(const TQueue& DoneQueue);

// The span runs from the first entry to the last; both shares are 0 for an empty span.
TTimelineShares SweepTimeline(const TTimeline& Timeline);

// The same shares as SweepTimeline(BuildTimeline(DoneQueue)), to the last bit, without building
// the timeline: the arrivals are already in order, and the starts and ends are sorted as plain
// times and merged with them.
TTimelineShares TimelineShares(const TQueue& DoneQueue);
