// The number of jobs waiting and the number in service over simulated time, for all classes and
// per class, kept in a bounded number of time buckets however long the run: a bucket holds the
// count on entering it, the least and the most it reached inside and the count on leaving, so
// a peak that lasted a single event is never lost. When the run outgrows the buckets, their
// width doubles and neighbours merge. Drawing reduces the buckets once more to the columns of
// the chart, with the same rule.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class TJobsOverTime {
public:
    static constexpr std::int64_t Buckets = 4096;

    struct TBucket {
        std::int32_t First = 0;
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        std::int32_t Last = 0;
    };
    struct TPoint {
        double Time = 0;
        double Value = 0;
    };

    // Count series, all starting at 0 at time 0. RunLength sets the first bucket width only.
    void Start(std::size_t SeriesCount, double RunLength);

    // The count of Series changed by Delta at Time; times never go back.
    void Change(std::size_t Series, int Delta, double Time) {
        Step(Series, Delta, BucketOf(Time), Time);
    }
    // The same in two steps, for several series changing at one time: the bucket of Time (which
    // may widen the buckets), then each series' change in it.
    std::int64_t BucketOf(double Time) {
        if (Time >= FLimit) Grow(Time);
        return std::min<std::int64_t>(static_cast<std::int64_t>(Time * FInvWidth), Buckets - 1);
    }
    // Without the area a series' Area() stays 0: for series whose time average nobody reads.
    template <bool WithArea = true>
    void Step(std::size_t Series, int Delta, std::int64_t Bucket, double Time) {
        TSeries& S = FSeries[Series];
        if (Bucket != S.Current) Advance(S, Bucket);
        if constexpr (WithArea) {
            S.Area += S.Value * (Time - S.LastTime);
            S.LastTime = Time;
        }
        S.Value += Delta;
        TBucket& Cell = S.Steps[static_cast<std::size_t>(Bucket)];
        if (Delta > 0)
            Cell.Max = std::max(Cell.Max, S.Value);
        else
            Cell.Min = std::min(Cell.Min, S.Value);
        Cell.Last = S.Value;
    }

    // The run ended at Time: every series holds its last count until then.
    void Finish(double Time);

    std::size_t SeriesCount() const { return FSeries.size(); }
    double EndTime() const { return FEnd; }
    // The most the series ever reached.
    std::int32_t Peak(std::size_t Series) const;
    // The count's integral over [0, EndTime()]; over EndTime() it is the time average.
    double Area(std::size_t Series) const { return FSeries[Series].Area; }
    std::int32_t Current(std::size_t Series) const { return FSeries[Series].Value; }

    // The series as a step line over [0, EndTime()] with at most four points per column (a
    // column's first, largest, least and last count, all at its left edge) and a last point at
    // the end; Columns is the width of the plot in pixels.
    std::vector<TPoint> Points(std::size_t Series, int Columns) const;

    // The buckets in use, for tests: Bucket i covers [i, i + 1) times BucketWidth().
    const std::vector<TBucket>& Steps(std::size_t Series) const { return FSeries[Series].Steps; }
    std::int64_t BucketsUsed() const;
    double BucketWidth() const { return FWidth; }

private:
    struct TSeries {
        std::vector<TBucket> Steps;
        std::int64_t Current = 0;  // the bucket of the last change
        std::int32_t Value = 0;
        double Area = 0;
        double LastTime = 0;
    };
    void Advance(TSeries& S, std::int64_t Bucket);
    void Grow(double Time);

    std::vector<TSeries> FSeries;
    double FWidth = 1;
    double FInvWidth = 1;
    double FLimit = Buckets;
    double FEnd = 0;
};
