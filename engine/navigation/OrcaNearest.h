#pragma once
// The crowd's nearest-first searches: candidates are tested four at a time and each hit is kept as
// one integer key of its distance and id, so that the nearest come out in order of distance, then
// id, whichever order they were found in. Internal to the crowd; apart so that it can be tested.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::orca {

// Searches test four candidates at once. Plain vector types of the compiler, so that the same code
// makes SSE or NEON; lane for lane the same float operations as one at a time, so the same results.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

inline Floats4 Load4(const float* p) {
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline Ints4 Load4(const std::int32_t* p) {
    Ints4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store4(float* p, Floats4 v) { std::memcpy(p, &v, sizeof v); }
// Bit i set for a true lane i.
inline unsigned LaneBits(Ints4 mask) {
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}
// The lanes of a block of four from `first` that lie before `end` (past `first`).
inline unsigned LanesBefore(int first, int end) { return 0xFu >> std::max(first + 4 - end, 0); }

// For each set of lanes (bit i for lane i), the place of lane 1's, 2's and 3's key past lane 0's and
// the number of lanes, a byte each: the lanes before each one that are in the set.
inline constexpr auto kLanePlaces = [] {
    std::array<std::uint32_t, 16> places{};
    for (unsigned lanes = 0; lanes < 16; ++lanes) {
        for (unsigned lane = 1; lane <= 4; ++lane) {
            places[lanes] |= static_cast<std::uint32_t>(std::popcount(lanes & ((1u << lane) - 1))) << (8 * (lane - 1));
        }
    }
    return places;
}();

// Copies a fixed number of keys two at a time: a plain copy of a few keys compiles to a call of
// memmove, which costs more than the copy.
template <int kCount>
[[gnu::always_inline]] inline void CopyKeys(const std::uint64_t* from, std::uint64_t* to) {
#if defined(__SSE2__)
    for (int i = 0; i + 1 < kCount; i += 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
    if constexpr (kCount % 2 != 0) to[kCount - 1] = from[kCount - 1];
#else
    std::copy(from, from + kCount, to);
#endif
}

// A candidate by distance, then id, in one integer: a distance is never negative, so its bits order
// as it does.
inline std::uint64_t NearKey(float distSq, int id) {
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(distSq)) << 32 | static_cast<std::uint32_t>(id);
}
inline int KeyId(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }

// Keeps the `capacity` nearest so far in order of distance, then id; gives the new count. The order
// of the candidates makes no difference.
[[gnu::always_inline]] inline int KeepNearest(std::uint64_t* keys, int count, int capacity, std::uint64_t key) {
    int at = count;
    if (at == capacity) {
        if (key >= keys[at - 1]) return count;
        --at;
    } else {
        ++count;
    }
    while (at > 0 && keys[at - 1] > key) {
        keys[at] = keys[at - 1];
        --at;
    }
    keys[at] = key;
    return count;
}

// Compare-exchange networks: fixed sequences of pairs that sort any keys put through them, with no
// branch on the keys. Sorting four, and eight; and the first ten of sixteen (the pairs that only
// order the last six are left out).
struct KeyPair {
    std::uint8_t low, high;
};
inline constexpr KeyPair kSortFour[] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}};
inline constexpr KeyPair kSortEight[] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {1, 2}, {5, 6},
                                  {0, 4}, {1, 5}, {2, 6}, {3, 7}, {2, 4}, {3, 5}, {1, 2}, {3, 4}, {5, 6}};
inline constexpr KeyPair kFirstTenOfSixteen[] = {
    {0, 1},  {2, 3},   {4, 5},   {6, 7},  {8, 9},  {10, 11}, {12, 13}, {14, 15}, {0, 2},  {1, 3},  {4, 6},   {5, 7},
    {8, 10}, {9, 11},  {12, 14}, {13, 15}, {1, 2}, {5, 6},   {9, 10},  {13, 14}, {0, 4},  {1, 5},  {2, 6},   {3, 7},
    {8, 12}, {9, 13},  {10, 14}, {11, 15}, {2, 4}, {3, 5},   {10, 12}, {11, 13}, {1, 2},  {3, 4},  {5, 6},   {9, 10},
    {11, 12}, {13, 14}, {0, 8},  {1, 9},  {2, 10}, {3, 11},  {4, 12},  {5, 13},  {6, 14}, {7, 15}, {4, 8},   {5, 9},
    {6, 10}, {7, 11},  {2, 4},   {3, 5},  {6, 8},  {7, 9},   {10, 12}, {1, 2},   {3, 4},  {5, 6},  {7, 8},   {9, 10}};

// A network cut down for `count` keys with every place past them holding the largest key, that
// orders only the first `outputs` places. A pair whose higher place still holds the largest key
// exchanges nothing and goes; a pair that feeds no ordered place goes too. What is left puts the
// same keys in the first `outputs` places as the whole network would.
struct CutNetwork {
    KeyPair pairs[64] = {};
    std::size_t size = 0;
    constexpr KeyPair operator[](std::size_t i) const { return pairs[i]; }
};
template <std::size_t N>
constexpr CutNetwork CutFor(const KeyPair (&network)[N], int count, int outputs) {
    bool largest[32] = {};
    for (int place = count; place < 32; ++place) largest[place] = true;
    KeyPair kept[N] = {};
    std::size_t keptCount = 0;
    for (const KeyPair pair : network) {
        if (largest[pair.high]) continue;
        if (largest[pair.low]) {
            largest[pair.low] = false;
            largest[pair.high] = true;
        }
        kept[keptCount++] = pair;
    }
    bool live[32] = {};
    for (int place = 0; place < outputs; ++place) live[place] = true;
    bool needed[N] = {};
    std::size_t neededCount = 0;
    for (std::size_t i = keptCount; i-- > 0;) {
        if (!live[kept[i].low] && !live[kept[i].high]) continue;
        live[kept[i].low] = live[kept[i].high] = true;
        needed[i] = true;
        ++neededCount;
    }
    CutNetwork cut;
    for (std::size_t i = 0; i < keptCount; ++i) {
        if (needed[i]) cut.pairs[cut.size++] = kept[i];
    }
    return cut;
}

template <const auto& kPairs, std::size_t... I>
[[gnu::always_inline]] inline void RunNetwork(std::uint64_t* keys, std::index_sequence<I...>) {
    [[maybe_unused]] auto exchange = [keys](KeyPair pair) {
        std::uint64_t a = keys[pair.low], b = keys[pair.high];
#if defined(__x86_64__)
        // Two conditional moves: compilers tend to branch here, and half of those guesses miss.
        std::uint64_t was;
        asm("mov %[a], %[was]\n\t"
            "cmp %[b], %[a]\n\t"
            "cmova %[b], %[a]\n\t"
            "cmova %[was], %[b]"
            : [a] "+r"(a), [b] "+r"(b), [was] "=&r"(was)
            :
            : "cc");
        keys[pair.low] = a;
        keys[pair.high] = b;
#else
        keys[pair.low] = std::min(a, b);
        keys[pair.high] = std::max(a, b);
#endif
    };
    (exchange(kPairs[I]), ...);
}
template <const auto& kPairs>
[[gnu::always_inline]] inline void RunNetwork(std::uint64_t* keys) {
    if constexpr (requires { kPairs.size; }) {
        RunNetwork<kPairs>(keys, std::make_index_sequence<kPairs.size>{});
    } else {
        RunNetwork<kPairs>(keys, std::make_index_sequence<std::size(kPairs)>{});
    }
}

// For each number of keys up to sixteen, the network that orders the first ten of them: four and
// fewer by the four-key network, up to eight by the eight-key one, more by the first ten of sixteen.
template <int kCount>
inline constexpr CutNetwork kFirstTenOf = kCount <= 4   ? CutFor(kSortFour, kCount, kCount)
                                          : kCount <= 8 ? CutFor(kSortEight, kCount, kCount)
                                                        : CutFor(kFirstTenOfSixteen, kCount, 10);
template <int kCount>
void RankFirstTen(std::uint64_t* keys) {
    RunNetwork<kFirstTenOf<kCount>>(keys);
}
template <int... kCounts>
constexpr auto FirstTenRankers(std::integer_sequence<int, kCounts...>) {
    return std::array<void (*)(std::uint64_t*), sizeof...(kCounts)>{&RankFirstTen<kCounts>...};
}
// Indexed by the number of keys, 0 to 16.
inline constexpr auto kRankFirstTen = FirstTenRankers(std::make_integer_sequence<int, 17>{});

// The nearest `kCapacity` of a search's hits, in order of distance, then id. The hits are gathered
// as they come and ranked at the end: no branch per hit to guess wrong. A short list (the
// neighbours) keeps up to three rows' worth and ranks them by the networks above; past that, and
// for a long list, hits are sorted in one by one, a few at a time.
template <int kCapacity>
struct NearestHits {
    static constexpr bool kNetworks = kCapacity >= 8 && kCapacity <= 10;
    // With the networks: hits ranked at the end at most, and room for a block past them and for
    // the padding the networks read.
    static constexpr int kRanked = 24;
    static constexpr int kRoom = kNetworks ? kRanked + 8 : 12;
    static constexpr int kKeepAsideAbove = kNetworks ? kRanked : kRoom - 4;
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t hits[kRoom];
    int count = 0;
    std::uint64_t kept[kCapacity];
    int keptCount = 0;

    void Add(Floats4 distSq, Ints4 ids, unsigned lanes) { count = static_cast<int>(Append(count, distSq, ids, lanes)); }
    // Calls blocks(add), where add(distSq, ids, lanes) does what Add does, with the count in a local
    // of its own: a search's loop then keeps it in a register. As a member it would be written back
    // and read again at every block, as the hits' stores may reach it.
    template <class Blocks>
    [[gnu::always_inline]] void Gather(Blocks&& blocks) {
        std::ptrdiff_t gathered = count;
        blocks([this, &gathered](Floats4 distSq, Ints4 ids, unsigned lanes)
                   __attribute__((always_inline)) { gathered = Append(gathered, distSq, ids, lanes); });
        count = static_cast<int>(gathered);
    }
    // The hits of the lanes after the `at` gathered; gives their new number. As wide as an address,
    // so that placing each key needs no widening.
    [[gnu::always_inline]] std::ptrdiff_t Append(std::ptrdiff_t at, Floats4 distSq, Ints4 ids, unsigned lanes) {
#if defined(__SSE2__)
        // NearKey four times over: each id below its distance's bits, two keys to a register.
        const __m128i d = reinterpret_cast<__m128i>(distSq), id = reinterpret_cast<__m128i>(ids);
        const __m128i keys01 = _mm_unpacklo_epi32(id, d), keys23 = _mm_unpackhi_epi32(id, d);
        // Each lane's key in lane order at its place: a lane that missed is overwritten by the next.
        const std::uint32_t places = kLanePlaces[lanes & 0xFu];
        std::uint64_t* const first = hits + at;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first), keys01);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first + (places & 0xFFu)), _mm_unpackhi_epi64(keys01, keys01));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first + ((places >> 8) & 0xFFu)), keys23);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first + ((places >> 16) & 0xFFu)), _mm_unpackhi_epi64(keys23, keys23));
        at += places >> 24;
#else
        float d[4];
        std::int32_t id[4];
        std::memcpy(d, &distSq, sizeof d);
        std::memcpy(id, &ids, sizeof id);
        for (int lane = 0; lane < 4; ++lane) {
            hits[at] = NearKey(d[lane], id[lane]);
            at += static_cast<int>((lanes >> lane) & 1u);
        }
#endif
        if (at > kKeepAsideAbove) {
            count = static_cast<int>(at);
            KeepAside();
            at = 0;
        }
        return at;
    }
    void KeepAside() {
        for (int i = 0; i < count; ++i) keptCount = KeepNearest(kept, keptCount, kCapacity, hits[i]);
        count = 0;
    }
    // Writes the nearest to `out` in order; gives their number. `out` has room for kCapacity keys
    // whatever their number, and may get more than that number (at least four with the networks).
    int Finish(std::uint64_t* out) {
        if (keptCount > 0) {
            KeepAside();
            std::copy(kept, kept + keptCount, out);
            return keptCount;
        }
        if constexpr (kNetworks) {
            // The places past the hits, as far as a network reads them (the merge one further), sort
            // last; the first also takes the place of a lane that missed.
            std::fill(hits + count, hits + count + 8, kNone);
            if (count <= 16) {
                kRankFirstTen[static_cast<std::size_t>(count)](hits);
                CopyKeys<kCapacity>(hits, out);
                return std::min(count, kCapacity);
            }
            RunNetwork<kFirstTenOfSixteen>(hits);
            // The first ten of the first sixteen and all of the rest, merged.
            kRankFirstTen[static_cast<std::size_t>(count - 16)](hits + 16);
            const std::uint64_t* a = hits;
            const std::uint64_t* b = hits + 16;
            for (int k = 0; k < kCapacity; ++k) {
                const std::uint64_t x = *a, y = *b;
                const bool fromA = x < y;
                out[k] = fromA ? x : y;
                a += fromA;
                b += !fromA;
            }
            return kCapacity;
        } else {
            if constexpr (kCapacity >= kKeepAsideAbove) {
                // Nothing kept aside: at most kKeepAsideAbove hits, all of them kept. Past a few,
                // ranked by their number's network, with the places past them sorting last.
                static_assert(kKeepAsideAbove <= 8 && kRoom >= 8);
                if (count > 4) {
                    // All eight places filled and copied, whatever the count: a count's length
                    // would call memset and memmove.
                    for (int i = 0; i < 8; ++i) hits[i] = i < count ? hits[i] : kNone;
                    kRankFirstTen[static_cast<std::size_t>(count)](hits);
                    CopyKeys<8>(hits, out);
                    return count;
                }
            }
            for (int i = 0; i < count; ++i) {
                int rank = 0;
                for (int j = 0; j < count; ++j) rank += hits[j] < hits[i];
                if (rank < kCapacity) out[rank] = hits[i];
            }
            return std::min(count, kCapacity);
        }
    }
};

}  // namespace engine::orca
