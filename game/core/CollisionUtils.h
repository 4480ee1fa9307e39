#pragma once
// Ordering of hit buffers: nearest first, hits at the same distance kept in the order they came.

#include <cmath>
#include <iterator>
#include <ranges>
#include <utility>

class CollisionUtils {
public:
    // Compares any two hit records by their `distance`: negative, zero or positive. A NaN distance
    // counts as smaller than every number and equal to another NaN.
    struct HitComparer {
        template <class Hit>
        int operator()(const Hit& a, const Hit& b) const {
            const float x = a.distance;
            const float y = b.distance;
            if (x < y) return -1;
            if (x > y) return 1;
            if (x == y) return 0;
            if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
            return 1;
        }
    };
    static constexpr HitComparer CompareHits{};

    // Stable insertion sort of keys[lo, hi): each entry moves down past the entries before it that
    // `comparison(entry, earlier)` puts after it (a negative answer).
    template <std::ranges::random_access_range Keys, class Comparison>
    static void Sort(Keys&& keys, int lo, int hi, Comparison comparison) {
        auto first = std::ranges::begin(keys);
        for (int i = lo + 1; i < hi; ++i) {
            auto moving = std::move(first[i]);
            int j = i - 1;
            while (j >= lo && comparison(moving, first[j]) < 0) {
                first[j + 1] = std::move(first[j]);
                --j;
            }
            first[j + 1] = std::move(moving);
        }
    }
};
