// The tables' own containers against the standard ones: an id list that keeps short lists inline and a
// pooled node allocator for the indexes, driven through the same seeded sequence of changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/EquipLevelInfo.h"
#include "game/data/IndexNodeAllocator.h"

namespace {

std::vector<int> Ids(const IdList& list) { return {list.begin(), list.end()}; }

// Growing past the inline room, copies, moves and reuse of a moved-from list, each step beside a vector.
TEST(IdList, BehavesAsAVectorAcrossTheInlineBound) {
    IdList list;
    std::vector<int> expected;
    for (int id = 1; id <= 20; ++id) {
        list.push_back(id);
        expected.push_back(id);
        ASSERT_EQ(Ids(list), expected) << id;
        IdList copy = list;
        copy.push_back(0);  // the copy owns its ids
        EXPECT_EQ(Ids(list), expected);
        copy = list;
        IdList taken(std::move(copy));
        EXPECT_EQ(Ids(taken), expected);
        EXPECT_TRUE(copy.empty());
        IdList assigned{99};
        assigned = taken;
        EXPECT_EQ(Ids(assigned), expected);
        assigned = std::move(taken);
        EXPECT_EQ(Ids(assigned), expected);
        EXPECT_TRUE(taken.empty());
        taken.push_back(7);  // a moved-from list is filled again
        EXPECT_EQ(Ids(taken), std::vector<int>{7});
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    list = {4, 5};
    EXPECT_EQ(list.ToVector(), (std::vector<int>{4, 5}));
    EXPECT_EQ(list, (IdList{4, 5}));
    EXPECT_FALSE(list == (IdList{4, 5, 6}));
}

template <class K, class V>
using PooledMap = std::map<K, V, std::less<K>, IndexNodeAllocator<std::pair<const K, V>>>;
template <class K, class V>
using PooledHash = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, IndexNodeAllocator<std::pair<const K, V>>>;

template <class Map>
std::map<int, std::int64_t> Sorted(const Map& map) {
    return {map.begin(), map.end()};
}

// Inserts and erases in a seeded order (nodes freed and taken again across chunk bounds), with copies,
// assignments and moves taken along the way: each map stays equal to the plain one it follows.
template <class Map>
void FollowPlainMap() {
    std::mt19937 random(8);
    Map map;
    std::map<int, std::int64_t> plain;
    std::vector<std::pair<Map, std::map<int, std::int64_t>>> kept;
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(random() % 3000);
        if (random() % 3 == 0) {
            EXPECT_EQ(map.erase(key), plain.erase(key));
        } else {
            map[key] = step;
            plain[key] = step;
        }
        if (step % 4999 == 0) kept.emplace_back(map, plain);  // a copy owns its nodes
    }
    ASSERT_EQ(Sorted(map), plain);
    Map assigned;
    assigned[-1] = 1;
    assigned = map;
    map.clear();  // the copies keep their own nodes
    EXPECT_EQ(Sorted(assigned), plain);
    Map moved = std::move(assigned);
    EXPECT_EQ(Sorted(moved), plain);
    assigned[5] = 6;  // a moved-from map is filled again
    EXPECT_EQ(Sorted(assigned), (std::map<int, std::int64_t>{{5, 6}}));
    for (const auto& [copy, then] : kept) EXPECT_EQ(Sorted(copy), then);
}

TEST(IndexNodeAllocator, PooledMapsFollowPlainMaps) {
    FollowPlainMap<PooledMap<int, std::int64_t>>();
    FollowPlainMap<PooledHash<int, std::int64_t>>();
}

}  // namespace
