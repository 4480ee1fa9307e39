// The crowd's nearest-first lists: whatever the number of hits, and however the searches' blocks of
// four leave lanes unused, the kept hits are the nearest, in order of distance, then id.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/navigation/OrcaNearest.h"

namespace {

using engine::orca::Floats4;
using engine::orca::Ints4;
using engine::orca::NearestHits;
using engine::orca::NearKey;

// Feeds `hits` hits in blocks of four, each block with lanes left out at random; a left-out lane
// carries a distance nearer than every hit, so that one taken by mistake shows. The blocks go in one
// by one, or all in one gathering (as a search's loop feeds them). Gives what the list keeps and what
// a full sort says it should keep.
template <int kCapacity>
void Rank(int hits, std::uint32_t seed, bool gather, std::vector<std::uint64_t>& kept,
          std::vector<std::uint64_t>& expected) {
    std::mt19937 random(seed);
    // Few distinct distances, so that ties (ranked by id) are common.
    std::uniform_int_distribution<int> distance(1, 12);
    NearestHits<kCapacity> list;
    expected.clear();
    struct Block {
        Floats4 distSq;
        Ints4 ids;
        unsigned lanes;
    };
    std::vector<Block> blocks;
    int id = 0;
    while (static_cast<int>(expected.size()) < hits) {
        Floats4 distSq;
        Ints4 ids;
        unsigned lanes = 0;
        for (int lane = 0; lane < 4; ++lane) {
            ids[lane] = id++;
            const bool hit = static_cast<int>(expected.size()) < hits && (random() & 3u) != 0;
            distSq[lane] = hit ? static_cast<float>(distance(random)) * 0.25f : 0.0f;
            if (hit) {
                lanes |= 1u << lane;
                expected.push_back(NearKey(distSq[lane], ids[lane]));
            }
        }
        blocks.push_back({distSq, ids, lanes});
    }
    if (gather) {
        list.Gather([&](auto&& add) {
            for (const Block& block : blocks) add(block.distSq, block.ids, block.lanes);
        });
    } else {
        for (const Block& block : blocks) list.Add(block.distSq, block.ids, block.lanes);
    }
    std::sort(expected.begin(), expected.end());
    expected.resize(std::min<std::size_t>(expected.size(), kCapacity));
    std::uint64_t out[kCapacity];
    kept.assign(out, out + list.Finish(out));
}

TEST(OrcaNearest, KeepsTheNearestInOrderWhateverTheNumberOfHits) {
    // Across every way of ranking: each number of hits a network of its own serves (up to sixteen),
    // two blocks merged, and past the room.
    std::vector<int> counts;
    for (int hits = 0; hits <= 25; ++hits) counts.push_back(hits);
    for (const int hits : {31, 60}) counts.push_back(hits);
    std::vector<std::uint64_t> kept, expected;
    for (const int hits : counts) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            for (const bool gather : {false, true}) {
                SCOPED_TRACE(::testing::Message() << hits << " hits, seed " << seed << (gather ? ", gathered" : ""));
                Rank<10>(hits, seed, gather, kept, expected);
                ASSERT_EQ(kept, expected) << "ten kept";
                Rank<32>(hits, seed, gather, kept, expected);
                ASSERT_EQ(kept, expected) << "thirty-two kept";
            }
        }
    }
}

}  // namespace
