/*
 * Computes waiting-time and time-in-system figures per job class and lays them out as text tables,
 * together with rows that compare theory with simulation. ServiceLevelsOf first fills every figure
 * from the collector's tallies and sketches. When a job list is given, a second step overwrites
 * the percentiles and the share within the target with values taken from the jobs themselves. NaN
 * stands for "no value" throughout, and the text functions turn it into NoValueText. The table has
 * one column per population, with all classes first, and one row per figure.
 */
#include "results/ServiceLevels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "platform/Messages.h"
#include "results/ResultFigures.h"
#include "results/TextForms.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A share of nothing is NaN, not 0, so a class without jobs shows no value instead of a misleading
// 0%.
double Share(std::uint64_t Part, std::uint64_t Whole) {
    return Whole ? static_cast<double>(Part) / static_cast<double>(Whole) : NaN;
}

// The populations in the order shown: all classes, then the classes by letter.
std::vector<std::size_t> ShownOrder(const TRunCollector& Run) {
    // Population 0 is all classes together. It stays out of the sort and is put in front
    // afterwards, so its place does not depend on how its letter compares.
    std::vector<std::size_t> Order;
    for (std::size_t P = 1; P < Run.PopulationCount(); ++P) Order.push_back(P);
    std::stable_sort(Order.begin(), Order.end(),
                     [&](std::size_t A, std::size_t B) { return Run.Letter(A) < Run.Letter(B); });
    Order.insert(Order.begin(), 0);
    return Order;
}

// One bucket of a sketch whose values are wanted: the values of a rank's bucket, gathered from
// the rows, give the exact value by selection among them alone.
struct TBucketRequest {
    std::size_t Population = 0;
    int Quantity = 0;  // 0 waiting time, 1 time in system
    std::uint64_t KeyLow = 0;
    std::uint64_t KeyHigh = 0;
    std::uint64_t InBucket = 0;
    std::vector<double> Values;
};

// Makes the percentiles of Figures exact from the rows: one pass gathers the values of the
// buckets that hold the wanted ranks, a selection inside each finds them.
void RefineFromRows(const TRunCollector& Run, const TJobDetailList& Rows,
                    std::optional<double> Target, std::vector<TServiceFigures>& Figures) {
    const std::size_t Populations = Run.PopulationCount();
    // The population of each letter of the list; 0 (all classes only) for a letter the model
    // does not know.
    std::vector<std::size_t> PopulationOf;
    // The result is indexed by the job list's own letter numbers, which need not follow the
    // collector's population order.
    for (const TLetter& Letter : Rows.Letters()) {
        std::size_t Found = 0;
        for (std::size_t P = 1; P < Populations; ++P)
            if (Run.Letter(P) == Letter) Found = P;
        PopulationOf.push_back(Populations > 2 ? Found : 0);
    }
    // With at most one class, its figures equal those of all classes, so only population 0 is
    // worked out and its result is copied to every row at the end.
    const std::size_t Distinct = Populations > 2 ? Populations : 1;

    std::vector<TBucketRequest> Requests;
    // Per population and percentile, the request that holds its rank (-1: exactly 0).
    std::vector<std::array<std::array<int, 4>, 2>> Wanted(Distinct);
    for (std::size_t P = 0; P < Distinct; ++P)
        for (int Q = 0; Q < 2; ++Q) {
            const TPopulationTally& Tally = Run.Tally(P);
            const TQuantileSketch& Sketch = Q == 0 ? Tally.Wait : Tally.System;
            for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
                int& Slot = Wanted[P][static_cast<std::size_t>(Q)][I];
                Slot = -1;
                if (Sketch.Count() == 0) continue;
                // Ranks count from 1. The sketch only knows which bucket holds the rank, how many
                // values lie below it and how many are inside; that is enough to limit the
                // gathering to a few narrow key ranges.
                const auto Bucket = Sketch.BucketOfRank(
                    TQuantileSketch::RankOf(ServicePercentiles[I], Sketch.Count()));
                // The slot stays -1, which later reads as exactly 0. An empty sketch leaves -1 as
                // well, so the count has to be tested before the slot when the results are read.
                if (Bucket.Zero) continue;
                // Neighbouring percentiles can fall into the same bucket, above all with few jobs.
                // They share one request, so its values are gathered once and its size still
                // matches InBucket.
                const auto Same = std::find_if(Requests.begin(), Requests.end(), [&](auto& R) {
                    return R.Population == P && R.Quantity == Q && R.KeyHigh == Bucket.KeyHigh;
                });
                if (Same != Requests.end()) {
                    Slot = static_cast<int>(Same - Requests.begin());
                    continue;
                }
                // An index is kept, not a pointer, because Requests may move its elements as it
                // grows.
                Slot = static_cast<int>(Requests.size());
                Requests.push_back({P, Q, Bucket.KeyLow, Bucket.KeyHigh, Bucket.InBucket, {}});
            }
        }
    // Requests grouped by population * 2 + quantity, so that each job is checked only against its
    // own few: time in system of population 3 is at 7. Mismatch uses the same index.
    std::vector<std::vector<std::size_t>> RequestsOf(Distinct * 2);
    for (std::size_t R = 0; R < Requests.size(); ++R) {
        RequestsOf[Requests[R].Population * 2 + static_cast<std::size_t>(Requests[R].Quantity)]
            .push_back(R);
        Requests[R].Values.reserve(static_cast<std::size_t>(Requests[R].InBucket));
    }

    std::vector<std::uint64_t> Within(Distinct, 0);
    auto Gather = [&](std::size_t P, int Q, double Value) {
        // Zero waits belong to the zero bucket, which makes no request. Written this way, the test
        // also turns NaN away before a key is made from it.
        if (!(Value > 0)) return;
        const std::uint64_t Key = TQuantileSketch::KeyOf(Value);
        for (const std::size_t R : RequestsOf[P * 2 + static_cast<std::size_t>(Q)])
            if (Key >= Requests[R].KeyLow && Key <= Requests[R].KeyHigh)
                Requests[R].Values.push_back(Value);
    };
    // Jobs that were not processed are left out, to match the sketches, which are counted against
    // the served jobs.
    Rows.ForEachJob([&](std::uint32_t Letter, double Wait, double Process, bool Processed) {
        if (!Processed) return;
        const double System = Wait + Process;
        const std::size_t Class = PopulationOf[Letter];
        const bool Inside = Target && Wait <= *Target;
        Gather(0, 0, Wait);
        Gather(0, 1, System);
        Within[0] += Inside;
        // Class 0 means an unknown letter or a model with a single class. Such a job counts once,
        // under all classes, and does not touch the entries of another population.
        if (Class > 0) {
            Gather(Class, 0, Wait);
            Gather(Class, 1, System);
            Within[Class] += Inside;
        }
    });

    // Rows and sketches describe the same jobs; should they ever disagree, select among all the
    // population's values instead.
    std::vector<char> Mismatch(Distinct * 2, 0);
    // One bad bucket marks the whole quantity of that population. The check also keeps the
    // selection below within bounds, since its position is derived from the sketch's counts and
    // not from the gathered values.
    for (const TBucketRequest& R : Requests)
        if (R.Values.size() != R.InBucket)
            Mismatch[R.Population * 2 + static_cast<std::size_t>(R.Quantity)] = 1;

    for (std::size_t P = 0; P < Distinct; ++P) {
        const TPopulationTally& Tally = Run.Tally(P);
        for (int Q = 0; Q < 2; ++Q) {
            const TQuantileSketch& Sketch = Q == 0 ? Tally.Wait : Tally.System;
            std::array<double, 4> Exact{};
            // The slow path: another pass over all jobs for this one population and quantity,
            // without using any sketch count.
            if (Mismatch[P * 2 + static_cast<std::size_t>(Q)]) {
                std::vector<double> All;
                Rows.ForEachJob([&](std::uint32_t Letter, double Wait, double Process, bool Done) {
                    if (Done && (P == 0 || PopulationOf[Letter] == P))
                        All.push_back(Q == 0 ? Wait : Wait + Process);
                });
                Exact = ExactPercentiles(All);
            } else {
                for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
                    const int Slot = Wanted[P][static_cast<std::size_t>(Q)][I];
                    if (Sketch.Count() == 0) {
                        Exact[I] = NaN;
                    } else if (Slot < 0) {
                        Exact[I] = 0;
                    } else {
                        TBucketRequest& R = Requests[static_cast<std::size_t>(Slot)];
                        // The rank within the whole population becomes a position within the
                        // bucket: with rank 50 and 47 values in lower buckets, the answer is the
                        // third smallest gathered value, at offset 50 - 1 - 47 = 2.
                        const std::uint64_t Rank =
                            TQuantileSketch::RankOf(ServicePercentiles[I], Sketch.Count());
                        const auto Below = Sketch.BucketOfRank(Rank).Below;
                        const auto Nth =
                            R.Values.begin() + static_cast<std::ptrdiff_t>(Rank - 1 - Below);
                        // This reorders the values but removes none, so another percentile sharing
                        // the request can select from them again.
                        std::nth_element(R.Values.begin(), Nth, R.Values.end());
                        Exact[I] = *Nth;
                    }
                }
            }
            for (TServiceFigures& F : Figures) {
                // The all-classes row is recognised by its empty letter. When only population 0
                // was worked out, every row takes its figures.
                const bool Mine =
                    Distinct == 1 || (P == 0 ? F.Letter.empty() : F.Letter == Run.Letter(P));
                if (!Mine) continue;
                (Q == 0 ? F.Wait : F.System) = Exact;
                // The share belongs to waiting, so it is set in the first of the two passes only.
                // Without a target the value from the tallies is left alone.
                if (Q == 0 && Target) F.WithinTarget = Share(Within[P], Tally.Served);
            }
        }
    }
}

std::string TimeText(double Value, const TFormatSettings& Settings) {
    return std::isfinite(Value) ? FormatNumber(Value, 6, 2, Settings) : NoValueText;
}

std::string PercentText(double Share, const TFormatSettings& Settings) {
    return std::isfinite(Share) ? FormatNumber(Share * 100, 6, 1, Settings) + "%" : NoValueText;
}

}  // namespace

// Drops the zeros a fixed number of decimals leaves behind: "2.5000" becomes "2.5", and "3.0000"
// loses its separator too and becomes "3". Text without a separator is kept, since the zeros of
// "100" count, and so is text with an exponent, where "1.5E10" would turn into "1.5E1". The
// separator is a string and may be longer than one byte, hence the comparison by size.
std::string TargetWaitText(double Target, const TFormatSettings& Settings) {
    std::string Text = FormatNumber(Target, 7, 4, Settings);
    if (Text.find(Settings.DecimalSeparator) != std::string::npos &&
        Text.find('E') == std::string::npos) {
        while (!Text.empty() && Text.back() == '0') Text.pop_back();
        if (Text.size() >= Settings.DecimalSeparator.size() &&
            Text.compare(Text.size() - Settings.DecimalSeparator.size(),
                         Settings.DecimalSeparator.size(), Settings.DecimalSeparator) == 0)
            Text.resize(Text.size() - Settings.DecimalSeparator.size());
    }
    return Text;
}

// Reorders the caller's values, which is why they are passed by non-const reference. No values
// give NaN for every percentile.
std::array<double, 4> ExactPercentiles(std::vector<double>& Values) {
    std::array<double, 4> Result;
    Result.fill(NaN);
    if (Values.empty()) return Result;
    // Ascending ranks: each selection leaves the larger values behind its place, so the next
    // one searches only those.
    auto From = Values.begin();
    for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
        const std::uint64_t Rank = TQuantileSketch::RankOf(ServicePercentiles[I], Values.size());
        const auto Nth = Values.begin() + static_cast<std::ptrdiff_t>(Rank - 1);
        // With few values two percentiles may share a rank. Nth then equals From, which already
        // holds the smallest of the remaining values, so the repeated selection finds the same
        // one.
        if (Nth >= From) {
            std::nth_element(From, Nth, Values.end());
            From = Nth;
        }
        Result[I] = *Nth;
    }
    return Result;
}

// Rows may be null; the percentiles then stay the sketch's estimates and Exact is false, which
// PercentileMethod reports to the reader.
TServiceLevels ServiceLevelsOf(const TRunCollector& Run, const TJobDetailList* Rows,
                               std::optional<double> Target) {
    TServiceLevels Levels;
    Levels.Exact = Rows != nullptr;
    Levels.Target = Target;
    for (const std::size_t P : ShownOrder(Run)) {
        const TPopulationTally& Tally = Run.Tally(P);
        TServiceFigures F;
        F.Letter = Run.Letter(P);
        F.Served = Tally.Served;
        F.GaveUp = Tally.GaveUp;
        for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
            F.Wait[I] = Tally.Wait.Percentile(ServicePercentiles[I]);
            F.System[I] = Tally.System.Percentile(ServicePercentiles[I]);
        }
        // The maximum is not refined later: it comes from the tally with or without a job list,
        // and is NaN when nothing was served.
        F.MaxWait = Tally.Served ? Tally.Wait.Max() : NaN;
        F.MaxWaiting = Run.Ended() ? Run.PeakWaiting(P) : 0;
        // The collector counted jobs against the one target it was run with, so its count answers
        // only for exactly that target. For any other target the share stays NaN unless the job
        // list is there to count again.
        F.WithinTarget = Target && Run.Target() && *Run.Target() == *Target
                             ? Share(Tally.WithinTarget, Tally.Served)
                             : NaN;
        // Served and given-up jobs together form the whole: 90 served and 10 given up make 0.1,
        // shown as 10 percent.
        F.GaveUpShare = Share(Tally.GaveUp, Tally.Served + Tally.GaveUp);
        Levels.Rows.push_back(std::move(F));
    }
    // This has to come after the loop, because it overwrites figures in rows that already carry
    // their letters.
    if (Rows) RefineFromRows(Run, *Rows, Target, Levels.Rows);
    return Levels;
}

TTextRows ServiceLevelRows(const TServiceLevels& Levels, const TFormatSettings& Settings) {
    TTextRow Caption = {Tr("Results", "Figure")};
    for (const TServiceFigures& F : Levels.Rows)
        Caption.push_back(F.Letter.empty() ? Tr("Results", "All") : F.Letter);
    TTextRows Rows = {Caption};
    // Builds one table row by asking Cell for each population in caption order, which keeps all
    // rows as wide as the caption. The cells are made before Add returns, so the lambdas may hold
    // the loop variable by reference.
    auto Add = [&](std::string Name, auto Cell) {
        TTextRow Row = {std::move(Name)};
        for (const TServiceFigures& F : Levels.Rows) Row.push_back(Cell(F));
        Rows.push_back(std::move(Row));
    };
    Add(Tr("Results", "Served jobs"),
        [](const TServiceFigures& F) { return std::to_string(F.Served); });
    for (std::size_t I = 0; I < ServicePercentiles.size(); ++I)
        Add(TrArgs(Tr("Results", "Waiting time %1%"), {std::to_string(ServicePercentiles[I])}),
            [&](const TServiceFigures& F) { return TimeText(F.Wait[I], Settings); });
    Add(Tr("Results", "Max waiting time"),
        [&](const TServiceFigures& F) { return TimeText(F.MaxWait, Settings); });
    for (std::size_t I = 0; I < ServicePercentiles.size(); ++I)
        Add(TrArgs(Tr("Results", "Time in system %1%"), {std::to_string(ServicePercentiles[I])}),
            [&](const TServiceFigures& F) { return TimeText(F.System[I], Settings); });
    Add(Tr("Results", "Max # waiting"),
        [](const TServiceFigures& F) { return std::to_string(F.MaxWaiting); });
    // The given-up share is calculated in any case but shown only along with a target.
    if (Levels.Target) {
        Add(TrArgs(Tr("Results", "Waited at most %1"), {TargetWaitText(*Levels.Target, Settings)}),
            [&](const TServiceFigures& F) { return PercentText(F.WithinTarget, Settings); });
        Add(Tr("Results", "Gave up"),
            [&](const TServiceFigures& F) { return PercentText(F.GaveUpShare, Settings); });
    }
    return Rows;
}

std::string PercentileMethod(const TServiceLevels& Levels) {
    return Levels.Exact ? Tr("Results", "exact, from every served job")
                        : Tr("Results", "from a sketch, within 0.39% of the exact values");
}

std::vector<TNamedFigure> ServiceLevelNumbers(const TServiceLevels& Levels) {
    std::vector<TNamedFigure> Numbers;
    // The suffix tells apart figures with the same label, such as " (all classes)" and " (class
    // B)". It is not passed through Tr, so it reads the same in every language.
    for (const TFigure& Figure : ServiceLevelFigures(Levels))
        Numbers.push_back({Figure.Label + (Figure.Class.empty() ? " (all classes)"
                                                                : " (class " + Figure.Class + ")"),
                           Figure.Value});
    return Numbers;
}

TTextRows TheoryTextRows(const std::vector<TTheoryRow>& Rows, const TFormatSettings& Settings) {
    TTextRows Text = {{Tr("Results", "Figure"), Tr("Results", "Theory"), Tr("Results", "Simulated"),
                       Tr("Results", "Difference")}};
    auto Number = [&](double Value) {
        return std::isfinite(Value) ? FormatNumber(Value, 6, 4, Settings) : NoValueText;
    };
    for (const TTheoryRow& Row : Rows) {
        const double Difference = Row.Difference();
        std::string Relative = NoValueText;
        // The difference is a fraction: 0.05 is shown as 5 percent with a plus sign. A negative
        // number brings its own sign, and zero gets none.
        if (std::isfinite(Difference))
            Relative =
                (Difference > 0 ? "+" : "") + FormatNumber(Difference * 100, 6, 1, Settings) + "%";
        // The figure's English name is its key (the figures' ids come from it); the table shows
        // the translation the theory rows are marked with.
        Text.push_back({Tr("Results", Row.Figure.c_str()), Number(Row.Theory),
                        Number(Row.Simulated), Relative});
    }
    return Text;
}

std::string TheoryTitle(const TTheoryCase& Case) {
    // Cases without a closed formula get an empty title.
    switch (Case.Kind) {
        case TTheoryKind::ErlangC:
            return Case.Model + ", Erlang C";
        case TTheoryKind::PollaczekKhinchine:
            return Case.Model + ", Pollaczek-Khinchine";
        default:
            return {};
    }
}

std::string TheoryNote(const TTheoryCase& Case, const TFormatSettings& Settings) {
    // A note appears only when no theory applies and the maximum wait is finite; in all other
    // cases the text is empty.
    if (Case.Kind != TTheoryKind::None || !std::isfinite(Case.GiveUpAfter)) return {};
    // The maximum wait as typed: the shortest text that reads back as the same number.
    char Buffer[64];
    // The shortest form of a double fits well within the buffer, so the error code is not tested.
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    std::string Value(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Case.GiveUpAfter).ptr);
    // to_chars writes a point whatever the locale, so it is swapped for the separator in the
    // settings: 2.5 reads "2,5" where that is a comma.
    if (const std::size_t Point = Value.find('.'); Point != std::string::npos)
        Value.replace(Point, 1, Settings.DecimalSeparator);
    return TrArgs(Tr("Results", "No theory: jobs may give up after %1"), {Value});
}
