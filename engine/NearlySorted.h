// Sorting for sequences that usually arrive almost in order (finished jobs by arrival, their
// service starts and ends): an insertion sort that gives up and falls back to std::sort once
// the elements have had to travel too far, so a badly shuffled input still costs O(n log n).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Less must be a strict weak order; for a total order the result equals std::sort's.
template <typename T, typename TLess>
void SortNearlySorted(std::vector<T>& Items, TLess Less) {
    // Each element may move a few places on average before the insertion sort stops paying.
    std::size_t Budget = 8 * Items.size() + 64;
    for (std::size_t I = 1; I < Items.size(); ++I) {
        if (!Less(Items[I], Items[I - 1])) continue;
        T Moving = std::move(Items[I]);
        std::size_t J = I;
        do {
            Items[J] = std::move(Items[J - 1]);
            --J;
        } while (J > 0 && Less(Moving, Items[J - 1]) && --Budget > 0);
        Items[J] = std::move(Moving);
        if (Budget == 0 || --Budget == 0) {
            std::sort(Items.begin(), Items.end(), Less);
            return;
        }
    }
}
