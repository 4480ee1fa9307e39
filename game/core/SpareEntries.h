#pragma once
// Entries of a node-based map (std::map, std::unordered_map) kept out of it, so that a key filed in a
// battle frame takes one made ahead instead of allocating. A copy keeps none: its owner makes its own.

#include <cstddef>
#include <utility>
#include <vector>

template <class Map>
class SpareEntries {
public:
    SpareEntries() = default;
    SpareEntries(const SpareEntries&) {}
    SpareEntries& operator=(const SpareEntries&) { return *this; }
    SpareEntries(SpareEntries&&) = default;
    SpareEntries& operator=(SpareEntries&&) = default;

    std::size_t size() const { return nodes_.size(); }
    void clear() { nodes_.clear(); }

    // `count` more loose entries, each value as `fill` leaves it.
    template <class Fill>
    void Make(std::size_t count, Fill fill) {
        nodes_.reserve(nodes_.size() + count);
        Map made;
        for (std::size_t i = 0; i < count; ++i) {
            fill(made.try_emplace(typename Map::key_type{}).first->second);
            nodes_.push_back(made.extract(made.begin()));
        }
    }
    void Make(std::size_t count) {
        Make(count, [](typename Map::mapped_type&) {});
    }

    // Every entry of the map goes loose, its value as it stands.
    void Keep(Map& map) {
        while (!map.empty()) nodes_.push_back(map.extract(map.begin()));
    }

    // The key's entry in the map. A new key (`added`) takes a loose entry, its value as it was left,
    // or, when none is left, one the map makes with a value-initialised value.
    typename Map::mapped_type& Entry(Map& map, const typename Map::key_type& key, bool* added = nullptr) {
        if (const auto found = map.find(key); found != map.end()) {
            if (added) *added = false;
            return found->second;
        }
        if (added) *added = true;
        if (nodes_.empty()) return map.try_emplace(key).first->second;
        typename Map::node_type entry = std::move(nodes_.back());
        nodes_.pop_back();
        entry.key() = key;
        return map.insert(std::move(entry)).position->second;
    }

private:
    std::vector<typename Map::node_type> nodes_;
};
