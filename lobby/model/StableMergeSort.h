#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Bottom-up merge sort for comparisons that answer before (< 0), equal (0) or
// after (> 0) and need not be consistent orders. Every index it touches is
// bounded by the run lengths, never by what the comparison answered, so any
// comparison gives a permutation of the input; the left element is kept first
// unless the pair (left, right) answers after, which keeps equal pairs in order.
template <typename T, typename Compare> void StableMergeSort(std::vector<T>& items, Compare compare)
{
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                if (compare((*from)[i], (*from)[j]) > 0)
                    (*to)[k++] = std::move((*from)[j++]);
                else
                    (*to)[k++] = std::move((*from)[i++]);
            }
            while (i < mid)
                (*to)[k++] = std::move((*from)[i++]);
            while (j < hi)
                (*to)[k++] = std::move((*from)[j++]);
        }
        std::swap(from, to);
    }
    if (from != &items)
        items = std::move(*from);
}
