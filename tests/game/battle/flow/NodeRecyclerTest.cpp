#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/NodeRecycler.h"

namespace {

// A block handed out again must be one that fits the new request: blocks of different sizes never
// trade places, each is aligned, and live blocks never overlap.
TEST(NodeRecycler, HandsBackBlocksOnlyForRequestsTheyFit) {
    NodeRecycler recycler;
    const std::size_t sizes[] = {8, 24, 40, 64, 100, 32, 17, 48, 16};
    struct Live {
        void* block;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    unsigned char nextFill = 1;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : sizes) {
            void* block = recycler.allocate(size, alignof(std::max_align_t));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, nextFill, size);
            live.push_back({block, size, nextFill++});
        }
        // Each block still holds its own bytes: none was handed out over another.
        for (const Live& block : live) {
            const auto* bytes = static_cast<const unsigned char*>(block.block);
            for (std::size_t b = 0; b < block.size; ++b) ASSERT_EQ(bytes[b], block.fill);
        }
        // Every other block goes back, so that the next round mixes reused blocks and new ones.
        std::vector<Live> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 1) {
                recycler.deallocate(live[i].block, live[i].size, alignof(std::max_align_t));
            } else {
                kept.push_back(live[i]);
            }
        }
        live = kept;
    }
    for (const Live& block : live) recycler.deallocate(block.block, block.size, alignof(std::max_align_t));
}

// The registries' use: entries filed and taken out by the thousand keep their values.
TEST(NodeRecycler, AMapOnItKeepsItsEntriesThroughChurn) {
    NodeRecycler recycler;
    std::pmr::unordered_map<int, std::int64_t> map(&recycler);
    for (int round = 0; round < 4; ++round) {
        for (int key = 0; key < 1000; ++key) map[key * 7 + round] = key * 1000003LL + round;
        for (int key = 0; key < 1000; key += 2) map.erase(key * 7 + round);
        for (int key = 1; key < 1000; key += 2) {
            const auto found = map.find(key * 7 + round);
            ASSERT_NE(found, map.end());
            ASSERT_EQ(found->second, key * 1000003LL + round);
        }
        map.clear();
    }
}

}  // namespace
