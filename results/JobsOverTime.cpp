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
    FNextEdge = FWidth;
    FEnd = 0;
    FCurrent = 0;
    FSteps.assign(SeriesCount, std::vector<TBucket>(static_cast<std::size_t>(Buckets)));
    FLevels.assign(SeriesCount, TLevel{});
    FAreas.assign(SeriesCount, TArea{});
}

void TJobsOverTime::Close() {
    for (std::size_t S = 0; S < FLevels.size(); ++S) {
        TBucket& Cell = FSteps[S][static_cast<std::size_t>(FCurrent)];
        const TLevel& L = FLevels[S];
        // The count it ends with may have risen without being seen.
        Cell.Min = std::min(Cell.First, L.Min);
        Cell.Max = std::max({Cell.First, L.Max, L.Value});
        Cell.Last = L.Value;
    }
}

void TJobsOverTime::Move(double Time) {
    if (Time >= FLimit) Grow(Time);
    // The width is a power of two: the scaled time and the edges are exact.
    const auto Bucket =
        std::min<std::int64_t>(static_cast<std::int64_t>(Time * FInvWidth), Buckets - 1);
    if (Bucket != FCurrent) Advance(Bucket);
    FNextEdge = FCurrent + 1 < Buckets ? static_cast<double>(FCurrent + 1) * FWidth : FLimit;
}

void TJobsOverTime::Advance(std::int64_t Bucket) {
    Close();
    for (std::size_t S = 0; S < FLevels.size(); ++S) {
        TLevel& L = FLevels[S];
        std::vector<TBucket>& Steps = FSteps[S];
        for (std::int64_t B = FCurrent + 1; B <= Bucket; ++B)
            Steps[static_cast<std::size_t>(B)] = Flat(L.Value);
        L.Min = L.Max = L.Value;
    }
    FCurrent = Bucket;
}

void TJobsOverTime::Grow(double Time) {
    std::int64_t Factor = 1;
    while (Time >= FLimit * static_cast<double>(Factor) && Factor < (std::int64_t{1} << 40))
        Factor *= 2;
    if (Time >= FLimit * static_cast<double>(Factor)) {
        // Beyond any sane clock: restart the grid at a width that holds Time.
        Factor = static_cast<std::int64_t>(1) << 40;
    }
    Close();
    const std::int64_t Current = FCurrent / Factor;
    for (std::size_t S = 0; S < FLevels.size(); ++S) {
        std::vector<TBucket>& Steps = FSteps[S];
        for (std::int64_t J = 0; J <= Current; ++J) {
            const std::int64_t From = J * Factor;
            const std::int64_t To = std::min(From + Factor - 1, FCurrent);
            TBucket Merged = Steps[static_cast<std::size_t>(From)];
            for (std::int64_t B = From + 1; B <= To; ++B)
                MergeInto(Merged, Steps[static_cast<std::size_t>(B)]);
            Steps[static_cast<std::size_t>(J)] = Merged;
        }
        // The merged bucket is the current one again: its range so far goes on in the level.
        const TBucket& Now = Steps[static_cast<std::size_t>(Current)];
        FLevels[S].Min = Now.Min;
        FLevels[S].Max = Now.Max;
    }
    FCurrent = Current;
    FWidth *= static_cast<double>(Factor);
    FInvWidth = 1 / FWidth;
    FLimit = static_cast<double>(Buckets) * FWidth;
    if (Time >= FLimit) Grow(Time);
}

void TJobsOverTime::Finish(double Time) {
    Enter(Time);
    Close();
    for (std::size_t S = 0; S < FLevels.size(); ++S) {
        TArea& A = FAreas[S];
        A.Area += FLevels[S].Value * (Time - A.LastTime);
        A.LastTime = Time;
    }
    FEnd = Time;
}

std::int32_t TJobsOverTime::Peak(std::size_t Series) const {
    std::int32_t Peak = FLevels[Series].Max;
    for (std::int64_t B = 0; B <= FCurrent; ++B)
        Peak = std::max(Peak, FSteps[Series][static_cast<std::size_t>(B)].Max);
    return Peak;
}

std::vector<TJobsOverTime::TPoint> TJobsOverTime::Points(std::size_t Series, int Columns) const {
    const std::vector<TBucket>& Steps = FSteps[Series];
    std::vector<TPoint> Points;
    if (Columns < 1 || !(FEnd > 0)) {
        Points.push_back({0, static_cast<double>(FLevels[Series].Value)});
        return Points;
    }
    const double ColumnWidth = FEnd / Columns;
    Points.reserve(static_cast<std::size_t>(std::min<std::int64_t>(FCurrent + 1, Columns)) * 4 + 1);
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
    for (std::int64_t B = 0; B <= FCurrent; ++B) {
        const double Start = static_cast<double>(B) * FWidth;
        if (Start > FEnd) break;
        const auto C =
            std::min<std::int64_t>(static_cast<std::int64_t>(Start / ColumnWidth), Columns - 1);
        const TBucket& Step = Steps[static_cast<std::size_t>(B)];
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
