// The share of time with nobody waiting and the share with nobody in service, measured by one
// walk over the run's arrivals, service starts and departures in time order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/SimUnit.h"

struct TTimelineShares {
    double NoWait = 0;     // share of the span with no job waiting
    double NoService = 0;  // share of the span with no job in service
};

// Walks the timeline in time order, adding each gap to the time with nobody waiting and the time
// with nobody in service. Every way of building the timeline feeds this one walk, so that they
// agree to the last bit; the run statistics feed it as the run goes.
class TShareSweep {
public:
    // Time before From counts in neither share nor the span (a warm-up).
    void SetFrom(double From) { FFrom = From; }
    void Step(double Time, TEventKind Kind) {
        // By table rather than by cases: the kinds come in no order a branch could learn.
        static constexpr signed char WaitingChange[] = {+1, 0, 0, -1, 0, 0};
        static constexpr signed char InServiceChange[] = {0, -1, 0, +1, 0, 0};
        const auto K = static_cast<std::size_t>(Kind);
        Step(Time, WaitingChange[K], InServiceChange[K]);
    }
    // The same with the changes of the two counts given: an arrival (+1, 0), a start (-1, +1),
    // a departure (0, -1).
    void Step(double Time, int WaitingChange, int InServiceChange) {
        if (!FFirst && Time > FFrom) {
            const double Gap = Time - std::max(FPrevious, FFrom);
            FSpan += Gap;
            // Without a branch: whether the counts are 0 changes too often to be foreseen.
            // Adding +0 leaves a sum of gaps unchanged to the bit.
            FNoWaitTime += GapIf(Gap, FWaiting == 0);
            FNoServiceTime += GapIf(Gap, FInService == 0);
        }
        FFirst = false;
        FPrevious = Time;
        FWaiting += WaitingChange;
        FInService += InServiceChange;
    }
    TTimelineShares Shares() const {
        TTimelineShares Result;
        if (FSpan > 0) {
            Result.NoWait = FNoWaitTime / FSpan;
            Result.NoService = FNoServiceTime / FSpan;
        }
        return Result;
    }

private:
    // Gap, or +0 when not Counted.
    static double GapIf(double Gap, bool Counted) {
        std::uint64_t Bits;
        std::memcpy(&Bits, &Gap, sizeof Bits);
        Bits &= -static_cast<std::uint64_t>(Counted);
        std::memcpy(&Gap, &Bits, sizeof Bits);
        return Gap;
    }
    long long FWaiting = 0;
    long long FInService = 0;
    double FNoWaitTime = 0;
    double FNoServiceTime = 0;
    double FSpan = 0;
    double FPrevious = 0;
    double FFrom = -std::numeric_limits<double>::infinity();
    bool FFirst = true;
};
