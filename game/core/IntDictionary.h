#pragma once
// A table of slots addressed by small integers. Freed slots are reused only once the table has grown
// to reuseThreshold slots, so below that every Add makes a new key. Keys are 0 or more. Main thread only.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace PNet {

template <class T>
class IntDictionary {
public:
    static constexpr int reuseThreshold = 10000;

    explicit IntDictionary(int collectionSize) {
        _collection.reserve(static_cast<std::size_t>(std::max(collectionSize, 0)));
        _hasValueCollection.reserve(static_cast<std::size_t>(std::max(collectionSize, 0)));
        // Each freed key is a distinct slot, so the list never outgrows the table.
        _keyReuse.reserve(static_cast<std::size_t>(std::max(collectionSize, 0)));
    }

    // Files the value in a new slot (or a freed one, past the threshold) and returns its key.
    int Add(T value) {
        if (Capacity() >= reuseThreshold && !_keyReuse.empty()) {
            const int key = _keyReuse.back();
            _keyReuse.pop_back();
            Slot(key) = std::move(value);
            _hasValueCollection[Index(key)] = true;
            ++Amount;
            return key;
        }
        _collection.push_back(std::move(value));
        _hasValueCollection.push_back(true);
        ++Amount;
        return Capacity() - 1;
    }
    // Files the value under the key, growing the table to reach it.
    void Add(int key, T value) {
        if (key < 0) return;
        if (key < Capacity()) {
            if (!_hasValueCollection[Index(key)]) ++Amount;
            if (auto freed = std::find(_keyReuse.begin(), _keyReuse.end(), key); freed != _keyReuse.end()) {
                _keyReuse.erase(freed);
            }
        } else {
            _collection.resize(Index(key) + 1);
            _hasValueCollection.resize(Index(key) + 1, false);
            ++Amount;
        }
        Slot(key) = std::move(value);
        _hasValueCollection[Index(key)] = true;
    }
    void Remove(int key) {
        if (!InRange(key)) return;
        Slot(key) = T{};
        if (_hasValueCollection[Index(key)]) {
            _keyReuse.push_back(key);
            --Amount;
        }
        _hasValueCollection[Index(key)] = false;
    }

    bool HasValue(int key) const { return InRange(key) && _hasValueCollection[Index(key)]; }
    bool TryGetValue(int key, T& value) const {
        if (!InRange(key)) {
            value = T{};
            return false;
        }
        value = _collection[Index(key)];
        return _hasValueCollection[Index(key)];
    }
    // The slot's content; the default value for an empty slot or a key beyond the table.
    T operator[](int key) const { return InRange(key) ? _collection[Index(key)] : T{}; }
    // The number of slots.
    int Capacity() const { return static_cast<int>(_collection.size()); }
    void Clear() {
        _collection.clear();
        _hasValueCollection.clear();
        _keyReuse.clear();
        Amount = 0;
    }

    // The number of filled slots.
    int Amount = 0;

    // Walks the filled slots in increasing key order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return owner_->_collection[index_]; }
        pointer operator->() const { return &owner_->_collection[index_]; }
        const_iterator& operator++() {
            ++index_;
            SkipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

    private:
        friend class IntDictionary;
        const_iterator(const IntDictionary* owner, std::size_t index) : owner_(owner), index_(index) { SkipEmpty(); }
        void SkipEmpty() {
            while (index_ < owner_->_collection.size() && !owner_->_hasValueCollection[index_]) ++index_;
        }
        const IntDictionary* owner_ = nullptr;
        std::size_t index_ = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _collection.size()); }

private:
    static std::size_t Index(int key) { return static_cast<std::size_t>(key); }
    bool InRange(int key) const { return key >= 0 && key < Capacity(); }
    T& Slot(int key) { return _collection[Index(key)]; }

    std::vector<T> _collection;
    std::vector<bool> _hasValueCollection;
    // Freed keys, the most recently freed last.
    std::vector<int> _keyReuse;
};

}  // namespace PNet
