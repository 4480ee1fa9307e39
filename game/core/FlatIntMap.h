#pragma once
// A map from int keys to small values in one flat array (linear probing, deletion by shifting back),
// so that adding and removing allocate nothing once it has grown to its peak size. For hot
// registries; iteration order is not meaningful.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class V>
class FlatIntMap {
public:
    int Count() const { return static_cast<int>(count_); }
    bool empty() const { return count_ == 0; }

    V* Find(int key) {
        if (count_ == 0) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Bucket& bucket = buckets_[i];
            if (!bucket.used) return nullptr;
            if (bucket.key == key) return &bucket.value;
        }
    }
    const V* Find(int key) const { return const_cast<FlatIntMap*>(this)->Find(key); }
    bool Contains(int key) const { return Find(key) != nullptr; }

    // Files the value under the key; true when it replaced one (then given in `previous` when asked).
    bool Set(int key, const V& value, V* previous = nullptr) {
        if ((count_ + 1) * 2 > buckets_.size()) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Bucket& bucket = buckets_[i];
            if (!bucket.used) {
                bucket = Bucket{key, value, true};
                ++count_;
                return false;
            }
            if (bucket.key == key) {
                if (previous) *previous = bucket.value;
                bucket.value = value;
                return true;
            }
        }
    }

    // Takes the key out; true when it was there (its value then given in `taken` when asked).
    bool Erase(int key, V* taken = nullptr) {
        if (count_ == 0) return false;
        std::size_t hole = Home(key);
        for (;; hole = (hole + 1) & mask_) {
            if (!buckets_[hole].used) return false;
            if (buckets_[hole].key == key) break;
        }
        if (taken) *taken = buckets_[hole].value;
        // Pull later entries of the probe run back into the hole, so lookups never meet a gap early.
        for (std::size_t next = (hole + 1) & mask_; buckets_[next].used; next = (next + 1) & mask_) {
            const std::size_t home = Home(buckets_[next].key);
            if (((next - home) & mask_) >= ((next - hole) & mask_)) {
                buckets_[hole] = buckets_[next];
                hole = next;
            }
        }
        buckets_[hole].used = false;
        --count_;
        return true;
    }

    // Room for `count` keys, so that filing up to that many allocates nothing.
    void Reserve(std::size_t count) {
        std::size_t size = buckets_.empty() ? 16 : buckets_.size();
        while (count * 2 > size) size *= 2;
        if (size > buckets_.size()) Grow(size);
    }

    // Empties the map; its room stays.
    void Clear() {
        for (Bucket& bucket : buckets_) bucket.used = false;
        count_ = 0;
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Bucket& bucket : buckets_) {
            if (bucket.used) visit(bucket.key, bucket.value);
        }
    }

private:
    struct Bucket {
        int key = 0;
        V value{};
        bool used = false;
    };

    std::size_t Home(int key) const {
        // Fibonacci hashing: ids that count up spread over the whole table.
        return static_cast<std::size_t>((static_cast<std::uint32_t>(key) * 2654435769u) >> shift_) & mask_;
    }

    void Grow() { Grow(buckets_.empty() ? 16 : buckets_.size() * 2); }
    void Grow(std::size_t size) {
        std::vector<Bucket> old = std::move(buckets_);
        buckets_.assign(size, Bucket{});
        mask_ = size - 1;
        shift_ = 32 - std::countr_zero(size);
        count_ = 0;
        for (const Bucket& bucket : old) {
            if (bucket.used) Set(bucket.key, bucket.value);
        }
    }

    std::vector<Bucket> buckets_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 32;
};
