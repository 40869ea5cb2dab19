/*
 * Works out a scale per histogram first, then which histograms each letter of the list feeds, and
 * last counts the served rows. The results keep the order of Letters.
 */
#include "results/WaitHistogram.h"

#include <algorithm>

std::vector<TWaitHistogram> WaitHistograms(const TJobDetailList& Rows,
                                           const std::vector<TLetter>& Letters,
                                           const std::vector<double>& MaxWaits, int Bins) {
    Bins = std::max(Bins, 1);
    std::vector<TWaitHistogram> Histograms(Letters.size());
    std::vector<double> Scale(Letters.size(), 0);
    for (std::size_t H = 0; H < Letters.size(); ++H) {
        Histograms[H].Counts.assign(static_cast<std::size_t>(Bins), 0);
        // A letter without a longest wait gets 0, which sends its served jobs to bin 0.
        const double Max = H < MaxWaits.size() ? MaxWaits[H] : 0;
        Histograms[H].BinWidth = Max > 0 ? Max / Bins : 0;
        Scale[H] = Max > 0 ? Bins / Max : 0;
    }
    // Per letter of the list, the histograms it counts in, worked out once instead of
    // comparing texts at every row.
    std::vector<std::vector<std::size_t>> Into(Rows.Letters().size());
    for (std::size_t L = 0; L < Into.size(); ++L)
        for (std::size_t H = 0; H < Letters.size(); ++H)
            if (Letters[H].empty() || Letters[H] == Rows.Letters()[L]) Into[L].push_back(H);
    Rows.ForEachJob([&](std::uint32_t L, double Wait, double, bool Served) {
        if (!Served) return;
        for (const std::size_t H : Into[L]) {
            TWaitHistogram& Histogram = Histograms[H];
            ++Histogram.Served;
            // With 40 bins and a longest wait of 20 the scale is 2: a wait of 7.3 gives bin 14,
            // and 20 itself gives 40, clamped to 39.
            const auto Bin =
                std::clamp<std::int64_t>(static_cast<std::int64_t>(Wait * Scale[H]), 0, Bins - 1);
            ++Histogram.Counts[static_cast<std::size_t>(Bin)];
        }
    });
    return Histograms;
}
