#include "game/core/BatchPool.h"

#include <gtest/gtest.h>

#include <memory>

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
