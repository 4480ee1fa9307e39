#pragma once
// The bullets' registry is the pool of their flight states (BulletHot): its list is a row of flight
// states in filing order, so that the bullet pass steps them in place, one after the other, and no
// other list keeps their order. A bullet's flight state moves into the row when the bullet is filed and
// back to a parked place when it leaves; the entity follows it wherever it lies (hot_), and it names its
// entity. Leaving empties the row's place; the empty places are squeezed out, order kept, once a frame
// (BatchPools::CompactAll) or sooner when they outnumber the filed, never while a walk is open. The
// states sit in fixed blocks, so one filed during a walk moves no other. Adding and leaving allocate
// nothing once the pool has grown to its peak. Main thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletHot.h"
#include "game/core/BatchPool.h"
#include "game/core/FlatIntMap.h"

namespace Game::Weapon {

// Flight states in blocks that never move: an address holds until that state itself is moved.
class BulletHotBlocks {
public:
    BulletHot& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    std::size_t size() const { return size_; }
    BulletHot& push_back(BulletHot&& state) {
        if (size_ == blocks_.size() * kBlock) {
            // The list of blocks is made with room for a battle's peak, so a new block is the only growth.
            if (blocks_.empty()) blocks_.reserve(kBlocksRoom);
            blocks_.push_back(std::make_unique<BulletHot[]>(kBlock));
        }
        BulletHot& to = (*this)[size_++];
        to = std::move(state);
        return to;
    }
    // Drops the states from `size` on (moved from or emptied), so that they hold no record or owner.
    void shrink(std::size_t size) {
        for (std::size_t i = size; i < size_; ++i) (*this)[i] = BulletHot{};
        size_ = size;
    }

private:
    static constexpr std::size_t kBlock = 256;
    static constexpr std::size_t kBlocksRoom = 16;
    std::vector<std::unique_ptr<BulletHot[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace Game::Weapon

template <>
class BatchPool<Game::Weapon::BulletEntity> {
    using BulletEntity = Game::Weapon::BulletEntity;
    using BulletHot = Game::Weapon::BulletHot;

public:
    using Handle = BulletEntity*;

    // The filed bullets in list order. Bullets filed during the walk are met at its end; one that
    // leaves before its turn is not met. Keep the view only for the walk.
    class View {
    public:
        class iterator {
        public:
            using value_type = BulletEntity*;
            using difference_type = std::ptrdiff_t;
            BulletEntity* operator*() const { return Row()[index_].entity; }
            iterator& operator++() {
                ++index_;
                Skip();
                return *this;
            }
            // The end is read afresh at every step.
            bool operator==(std::default_sentinel_t) const { return index_ >= Row().size(); }

        private:
            friend class View;
            explicit iterator(std::size_t index) : index_(index) { Skip(); }
            void Skip() {
                while (index_ < Row().size() && !Row()[index_].entity) ++index_;
            }
            std::size_t index_;
        };

        View() { ++walks_; }
        View(const View&) : View() {}
        View& operator=(const View&) = default;
        ~View() { --walks_; }
        iterator begin() const { return iterator(0); }
        std::default_sentinel_t end() const { return {}; }
    };

    static View All() { return View(); }
    static std::vector<BulletEntity*> Values() {
        std::vector<BulletEntity*> values;
        values.reserve(static_cast<std::size_t>(map_.Count()));
        for (BulletEntity* item : All()) values.push_back(item);
        return values;
    }
    // The filed ids, in list order.
    static std::vector<int> Keys() {
        std::vector<int> keys;
        keys.reserve(static_cast<std::size_t>(map_.Count()));
        Game::Weapon::BulletHotBlocks& row = Row();
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i].entity) keys.push_back(row[i].filedKey);
        }
        return keys;
    }
    static int Count() { return map_.Count(); }
    // The item at that position of the list; the position must be inside it.
    static BulletEntity* IndexOf(int index) {
        Game::Weapon::BulletHotBlocks& row = Row();
        if (holes_ == 0) return row[static_cast<std::size_t>(index)].entity;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i].entity && index-- == 0) return row[i].entity;
        }
        return nullptr;
    }
    static BulletEntity* Get(int key) {
        const std::uint32_t* slot = map_.Find(key);
        return slot ? Row()[*slot].entity : nullptr;
    }
    static BulletEntity* Get(const engine::Component* component) {
        return component && component->gameObject() ? Get(component->gameObject()->GetInstanceID()) : nullptr;
    }
    static BulletEntity* Get(const engine::GameObject* object) { return object ? Get(object->GetInstanceID()) : nullptr; }

    // Files the bullet under its BatchId, its flight state moved to the end of the row; filing it again
    // moves it to the end.
    static void Register(BulletEntity* item) {
        Enlist();
        if (holes_ > kSqueezeAfter && holes_ > static_cast<std::size_t>(map_.Count())) Compact();
        const int key = item->BatchId();
        Game::Weapon::BulletHotBlocks& row = Row();
        std::uint32_t previous = 0;
        if (map_.Set(key, static_cast<std::uint32_t>(row.size()), &previous)) Empty(previous);
        BulletHot* parked = item->hot_;
        if (parked->filed) {
            // Filed under another id: that place empties first.
            Remove(parked->filedKey);
            parked = item->hot_;
        }
        BulletHot& filed = row.push_back(std::move(*parked));
        Unpark(parked);
        filed.filed = true;
        filed.filedKey = key;
        item->hot_ = &filed;
    }
    static void Unregister(BulletEntity* item) {
        if (item->hot_->filed) Remove(item->hot_->filedKey);
    }
    static void Remove(int key) {
        std::uint32_t filed = 0;
        if (map_.Erase(key, &filed)) Empty(filed);
    }
    // Despawns every filed bullet (which as a rule unfiles it), then empties the registry.
    static void Clear() {
        for (int key : Keys()) {
            if (BulletEntity* item = Get(key)) item->ForceDespawn();
        }
        for (int key : Keys()) Remove(key);
        Compact();
    }
    // Squeezes the empty places out, keeping the order; waits while a walk is open.
    static void Compact() {
        if (holes_ == 0 || walks_ > 0) return;
        Game::Weapon::BulletHotBlocks& row = Row();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!row[i].entity) continue;
            if (kept != i) {
                BulletHot& to = row[kept];
                to = std::move(row[i]);
                to.entity->hot_ = &to;
                *map_.Find(to.filedKey) = static_cast<std::uint32_t>(kept);
            }
            ++kept;
        }
        row.shrink(kept);
        holes_ = 0;
    }

    // ---- The bullet pass's walk ----
    // Open while the pass walks the row by place: no squeeze moves a flight state meanwhile.
    class Walk {
    public:
        Walk() { ++walks_; }
        ~Walk() { --walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };
    // The row's places (filed and empty), and the flight state at a place; an empty one names no entity.
    static std::size_t Places() { return Row().size(); }
    static BulletHot& At(std::size_t place) { return Row()[place]; }

    // ---- The flight states of bullets that are not filed ----
    // A parked flight state for a new entity, in its made state.
    static BulletHot* Park(BulletEntity* entity) {
        BulletHot* state;
        if (!parkedFree_.empty()) {
            state = parkedFree_.back();
            parkedFree_.pop_back();
        } else {
            // At the first growth: room for the parked states of a battle's peak (8 KB), so that a
            // later peak fills its free list without growing it.
            if (parkedFree_.capacity() == 0) parkedFree_.reserve(BulletEntity::kListRoom);
            state = &Parked().push_back(BulletHot{});
        }
        state->entity = entity;
        return state;
    }
    // The entity's flight state goes back with the entity; the entity must not be filed.
    static void Release(BulletHot* state) { Unpark(state); }

private:
    // Empty places are squeezed early only past this many, so small pools leave it to the frame.
    static constexpr std::size_t kSqueezeAfter = 64;

    static Game::Weapon::BulletHotBlocks& Row() {
        static Game::Weapon::BulletHotBlocks row;
        return row;
    }
    static Game::Weapon::BulletHotBlocks& Parked() {
        static Game::Weapon::BulletHotBlocks parked;
        return parked;
    }
    static void Unpark(BulletHot* state) {
        *state = BulletHot{};
        parkedFree_.push_back(state);
    }
    // The flight state at the place moves to a parked place, its entity following it.
    static void Empty(std::uint32_t place) {
        BulletHot& filed = Row()[place];
        BulletEntity* entity = filed.entity;
        BulletHot* parked = Park(entity);
        *parked = std::move(filed);
        parked->filed = false;
        parked->filedKey = 0;
        entity->hot_ = parked;
        filed = BulletHot{};
        ++holes_;
    }
    static void Enlist() {
        if (enlisted_) return;
        enlisted_ = true;
        BatchPools::Compactors().push_back(&Compact);
    }

    static inline FlatIntMap<std::uint32_t> map_;
    static inline std::vector<BulletHot*> parkedFree_;
    static inline std::size_t holes_ = 0;
    static inline int walks_ = 0;
    static inline bool enlisted_ = false;
};
