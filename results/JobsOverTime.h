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
    // A series' count in the current bucket, with the least and the most it reached there.
    // All series share the current bucket, so a change touches only these three numbers.
    struct TLevel {
        std::int32_t Value = 0;
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        void Up() { Max = std::max(Max, ++Value); }
        void Down() { Min = std::min(Min, --Value); }
        // One more, left out of the maximum for now: for a job that may be gone again at the
        // same instant, so that a state lasting no time is not drawn as a peak. Between two
        // falls the count only grows, so its maximum is the count before the next fall (See)
        // or at the bucket's end.
        void Rise() { ++Value; }
        // The count, less Less of the last Rise(), reached the maximum.
        void See(std::int32_t Less) { Max = std::max(Max, Value - Less); }
    };

    // Count series, all starting at 0 at time 0. RunLength sets the first bucket width only.
    void Start(std::size_t SeriesCount, double RunLength);

    // The count of Series changed by Delta at Time; times never go back.
    void Change(std::size_t Series, int Delta, double Time) {
        Enter(Time);
        TArea& A = FAreas[Series];
        TLevel& L = FLevels[Series];
        A.Area += L.Value * (Time - A.LastTime);
        A.LastTime = Time;
        L.Value += Delta;
        L.Min = std::min(L.Min, L.Value);
        L.Max = std::max(L.Max, L.Value);
    }
    // The same in two steps, for several series changing at one time: the bucket of Time
    // becomes the current one (which may widen the buckets), then the levels change in it.
    // Changes made this way leave Area() alone.
    void Enter(double Time) {
        if (Time >= FNextEdge) [[unlikely]]
            Move(Time);
    }
    TLevel* Levels() { return FLevels.data(); }

    // The run ended at Time: every series holds its last count until then.
    void Finish(double Time);

    std::size_t SeriesCount() const { return FLevels.size(); }
    double EndTime() const { return FEnd; }
    // The most the series ever reached.
    std::int32_t Peak(std::size_t Series) const;
    // The integral over [0, EndTime()] of the count as Change() made it; over EndTime() it is
    // the time average.
    double Area(std::size_t Series) const { return FAreas[Series].Area; }
    std::int32_t Current(std::size_t Series) const { return FLevels[Series].Value; }

    // The series as a step line over [0, EndTime()] with at most four points per column (a
    // column's first, largest, least and last count, all at its left edge) and a last point at
    // the end; Columns is the width of the plot in pixels. After Finish().
    std::vector<TPoint> Points(std::size_t Series, int Columns) const;

    // The buckets in use, for tests: Bucket i covers [i, i + 1) times BucketWidth().
    const std::vector<TBucket>& Steps(std::size_t Series) const { return FSteps[Series]; }
    std::int64_t BucketsUsed() const { return FCurrent + 1; }
    double BucketWidth() const { return FWidth; }

private:
    struct TArea {
        double Area = 0;
        double LastTime = 0;
    };
    // Writes the current bucket's levels into its steps (its first count is there already).
    void Close();
    // Time lies past the current bucket: its own bucket becomes the current one.
    [[gnu::noinline]] void Move(double Time);
    void Advance(std::int64_t Bucket);
    void Grow(double Time);

    std::vector<std::vector<TBucket>> FSteps;
    std::vector<TLevel> FLevels;
    std::vector<TArea> FAreas;
    std::int64_t FCurrent = 0;
    double FWidth = 1;
    double FInvWidth = 1;
    double FLimit = Buckets;
    double FNextEdge = 1;  // where the current bucket ends
    double FEnd = 0;
};
