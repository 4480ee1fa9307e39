#pragma once
// A map of a few entries in one flat array, in the order they were added, searched from the front.
// For small per-object tables that are read and refilled often: their entries share a few adjacent
// lines instead of one allocation each, and a refill that sets the same keys allocates nothing.
// Adding may move entries; erasing keeps the order of the rest.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace smallflat {

// Names of one length mostly differ in their last character: it is looked at before the whole.
inline bool SameName(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && (wanted.empty() || name.back() == wanted.back()) && name == wanted;
}

}  // namespace smallflat

template <class K, class V>
class SmallFlatMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // A plain loop: for a dozen entries an unrolled search only makes every caller bigger.
    template <class Q>
    iterator find(const Q& key) {
        auto entry = entries_.begin();
        if constexpr (std::is_same_v<K, std::string>) {
            const std::string_view wanted(key);
            while (entry != entries_.end() && !smallflat::SameName(entry->first, wanted)) ++entry;
        } else {
            while (entry != entries_.end() && !(entry->first == key)) ++entry;
        }
        return entry;
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return const_cast<SmallFlatMap*>(this)->find(key);
    }
    template <class Q>
    bool contains(const Q& key) const {
        return find(key) != end();
    }

    template <class Q>
    V& operator[](const Q& key) {
        auto found = find(key);
        if (found != entries_.end()) return found->second;
        return entries_.emplace_back(K(key), V{}).second;
    }
    template <class Q>
    V& at(const Q& key) {
        auto found = find(key);
        if (found == entries_.end()) throw std::out_of_range("SmallFlatMap::at: no such key");
        return found->second;
    }
    template <class Q>
    const V& at(const Q& key) const {
        return const_cast<SmallFlatMap*>(this)->at(key);
    }

    // The entry of the key, added at the end when there is none; true when it was added.
    template <class Q>
    std::pair<iterator, bool> emplace(const Q& key, V value) {
        auto found = find(key);
        if (found != entries_.end()) return {found, false};
        entries_.emplace_back(K(key), std::move(value));
        return {entries_.end() - 1, true};
    }

    template <class Q>
    std::size_t erase(const Q& key) {
        auto found = find(key);
        if (found == entries_.end()) return 0;
        entries_.erase(found);
        return 1;
    }
    template <class Pred>
    friend std::size_t erase_if(SmallFlatMap& map, Pred pred) {
        return std::erase_if(map.entries_, pred);
    }

private:
    std::vector<value_type> entries_;
};
