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
    // Node-sized requests at a pointer's alignment, and a few that pass to the pool behind.
    const struct {
        std::size_t size;
        std::size_t alignment;
    } requests[] = {{8, 8}, {24, 8}, {40, 8}, {64, 8}, {100, 8}, {32, 8}, {17, 8}, {48, 16}, {16, 8}, {12, 4}, {24, 16}};
    struct Live {
        void* block;
        std::size_t size;
        std::size_t alignment;
        unsigned char fill;
    };
    std::vector<Live> live;
    unsigned char nextFill = 1;
    for (int round = 0; round < 3; ++round) {
        for (const auto& request : requests) {
            void* block = recycler.allocate(request.size, request.alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % request.alignment, 0u);
            std::memset(block, nextFill, request.size);
            live.push_back({block, request.size, request.alignment, nextFill++});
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
                recycler.deallocate(live[i].block, live[i].size, live[i].alignment);
            } else {
                kept.push_back(live[i]);
            }
        }
        live = kept;
    }
    for (const Live& block : live) recycler.deallocate(block.block, block.size, block.alignment);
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
