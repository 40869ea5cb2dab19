#include "results/JobsOverTime.h"

#include <cmath>

namespace {

TJobsOverTime::TBucket Flat(std::int32_t Value) { return {Value, Value, Value, Value}; }

void MergeInto(TJobsOverTime::TBucket& Into, const TJobsOverTime::TBucket& Next) {
    Into.Min = std::min(Into.Min, Next.Min);
    Into.Max = std::max(Into.Max, Next.Max);
    Into.Last = Next.Last;
}

}  // namespace

void TJobsOverTime::Start(std::size_t SeriesCount, double RunLength) {
    // A power of two, so that times scale exactly, and small: a run stopped early still fills
    // many buckets, and doubling the width costs one pass over a few thousand buckets.
    const double Scale = std::isfinite(RunLength) && RunLength > 0 ? RunLength : 1;
    FWidth = std::exp2(std::floor(std::log2(Scale)) - 32);
    FInvWidth = 1 / FWidth;
    FLimit = static_cast<double>(Buckets) * FWidth;
    FEnd = 0;
    FSeries.assign(SeriesCount, TSeries{});
    for (TSeries& S : FSeries) S.Steps.assign(static_cast<std::size_t>(Buckets), TBucket{});
}

void TJobsOverTime::Advance(TSeries& S, std::int64_t Bucket) {
    for (std::int64_t B = S.Current + 1; B <= Bucket; ++B)
        S.Steps[static_cast<std::size_t>(B)] = Flat(S.Value);
    S.Current = Bucket;
}

void TJobsOverTime::Grow(double Time) {
    std::int64_t Factor = 1;
    while (Time >= FLimit * static_cast<double>(Factor) && Factor < (std::int64_t{1} << 40))
        Factor *= 2;
    if (Time >= FLimit * static_cast<double>(Factor)) {
        // Beyond any sane clock: restart the grid at a width that holds Time.
        Factor = static_cast<std::int64_t>(1) << 40;
    }
    for (TSeries& S : FSeries) {
        const std::int64_t Current = S.Current / Factor;
        for (std::int64_t J = 0; J <= Current; ++J) {
            const std::int64_t From = J * Factor;
            const std::int64_t To = std::min(From + Factor - 1, S.Current);
            TBucket Merged = S.Steps[static_cast<std::size_t>(From)];
            for (std::int64_t B = From + 1; B <= To; ++B)
                MergeInto(Merged, S.Steps[static_cast<std::size_t>(B)]);
            S.Steps[static_cast<std::size_t>(J)] = Merged;
        }
        S.Current = Current;
    }
    FWidth *= static_cast<double>(Factor);
    FInvWidth = 1 / FWidth;
    FLimit = static_cast<double>(Buckets) * FWidth;
    if (Time >= FLimit) Grow(Time);
}

void TJobsOverTime::Finish(double Time) {
    if (Time >= FLimit) Grow(Time);
    const std::int64_t Bucket =
        std::min<std::int64_t>(static_cast<std::int64_t>(Time * FInvWidth), Buckets - 1);
    for (TSeries& S : FSeries) {
        if (Bucket > S.Current) Advance(S, Bucket);
        S.Area += S.Value * (Time - S.LastTime);
        S.LastTime = Time;
    }
    FEnd = Time;
}

std::int32_t TJobsOverTime::Peak(std::size_t Series) const {
    const TSeries& S = FSeries[Series];
    std::int32_t Peak = 0;
    for (std::int64_t B = 0; B <= S.Current; ++B)
        Peak = std::max(Peak, S.Steps[static_cast<std::size_t>(B)].Max);
    return Peak;
}

std::int64_t TJobsOverTime::BucketsUsed() const {
    std::int64_t Used = 0;
    for (const TSeries& S : FSeries) Used = std::max(Used, S.Current + 1);
    return Used;
}

std::vector<TJobsOverTime::TPoint> TJobsOverTime::Points(std::size_t Series, int Columns) const {
    const TSeries& S = FSeries[Series];
    std::vector<TPoint> Points;
    if (Columns < 1 || !(FEnd > 0)) {
        Points.push_back({0, static_cast<double>(S.Value)});
        return Points;
    }
    const double ColumnWidth = FEnd / Columns;
    Points.reserve(static_cast<std::size_t>(std::min<std::int64_t>(S.Current + 1, Columns)) * 4 +
                   1);
    // The chart joins points by straight lines, so a change of count needs a point at the old
    // level where the change happens; without it the line slopes from the last change across
    // every column in between, as if the count had grown or shrunk gradually.
    auto Emit = [&](double Time, std::int32_t Value) {
        if (!Points.empty() && Points.back().Value == Value) return;
        if (!Points.empty() && Points.back().Time < Time)
            Points.push_back({Time, Points.back().Value});
        Points.push_back({Time, static_cast<double>(Value)});
    };
    auto Flush = [&](double Time, const TBucket& Column) {
        // A line into a column comes at the level it entered with; inside it the column shows
        // its whole range, rising to the peak first when the count ended lower than it began.
        Emit(Time, Column.First);
        if (Column.Last >= Column.First) {
            Emit(Time, Column.Min);
            Emit(Time, Column.Max);
        } else {
            Emit(Time, Column.Max);
            Emit(Time, Column.Min);
        }
        Emit(Time, Column.Last);
    };
    std::int64_t Column = -1;
    TBucket Merged;
    double ColumnStart = 0;
    for (std::int64_t B = 0; B <= S.Current; ++B) {
        const double Start = static_cast<double>(B) * FWidth;
        if (Start > FEnd) break;
        const auto C =
            std::min<std::int64_t>(static_cast<std::int64_t>(Start / ColumnWidth), Columns - 1);
        const TBucket& Step = S.Steps[static_cast<std::size_t>(B)];
        if (C != Column) {
            if (Column >= 0) Flush(ColumnStart, Merged);
            Column = C;
            Merged = Step;
            // Where the column's first bucket starts: with fewer buckets than columns, some
            // columns hold none and the line runs straight across them.
            ColumnStart = Start;
        } else {
            MergeInto(Merged, Step);
        }
    }
    if (Column >= 0) Flush(ColumnStart, Merged);
    // The end of the line, at the last count (not deduplicated: it carries the line to the end).
    Points.push_back({FEnd, Points.empty() ? 0.0 : Points.back().Value});
    return Points;
}
