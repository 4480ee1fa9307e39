/*
 * Holds the numbers one level step adds to a piece of equipment, plus the small id container its
 * three id lists use. In IdList, capacity_ alone tells where the ids live: at kInline they sit in
 * the union's array, above it in a heap block the list owns. Appending goes through reserve or
 * push_back to Grow, the one place that allocates, and Release or a move ends the ownership. The
 * record is plain data whose numbers start at zero, so an untouched member adds nothing.
 */
#pragma once
// One level step of an EquipInfo: each member is what the step adds to the record's member of the same
// name (prefabName replaces it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

// A short list of record ids, as a table row gives them: up to kInline ids live inside the list, a
// longer one on the heap. A table of thousands of such lists then reads without an allocation each.
class IdList {
public:
    using value_type = int;
    using size_type = std::size_t;
    using reference = int&;
    using const_reference = const int&;
    using iterator = int*;
    using const_iterator = const int*;

    // OnHeap tests with a plain >, so a list of exactly six ids is still inline; the seventh moves
    // it to a heap block of twelve.
    static constexpr std::size_t kInline = 6;

    // The union stays uninitialised; size_ starts at 0, so iteration has nothing to read.
    IdList() noexcept {}
    IdList(std::initializer_list<int> ids) { Append(ids.begin(), ids.size()); }
    explicit IdList(const std::vector<int>& ids) { Append(ids.data(), ids.size()); }
    IdList(const IdList& other) { Append(other.data(), other.size()); }
    IdList(IdList&& other) noexcept { Take(other); }
    // Reuses the block already held when it is large enough. Without the self check, clear() would
    // zero the source's size before the copy.
    IdList& operator=(const IdList& other) {
        if (this != &other) {
            clear();
            Append(other.data(), other.size());
        }
        return *this;
    }
    IdList& operator=(IdList&& other) noexcept {
        if (this != &other) {
            // Frees the old block first, because Take overwrites heap_ without looking at it.
            Release();
            Take(other);
        }
        return *this;
    }
    ~IdList() { Release(); }

    // Worked out on each call, since growth moves the ids: pointers and iterators taken before a
    // reserve or push_back may dangle.
    int* data() { return OnHeap() ? heap_ : inline_; }
    const int* data() const { return OnHeap() ? heap_ : inline_; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    int& operator[](std::size_t at) { return data()[at]; }
    const int& operator[](std::size_t at) const { return data()[at]; }
    int& front() { return data()[0]; }
    const int& front() const { return data()[0]; }
    // Needs a non-empty list: with size_ 0 the unsigned subtraction wraps to 4294967295.
    int& back() { return data()[size_ - 1]; }
    const int& back() const { return data()[size_ - 1]; }

    void reserve(std::size_t count) {
        if (count > capacity_) Grow(count);
    }
    void push_back(int id) {
        // Doubles in size_t, so the product cannot wrap at 32 bits. The id is passed by value, so
        // pushing an element of this same list survives the move.
        if (size_ == capacity_) Grow(std::size_t{capacity_} * 2);
        data()[size_++] = id;
    }
    int& emplace_back(int id = 0) {
        push_back(id);
        return back();
    }
    // Keeps the capacity, and with it any heap block, for the next fill.
    void clear() { size_ = 0; }

    // For callers that take the ids as a vector.
    std::vector<int> ToVector() const { return {begin(), end()}; }

    friend bool operator==(const IdList& a, const IdList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool OnHeap() const { return capacity_ > kInline; }

    void Append(const int* ids, std::size_t count) {
        reserve(size_ + count);
        std::copy(ids, ids + count, data() + size_);
        size_ += static_cast<std::uint32_t>(count);
    }
    void Grow(std::size_t atLeast) {
        // The floor of 12 keeps every grown capacity above kInline, which OnHeap depends on: a
        // request for 7 gives 12, one for 20 gives 20.
        const std::size_t capacity = std::max(atLeast, std::size_t{kInline} * 2);
        int* fresh = new int[capacity];
        // Copy before setting heap_: the pointer shares its bytes with inline_ and would overwrite
        // the first ids. OnHeap must likewise be asked while capacity_ still describes the old
        // storage.
        std::copy(begin(), end(), fresh);
        if (OnHeap()) delete[] heap_;
        heap_ = fresh;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    void Release() {
        if (OnHeap()) delete[] heap_;
        capacity_ = kInline;
        size_ = 0;
    }
    // Leaves `other` empty.
    void Take(IdList& other) {
        // Expects a list that owns no block: a fresh one or one just released.
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (other.OnHeap()) {
            heap_ = other.heap_;
        } else {
            std::copy(other.inline_, other.inline_ + size_, inline_);
        }
        // Back to inline, so the destructor of `other` does not free the block that has changed
        // hands.
        other.capacity_ = kInline;
        other.size_ = 0;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    union {
        int inline_[kInline];
        int* heap_;
    };
};

struct EquipLevelInfo {
    int amount = 0;
    int repeatInterval = 0;
    int penetrating = 0;
    int addEvolvedWeapon = 0;
    int interval = 0;
    int shieldInvulTime = 0;
    int charges = 0;
    int revivals = 0;
    int armor = 0;
    int clampDamage = 0;
    int clipCount = 0;

    float power = 0;
    float area = 0;
    float speed = 0;
    float duration = 0;
    float chance = 0;
    float maxHp = 0;
    float cooldown = 0;
    float luck = 0;
    float curse = 0;
    float weaponRegen = 0;
    float weaponRegenPower = 0;
    float regen = 0;
    float magnet = 0;
    float greed = 0;
    float growth = 0;
    float moveSpeed = 0;
    float reloadPower = 0;
    float reloadTime = 0;
    float critChance = 0;
    float critMul = 0;

    std::string prefabName;

    // Null means the step gives no list, which stays distinct from a list given with no ids.
    std::optional<IdList> triggerIds;
    std::optional<IdList> buffIds;
    std::optional<IdList> skillBuffIds;
};
// The macro sees just the names listed here, so a new member has to be added to this list too.
SC_JSON_RECORD(EquipLevelInfo, amount, repeatInterval, penetrating, addEvolvedWeapon, interval, shieldInvulTime,
               charges, revivals, armor, clampDamage, clipCount, power, area, speed, duration, chance, maxHp, cooldown,
               luck, curse, weaponRegen, weaponRegenPower, regen, magnet, greed, growth, moveSpeed, reloadPower,
               reloadTime, critChance, critMul, prefabName, triggerIds, buffIds, skillBuffIds)
