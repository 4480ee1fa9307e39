#include "game/core/BatchPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/BatchBehaviour.h"

namespace {

// A plain record with its own key, despawned by taking itself out of its pool.
struct Shot : IBatchItem {
    int id = 0;
    int despawns = 0;
    explicit Shot(int key) : id(key) {}
    int BatchId() const override { return id; }
    void ForceDespawn() override {
        ++despawns;
        BatchPool<Shot>::Unregister(this);
    }
};

// A battle object keyed by its object, as props are, so any component of the object finds it.
class Prop : public BatchBehaviour {
public:
    int BatchId() const override { return gameObject()->GetInstanceID(); }
};

class Body : public BatchBehaviour {};

TEST(BatchPool, RegisteringTwiceListsTheItemOnceAtTheEnd) {
    Shot a(1), b(2);
    BatchPool<Shot>::Register(&a);
    BatchPool<Shot>::Register(&b);
    BatchPool<Shot>::Register(&a);
    EXPECT_EQ(BatchPool<Shot>::Count(), 2);
    EXPECT_EQ(BatchPool<Shot>::Keys().size(), 2u);
    EXPECT_EQ(BatchPool<Shot>::IndexOf(0), &b);
    EXPECT_EQ(BatchPool<Shot>::IndexOf(1), &a);
    EXPECT_EQ(BatchPool<Shot>::Get(1), &a);
    BatchPool<Shot>::Clear();
}

TEST(BatchPool, ClearDespawnsEachItemOnceAndEmptiesBoth) {
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 5; ++key) {
        shots.push_back(std::make_unique<Shot>(key));
        BatchPool<Shot>::Register(shots.back().get());
    }
    BatchPool<Shot>::Clear();
    for (const auto& shot : shots) EXPECT_EQ(shot->despawns, 1) << shot->id;
    EXPECT_EQ(BatchPool<Shot>::Count(), 0);
    EXPECT_TRUE(BatchPool<Shot>::Keys().empty());
}

TEST(BatchPool, UnknownItemsAndKeysAreLeftAlone) {
    Shot filed(1), stranger(2);
    BatchPool<Shot>::Register(&filed);
    BatchPool<Shot>::Unregister(&stranger);
    BatchPool<Shot>::Remove(42);
    EXPECT_EQ(BatchPool<Shot>::Get(42), nullptr);
    EXPECT_EQ(BatchPool<Shot>::Count(), 1);
    BatchPool<Shot>::Remove(1);
    EXPECT_EQ(BatchPool<Shot>::Count(), 0);
    EXPECT_EQ(BatchPool<Shot>::Get(1), nullptr);
}

// Room made while items are filed rehashes the id map: every item stays found, counted and in order,
// whether the room is less than, as much as or beyond what the map holds.
TEST(BatchPool, RoomMadeWhileFiledKeepsEveryItemFoundAndInOrder) {
    for (const std::size_t room : {std::size_t{0}, std::size_t{10}, std::size_t{40}, std::size_t{1000}}) {
        SCOPED_TRACE(room);
        std::vector<std::unique_ptr<Shot>> shots;
        for (int key = 1; key <= 40; ++key) {
            shots.push_back(std::make_unique<Shot>(key * 7919));
            BatchPool<Shot>::Register(shots.back().get());
        }
        BatchPool<Shot>::Remove(2 * 7919);
        BatchPool<Shot>::Reserve(room);
        shots.push_back(std::make_unique<Shot>(41 * 7919));
        BatchPool<Shot>::Register(shots.back().get());
        EXPECT_EQ(BatchPool<Shot>::Count(), 40);
        for (const auto& shot : shots) {
            EXPECT_EQ(BatchPool<Shot>::Get(shot->id), shot->id == 2 * 7919 ? nullptr : shot.get()) << shot->id;
        }
        std::vector<int> keys = BatchPool<Shot>::Keys();
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(keys.size(), 40u);
        BatchPool<Shot>::Clear();
    }
}

// The ids in list order as the pool walks them.
std::vector<int> Walked() {
    std::vector<int> ids;
    for (Shot* shot : BatchPool<Shot>::All()) ids.push_back(shot->id);
    return ids;
}

TEST(BatchPool, FiveThousandBulletsRegisteringAndLeavingInOneFrameKeepTheirOrder) {
    // The registry against a plain list that erases, step by step, through one frame's churn.
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 6250; ++key) shots.push_back(std::make_unique<Shot>(key));
    std::vector<int> model;
    const auto registerShot = [&](int key) {
        std::erase(model, key);
        model.push_back(key);
        BatchPool<Shot>::Register(shots[static_cast<std::size_t>(key - 1)].get());
    };
    const auto leave = [&](int key, bool byKey) {
        std::erase(model, key);
        if (byKey) {
            BatchPool<Shot>::Remove(key);
        } else {
            BatchPool<Shot>::Unregister(shots[static_cast<std::size_t>(key - 1)].get());
        }
    };
    for (int key = 1; key <= 5000; ++key) registerShot(key);
    for (int key = 1; key <= 5000; ++key) {
        if (key % 3 == 0) leave(key, key % 2 == 0);
        if (key % 5 == 0) registerShot(key);      // filed again (or anew after leaving): to the end
        if (key % 4 == 0) registerShot(5000 + key / 4);
        if (key % 7 == 1) leave(key + 1, false);  // some not filed by now: ignored
    }

    const auto expectModel = [&] {
        EXPECT_EQ(Walked(), model);
        EXPECT_EQ(BatchPool<Shot>::Keys(), model);
        ASSERT_EQ(BatchPool<Shot>::Count(), static_cast<int>(model.size()));
        for (std::size_t i = 0; i < model.size(); i += 97) EXPECT_EQ(BatchPool<Shot>::IndexOf(static_cast<int>(i))->id, model[i]);
        for (int key : {1, 2, 3, 5, 6, 10, 4999, 5000, 6250}) {
            Shot* found = BatchPool<Shot>::Get(key);
            EXPECT_EQ(found != nullptr, std::find(model.begin(), model.end(), key) != model.end()) << key;
            if (found) {
                EXPECT_EQ(found->id, key);
            }
        }
    };
    expectModel();
    BatchPools::CompactAll();  // the frame's end
    expectModel();
    BatchPool<Shot>::Clear();
}

TEST(BatchPool, AWalkMeetsNewcomersAtItsEndAndNotWhatLeftBeforeItsTurn) {
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 8; ++key) shots.push_back(std::make_unique<Shot>(key));
    for (int key = 1; key <= 6; ++key) BatchPool<Shot>::Register(shots[static_cast<std::size_t>(key - 1)].get());
    std::vector<int> met;
    for (Shot* shot : BatchPool<Shot>::All()) {
        met.push_back(shot->id);
        if (shot->id == 2) {
            BatchPool<Shot>::Unregister(shots[2].get());  // 3, ahead of the walk
            BatchPool<Shot>::Register(shots[6].get());    // 7
            BatchPools::CompactAll();                     // waits for the walk
        }
        if (shot->id == 4) BatchPool<Shot>::Unregister(shot);  // itself: 5 is still met
    }
    EXPECT_EQ(met, (std::vector<int>{1, 2, 4, 5, 6, 7}));
    BatchPools::CompactAll();
    EXPECT_EQ(Walked(), (std::vector<int>{1, 2, 5, 6, 7}));
    EXPECT_EQ(BatchPool<Shot>::IndexOf(2)->id, 5);
    BatchPool<Shot>::Clear();
}

// A pass over marks answers as looking each marked key up would, also after the list has moved under it.
TEST(BatchPool, AMarkedPassFindsWhatTheKeyLookupFinds) {
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 8; ++key) shots.push_back(std::make_unique<Shot>(key));
    for (int key = 1; key <= 6; ++key) BatchPool<Shot>::Register(shots[static_cast<std::size_t>(key - 1)].get());
    std::vector<BatchPool<Shot>::Mark> marks;
    BatchPool<Shot>::Marks(marks);
    ASSERT_EQ(marks.size(), 6u);
    std::vector<int> met;
    for (const auto mark : marks) {
        Shot* shot = BatchPool<Shot>::At(mark);
        EXPECT_EQ(shot, BatchPool<Shot>::Get(mark.key)) << mark.key;
        if (!shot) continue;
        met.push_back(shot->id);
        if (shot->id == 1) {
            BatchPool<Shot>::Unregister(shots[2].get());  // 3, ahead of the pass
            BatchPool<Shot>::Register(shots[3].get());    // 4 moves to the end, still met once
            BatchPool<Shot>::Register(shots[6].get());    // 7, a newcomer
        }
        if (shot->id == 4) {
            BatchPool<Shot>::Register(shots[4].get());  // 5 moves,
            BatchPool<Shot>::Compact();                 // and the list is squeezed under the pass
        }
    }
    EXPECT_EQ(met, (std::vector<int>{1, 2, 4, 5, 6}));
    BatchPool<Shot>::Clear();
    EXPECT_EQ(BatchPool<Shot>::At(marks[0]), nullptr);
}

// The read that skips the checks while the pool's change count stands still answers as the checked
// one after each way the slots can move under marks: a leave, a register again, a squeeze of holes
// left before the marks were taken, a clear.
TEST(BatchPool, AMarkReadWithoutChecksAnswersAsTheCheckedRead) {
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 6; ++key) shots.push_back(std::make_unique<Shot>(key));
    auto shot = [&](int key) { return shots[static_cast<std::size_t>(key - 1)].get(); };
    const struct {
        const char* name;
        void (*change)(Shot* second);
    } cases[] = {
        {"leave", [](Shot* second) { BatchPool<Shot>::Unregister(second); }},
        {"register again", [](Shot* second) { BatchPool<Shot>::Register(second); }},
        {"squeeze", [](Shot*) { BatchPool<Shot>::Compact(); }},
        {"clear", [](Shot*) { BatchPool<Shot>::Clear(); }},
    };
    for (const auto& c : cases) {
        for (int key = 1; key <= 6; ++key) BatchPool<Shot>::Register(shot(key));
        BatchPool<Shot>::Unregister(shot(1));  // a hole ahead of the marks, for the squeeze
        std::vector<BatchPool<Shot>::Mark> marks;
        BatchPool<Shot>::Marks(marks);
        const std::uint64_t changes = BatchPool<Shot>::Changes();
        for (const auto mark : marks) EXPECT_EQ(BatchPool<Shot>::At(mark, changes), shot(mark.key)) << c.name;
        c.change(shot(2));
        for (const auto mark : marks) {
            EXPECT_EQ(BatchPool<Shot>::At(mark, changes), BatchPool<Shot>::At(mark)) << c.name << " " << mark.key;
        }
        BatchPool<Shot>::Clear();
    }
}

// Marks skip the empty slots left by leaving (before any squeeze) and items destroyed without leaving,
// and replace whatever the list held before, longer or shorter.
TEST(BatchPool, MarksListOnlyTheLiveSlotsAndReplaceTheOldList) {
    std::vector<std::unique_ptr<Shot>> shots;
    for (int key = 1; key <= 6; ++key) {
        shots.push_back(std::make_unique<Shot>(key));
        BatchPool<Shot>::Register(shots.back().get());
    }
    BatchPool<Shot>::Unregister(shots[1].get());
    BatchPool<Shot>::Unregister(shots[5].get());  // the last slot: no live mark may follow it
    std::vector<BatchPool<Shot>::Mark> marks(9, BatchPool<Shot>::Mark{77, 77});
    BatchPool<Shot>::Marks(marks);
    auto keys = [&] {
        std::vector<int> out;
        for (const auto mark : marks) out.push_back(mark.key);
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<int>{1, 3, 4, 5}));
    for (const auto mark : marks) EXPECT_EQ(BatchPool<Shot>::At(mark)->id, mark.key);
    BatchPool<Shot>::Unregister(shots[0].get());
    BatchPool<Shot>::Marks(marks);
    EXPECT_EQ(keys(), (std::vector<int>{3, 4, 5}));
    BatchPool<Shot>::Clear();

    engine::Runtime runtime;
    engine::GameObject* first = engine::GameObject::Create("first");
    engine::GameObject* second = engine::GameObject::Create("second");
    BatchPool<Prop>::Register(first->AddComponent<Prop>());
    BatchPool<Prop>::Register(second->AddComponent<Prop>());
    engine::Object::DestroyImmediate(first);
    std::vector<BatchPool<Prop>::Mark> props;
    BatchPool<Prop>::Marks(props);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0].key, second->GetInstanceID());
    BatchPool<Prop>::Clear();
}

TEST(BatchPool, EngineItemsAreFoundByObjectAndReadAsGoneOnceDestroyed) {
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("crate");
    Prop* prop = object->AddComponent<Prop>();
    Body* other = object->AddComponent<Body>();
    BatchPool<Prop>::Register(prop);
    EXPECT_EQ(BatchPool<Prop>::Get(other), prop);
    EXPECT_EQ(BatchPool<Prop>::Get(object), prop);

    // Destroyed without leaving the pool: every read answers nothing rather than a dead object.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(BatchPool<Prop>::Get(BatchPool<Prop>::Keys().front()), nullptr);
    EXPECT_TRUE(BatchPool<Prop>::Values().empty());
    EXPECT_EQ(BatchPool<Prop>::IndexOf(0), nullptr);
    BatchPool<Prop>::Clear();
    EXPECT_EQ(BatchPool<Prop>::Count(), 0);
}

}  // namespace
