#pragma once
// One registry per item class of the live items of that class, as a list (for walking, in order of
// registration) and by BatchId (for lookup). Items file themselves when enabled and leave when
// disabled. Engine objects are held by handle, so an item destroyed without leaving reads as gone.
//
// The list is a row of slots: leaving empties the item's slot (O(1), through the id map), and the
// empty slots are squeezed out, order kept, once a frame (BatchPools::CompactAll), or sooner when
// they outnumber the items. Walks run over the live slots and may register and leave as they go;
// no squeeze happens while a walk is open. Adding and leaving allocate nothing once the registry
// has grown to its peak. Main thread only.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/FlatIntMap.h"
#include "game/core/IBatchItem.h"

// Every pool that has been used, so that the frame can squeeze them all.
class BatchPools {
public:
    // Squeezes the empty slots out of every pool (the batch manager calls it after each frame).
    static void CompactAll() {
        for (void (*compact)() : Compactors()) compact();
    }

private:
    template <class T>
    friend class BatchPool;
    static std::vector<void (*)()>& Compactors() {
        static std::vector<void (*)()> compactors;
        return compactors;
    }
};

// Where a live item sat in its pool's list, the id it was filed under and the item the slot held then,
// for passes that meet every item that was live when they began (see BatchPool::Marks and BatchPool::At).
template <class T>
struct BatchMark {
    std::uint32_t slot = 0;
    int key = 0;
    T* item = nullptr;
};

template <class T>
class BatchPool {
    static_assert(std::derived_from<T, IBatchItem>, "pooled items implement IBatchItem");

public:
    // How the registry holds an item: a handle for engine objects, else a pointer from its owner.
    using Handle = std::conditional_t<std::derived_from<T, engine::Object>, engine::Ref<T>, T*>;

    // The live items in list order. Items that register during the walk are met at its end; an item
    // that leaves before its turn is not met. Keep the view only for the walk.
    class View {
    public:
        class iterator {
        public:
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            T* operator*() const { return Resolve(_slots[index_].item); }
            iterator& operator++() {
                ++index_;
                Skip();
                return *this;
            }
            // The end is read afresh at every step.
            bool operator==(std::default_sentinel_t) const { return index_ >= _slots.size(); }

        private:
            friend class View;
            explicit iterator(std::size_t index) : index_(index) { Skip(); }
            void Skip() {
                while (index_ < _slots.size() && !Resolve(_slots[index_].item)) ++index_;
            }
            std::size_t index_;
        };

        View() { ++_walks; }
        View(const View&) : View() {}
        View& operator=(const View&) = default;
        ~View() { --_walks; }
        iterator begin() const { return iterator(0); }
        std::default_sentinel_t end() const { return {}; }
    };

    static View All() { return View(); }
    // A copy of the list (items destroyed without leaving are left out).
    static std::vector<T*> Values() {
        std::vector<T*> values;
        values.reserve(_map.Count());
        for (T* item : All()) values.push_back(item);
        return values;
    }
    // The filed ids, in list order.
    static std::vector<int> Keys() {
        std::vector<int> keys;
        keys.reserve(_map.Count());
        for (const Slot& slot : _slots) {
            if (slot.filed) keys.push_back(slot.key);
        }
        return keys;
    }
    using Mark = BatchMark<T>;
    // Replaces `out` by the marks of the live items in list order.
    static void Marks(std::vector<Mark>& out) {
        // Every slot's mark is written and kept only when the slot is live: no branch on the slots'
        // mix of live and empty. Last frame's marks are mostly still there, so the widening writes
        // little beyond the holes since.
        const std::size_t slots = _slots.size();
        out.resize(slots);
        Mark* const to = out.data();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots; ++i) {
            const Slot& slot = _slots[i];
            T* const item = Resolve(slot.item);
            to[kept] = Mark{static_cast<std::uint32_t>(i), slot.key, item};
            kept += static_cast<std::size_t>(slot.filed & (item != nullptr));
        }
        out.resize(kept);
    }
    // The item filed under the mark's id, as Get(mark.key) answers. A key is filed in one slot at a time,
    // so a slot still filed under it is that slot; only items that moved (registered again, squeezed)
    // take the lookup.
    static T* At(Mark mark) {
        if (mark.slot < _slots.size()) {
            const Slot& slot = _slots[mark.slot];
            if (slot.filed && slot.key == mark.key) return Resolve(slot.item);
        }
        return Get(mark.key);
    }
    // Grows whenever a slot is emptied or the list is squeezed: while it stands still, every slot
    // holds what it held, so a mark still names its slot.
    static std::uint64_t Changes() { return _changes; }
    // At(mark) for a mark taken while Changes() read `changes`: while it still does, every slot holds
    // what it held, so a plain pointer's mark answers with its own item; an engine object's slot is
    // read without the checks, as the object may have gone without leaving.
    static T* At(Mark mark, std::uint64_t changes) {
        if (changes != _changes) return At(mark);
        if constexpr (std::is_pointer_v<Handle>) {
            return mark.item;
        } else {
            return Resolve(_slots[mark.slot].item);
        }
    }
    static int Count() { return _map.Count(); }
    // The item at that position of the list; the position must be inside it. Direct once the list is
    // squeezed; before that it counts past the empty slots (walk with All instead).
    static T* IndexOf(int index) {
        if (_holes == 0) return Resolve(_slots[static_cast<std::size_t>(index)].item);
        for (const Slot& slot : _slots) {
            if (slot.filed && index-- == 0) return Resolve(slot.item);
        }
        return nullptr;
    }

    // The item filed under the id, or nullptr.
    static T* Get(int key) {
        const std::uint32_t* slot = _map.Find(key);
        return slot ? Resolve(_slots[*slot].item) : nullptr;
    }
    // The same, keyed by the instance id of the component's object, or of the object.
    static T* Get(const engine::Component* component) {
        return component && component->gameObject() ? Get(component->gameObject()->GetInstanceID()) : nullptr;
    }
    static T* Get(const engine::GameObject* object) { return object ? Get(object->GetInstanceID()) : nullptr; }

    // Room for `count` live items and for as many empty slots as an early squeeze lets stand, so that
    // the registry grows to that peak without allocating (a walk that holds the squeeze off may need more).
    static void Reserve(std::size_t count) {
        _map.Reserve(count);
        _slots.reserve(2 * count + kSqueezeAfter + 1);
    }

    // Files the item under its BatchId; registering it again moves it to the end of the list.
    static void Register(T* item) {
        Enlist();
        if (_holes > kSqueezeAfter && _holes > static_cast<std::size_t>(_map.Count())) Compact();
        const int key = item->BatchId();
        std::uint32_t previous = 0;
        if (_map.Set(key, static_cast<std::uint32_t>(_slots.size()), &previous)) Empty(previous);
        _slots.push_back(Slot{Handle(item), key, true});
    }
    static void Unregister(T* item) { Remove(item->BatchId()); }
    static void Remove(int key) {
        std::uint32_t filed = 0;
        if (_map.Erase(key, &filed)) Empty(filed);
    }
    // Despawns every filed item (which as a rule unregisters it), then empties the registry.
    static void Clear() {
        for (int key : Keys()) {
            if (T* item = Get(key)) item->ForceDespawn();
        }
        _map.Clear();
        for (Slot& slot : _slots) slot = Slot{};
        _holes = _slots.size();
        ++_changes;
        Compact();
    }

    // Squeezes the empty slots out, keeping the order; waits while a walk is open.
    static void Compact() {
        if (_holes == 0 || _walks > 0) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (!_slots[i].filed) continue;
            if (kept != i) {
                _slots[kept] = _slots[i];
                *_map.Find(_slots[kept].key) = static_cast<std::uint32_t>(kept);
            }
            ++kept;
        }
        _slots.resize(kept);
        _holes = 0;
        ++_changes;
    }

private:
    struct Slot {
        Handle item{};
        int key = 0;
        bool filed = false;
    };

    // Empty slots are squeezed early only past this many, so small pools leave it to the frame.
    static constexpr std::size_t kSqueezeAfter = 64;

    static T* Resolve(const Handle& handle) {
        if constexpr (std::is_pointer_v<Handle>) {
            return handle;
        } else {
            T* item = handle.Get();
            return engine::IsAlive(item) ? item : nullptr;
        }
    }

    static void Empty(std::uint32_t index) {
        _slots[index] = Slot{};
        ++_holes;
        ++_changes;
    }

    static void Enlist() {
        if (_enlisted) return;
        _enlisted = true;
        BatchPools::Compactors().push_back(&Compact);
    }

    static inline std::vector<Slot> _slots;
    static inline FlatIntMap<std::uint32_t> _map;
    static inline std::size_t _holes = 0;
    static inline std::uint64_t _changes = 0;
    static inline int _walks = 0;
    static inline bool _enlisted = false;
};
