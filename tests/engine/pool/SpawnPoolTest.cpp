/*
 * Exercises SpawnPool, which hands out instances of a template, takes them back deactivated and
 * reuses them. The tests follow instances by pointer through spawn, despawn and respawn, and
 * compare the pool's counts, its children and the journal of script calls. Much of the code is
 * about order: which waiting instance comes out next, and which live one is taken back at the
 * limit. The rest is about lifetime, where instances are destroyed by the pool or behind its back
 * and delayed despawns are still waiting. Frames() moves time on and lets destruction take effect
 * before the results are read.
 */
#include "engine/pool/SpawnPool.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::SpawnPool;
using engine::Transform;
using engine::Vector3;

// Gives each test an empty pool "Effects" and a template "Spark" that isn't added to it yet, so a
// test chooses its own preload count and limit. The journal, the logs and Frames() come from
// RuntimeTest.
class SpawnPools : public RuntimeTest {
protected:
    SpawnPool* pool = nullptr;
    GameObject* prefab = nullptr;

    void SetUp() override {
        pool = SpawnPool::Create("Effects");
        prefab = GameObject::CreateTemplate("Spark");
        // Writes lines such as "spark.Awake" to the journal, which shows whether an instance was
        // newly woken or just enabled again.
        prefab->AddComponent<Recorder>(&journal, "spark");
    }
    Transform* Spawn(Vector3 at = {}) { return pool->Spawn("Spark", at, Quaternion::identity); }
};

TEST_F(SpawnPools, ADespawnedInstanceIsReusedInPlace) {
    ASSERT_TRUE(pool->AddTemplate(prefab));
    // A second template of the same name is turned down, not added twice.
    EXPECT_FALSE(pool->AddTemplate(prefab));
    Transform* first = Spawn({1, 2, 3});
    ASSERT_TRUE(first);
    EXPECT_TRUE(pool->IsSpawned(first));
    EXPECT_EQ(first->parent(), pool->transform());
    EXPECT_EQ(first->position(), Vector3(1, 2, 3));

    pool->Despawn(first);
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    journal.clear();
    Transform* again = Spawn({4, 5, 6});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->position(), Vector3(4, 5, 6));
    // OnEnable alone, without Awake: the scripts of the reused instance were kept, not made again.
    EXPECT_EQ(journal, (std::vector<std::string>{"spark.OnEnable"}));
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
    EXPECT_EQ(pool->DespawnedCount("Spark"), 0);
}

TEST_F(SpawnPools, PreloadedInstancesWaitDespawnedAndSpawnFirst) {
    // The first number is how many instances are made up front, the second the limit. A limit of 0
    // means none, as the fourth spawn below gets a new instance.
    pool->AddTemplate(prefab, {3, 0});
    EXPECT_EQ(pool->DespawnedCount("Spark"), 3);
    EXPECT_EQ(pool->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) Spawn();
    EXPECT_EQ(pool->transform()->childCount(), 3);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 3);
    Spawn();
    EXPECT_EQ(pool->transform()->childCount(), 4);
}

// Reserved copies sleep until their first spawn (nothing of their scripts runs ahead of it), come
// after what was despawned before them, in the order they were made, and are counted with the
// instances already there.
TEST_F(SpawnPools, ReservedInstancesSleepUntilSpawnedAndComeInTheOrderMade) {
    // Reserving needs a known template; before AddTemplate it fails.
    EXPECT_FALSE(pool->Reserve("Spark", 2));
    pool->AddTemplate(prefab);
    Transform* out = Spawn();
    Transform* back = Spawn();
    pool->Despawn(back);
    journal.clear();
    // The preparing call sees each copy made, and only those, while it sleeps.
    std::vector<GameObject*> prepared;
    const auto prepare = [&](GameObject& made) {
        EXPECT_FALSE(made.activeInHierarchy());
        prepared.push_back(&made);
    };
    // Four is the total wanted, not the number to add. One instance is out and one is back, so two
    // are made, and 1 + 2 = 3 wait. The later call for 3 finds four and makes none, which leaves
    // prepared at 2.
    ASSERT_TRUE(pool->Reserve("Spark", 4, prepare));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pool->DespawnedCount("Spark"), 3);
    ASSERT_TRUE(pool->Reserve("Spark", 3, prepare));
    EXPECT_EQ(pool->DespawnedCount("Spark"), 3);
    EXPECT_EQ(prepared.size(), 2u);

    EXPECT_EQ(Spawn({1, 0, 0}), back);
    journal.clear();
    Transform* firstMade = Spawn({2, 0, 0});
    // Awake runs here, at the first spawn, because the copy was made asleep. The instance spawned
    // just before it had been awake already.
    EXPECT_EQ(journal, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
    EXPECT_EQ(firstMade->parent(), pool->transform());
    EXPECT_EQ(firstMade->position(), Vector3(2, 0, 0));
    Transform* secondMade = Spawn();
    // Instance ids grow as objects are made, so the larger id proves that the second copy was made
    // later.
    EXPECT_GT(secondMade->gameObject()->GetInstanceID(), firstMade->gameObject()->GetInstanceID());
    EXPECT_EQ(prepared, (std::vector<GameObject*>{firstMade->gameObject(), secondMade->gameObject()}));
    EXPECT_NE(secondMade, out);
    EXPECT_EQ(pool->DespawnedCount("Spark"), 0);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 4);
}

TEST_F(SpawnPools, AReserveStopsAtTheTemplatesBound) {
    pool->AddTemplate(prefab, {0, 2});
    ASSERT_TRUE(pool->Reserve("Spark", 5));
    // The limit of 2 cuts the request for 5. The three spawns then use both copies and take the
    // first one back, so two stay out.
    EXPECT_EQ(pool->DespawnedCount("Spark"), 2);
    for (int i = 0; i < 3; ++i) Spawn();
    EXPECT_EQ(pool->SpawnedCount("Spark"), 2);
}

TEST_F(SpawnPools, AtTheLimitTheOldestLiveInstanceIsTakenBack) {
    pool->AddTemplate(prefab, {0, 2});
    Transform* a = Spawn();
    Transform* b = Spawn();
    Transform* c = Spawn();
    // The third spawn takes back a, which thereby becomes the newest. That leaves b as the oldest,
    // so the fourth spawn returns b.
    EXPECT_EQ(c, a);
    EXPECT_EQ(Spawn(), b);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 2);
    EXPECT_EQ(pool->transform()->childCount(), 2);
}

// Despawns from anywhere in the spawn order keep the order of the rest: a despawned instance comes
// back first (the last despawned first), and at the bound the oldest one still out is taken back.
TEST_F(SpawnPools, DespawnsAnywhereKeepTheSpawnOrderOfTheRest) {
    struct Case {
        const char* name;
        std::vector<int> despawn;  // of the four first spawned, by spawn order
        std::vector<int> next;     // which of them the following spawns return
    };
    // Third case: with 1 and 2 despawned in that order, the spawns return 2, then 1, and the live
    // order is now 0, 3, 2, 1. The pool is full, so the next spawns take back 0, 3 and 2. In the
    // first case 0 comes back and goes to the end, so 1 and 2 follow.
    const Case cases[] = {
        {"the oldest", {0}, {0, 1, 2}},
        {"none", {}, {0, 1}},
        {"two from the middle", {1, 2}, {2, 1, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pool for each case keeps the order and counts of the last one out. The member must
        // be reassigned because Spawn() goes through it.
        SpawnPool::DestroyPool(pool->poolName());
        pool = SpawnPool::Create(std::string("Effects ") + c.name);
        pool->AddTemplate(prefab, {0, 4});
        std::vector<Transform*> out;
        for (int i = 0; i < 4; ++i) out.push_back(Spawn());
        for (int i : c.despawn) pool->Despawn(out[static_cast<std::size_t>(i)]);
        EXPECT_EQ(pool->SpawnedCount("Spark"), 4 - static_cast<int>(c.despawn.size()));
        for (int expected : c.next) EXPECT_EQ(Spawn(), out[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(pool->SpawnedCount("Spark"), 4);
        EXPECT_EQ(pool->transform()->childCount(), 4);
    }
}

TEST_F(SpawnPools, DelayedDespawnWaitsScaledTimeAndSparesAReuse) {
    pool->AddTemplate(prefab);
    Transform* shown = Spawn();
    pool->Despawn(shown, 1.0f);
    // Each frame advances 0.1 s, so the delay of one second ends with the tenth frame.
    Frames(5);  // 0.5 s
    EXPECT_TRUE(pool->IsSpawned(shown));
    Frames(5);
    EXPECT_FALSE(pool->IsSpawned(shown));

    // Despawned and spawned again before the delay ran out: the new spawn is not the one meant.
    Transform* effect = Spawn();
    pool->Despawn(effect, 1.0f);
    pool->Despawn(effect);
    Transform* reused = Spawn();
    ASSERT_EQ(reused, effect);
    // 1.5 s pass, longer than the first request's delay. The request must notice that its instance
    // was spawned anew since, though the pointer is the same.
    Frames(15);
    EXPECT_TRUE(pool->IsSpawned(reused));
}

TEST_F(SpawnPools, DespawnParksUnderTheGivenParentAndIgnoresStrangers) {
    pool->AddTemplate(prefab);
    GameObject* holder = GameObject::Create("holder");
    Transform* shown = Spawn();
    pool->Despawn(shown, 0.0f, holder->transform());
    EXPECT_EQ(shown->parent(), holder->transform());
    // The pool finds the instance by its own records, not among its children, and puts it back
    // under itself on spawning.
    EXPECT_EQ(Spawn(), shown);
    EXPECT_EQ(shown->parent(), pool->transform());

    GameObject* stranger = GameObject::Create("stranger");
    // An object the pool didn't spawn is neither deactivated nor moved to the given parent.
    pool->Despawn(stranger->transform(), 0.0f, holder->transform());
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
}

TEST_F(SpawnPools, RecycleDestroysOnlyDespawnedInstances) {
    pool->AddTemplate(prefab);
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle and could
    // not be tested.
    Ref<Transform> kept(Spawn());
    Ref<Transform> dropped(Spawn());
    pool->Despawn(dropped.Get());
    pool->RecycleDespawned();
    // Destruction takes effect with the frame, so the Refs are read after it.
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(pool->DespawnedCount("Spark"), 0);
    EXPECT_NE(Spawn(), kept.Get());
}

TEST_F(SpawnPools, AnInstanceDestroyedElsewhereIsForgotten) {
    // With a limit of 1, a pool that still counted the destroyed instance as live would try to
    // take it back for the next spawn.
    pool->AddTemplate(prefab, {0, 1});
    Ref<Transform> gone(Spawn());
    engine::Object::Destroy(gone->gameObject());
    Frames(1);
    Transform* next = Spawn();
    ASSERT_TRUE(next);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
}

// Despawned instances destroyed elsewhere are passed over for the live one below them.
TEST_F(SpawnPools, DestroyedDespawnedInstancesOnTopAreSkipped) {
    pool->AddTemplate(prefab, {3, 0});
    std::vector<Ref<Transform>> made;
    for (int i = 0; i < 3; ++i) made.emplace_back(Spawn());
    // Despawned in the order 0, 1, 2, so 2 would be the first to return. Destroying 2 and 1 leaves
    // 0 at the bottom, and the spawn has to pass two dead entries to reach it.
    for (const Ref<Transform>& instance : made) pool->Despawn(instance.Get());
    engine::Object::Destroy(made[2]->gameObject());
    engine::Object::Destroy(made[1]->gameObject());
    Frames(1);
    EXPECT_EQ(Spawn({7, 0, 0}), made[0].Get());
    EXPECT_EQ(made[0]->position(), Vector3(7, 0, 0));
    EXPECT_EQ(pool->DespawnedCount("Spark"), 0);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
}

// What the pool knew of a recycled instance goes with it: neither the object that takes its place
// in the object table nor the instance made into its entry is taken for it, by a lookup or by a
// delayed despawn still waiting.
TEST_F(SpawnPools, ARecycledInstanceIsNotMistakenForWhatTakesItsPlace) {
    pool->AddTemplate(prefab);
    Ref<Transform> gone(Spawn());
    // Read while the object still exists; after the recycle there is nothing to ask for its slot.
    const std::uint32_t goneSlot = gone->gameObject()->handle().slot;
    // This request stays pending while the next call despawns the instance at once and the recycle
    // destroys it, so it outlives its target.
    pool->Despawn(gone.Get(), 1.0f);
    pool->Despawn(gone.Get());
    pool->RecycleDespawned();
    Frames(1);
    ASSERT_FALSE(gone);

    GameObject* stranger = GameObject::Create("stranger");
    // The rest proves something only if the stranger really sits in the freed slot, hence an
    // assertion that ends the test.
    ASSERT_EQ(stranger->handle().slot, goneSlot) << "the fixture wants the freed slot taken";
    EXPECT_FALSE(pool->IsSpawned(stranger->transform()));
    pool->Despawn(stranger->transform());
    EXPECT_TRUE(stranger->activeSelf());

    Transform* fresh = Spawn();
    ASSERT_TRUE(fresh);
    // Lets the old one-second delay run out while the fresh instance is live.
    Frames(15);
    EXPECT_TRUE(pool->IsSpawned(fresh));
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
}

TEST_F(SpawnPools, ByTemplateAddsItByNameUnknownIsAnError) {
    EXPECT_EQ(Spawn(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no template 'Spark'"), 1);
    EXPECT_EQ(pool->SpawnIfKnown("Spark", {}, Quaternion::identity), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no template 'Spark'"), 1) << "asking first logs nothing";
    // Spawning by the template object itself registers it under its name, so lookups for "Spark"
    // succeed from here on, while the instance is called "Spark(Clone)".
    Transform* made = pool->Spawn(prefab, {}, Quaternion::identity);
    ASSERT_TRUE(made);
    EXPECT_TRUE(pool->HasTemplate("Spark"));
    EXPECT_EQ(made->gameObject()->name, "Spark(Clone)");
}

TEST_F(SpawnPools, DestroyPoolForgetsTheNameAtOnce) {
    EXPECT_EQ(SpawnPool::Find("Effects"), pool);
    // Create with a name in use returns the existing pool.
    EXPECT_EQ(SpawnPool::Create("Effects"), pool);
    pool->AddTemplate(prefab);
    Ref<Transform> instance(Spawn());
    SpawnPool::DestroyPool("Effects");
    EXPECT_FALSE(SpawnPool::IsRegistered("Effects"));
    // The name is free before any frame has run, so the new pool is registered while objects of
    // the old one may still await destruction. The final lookup checks that their end doesn't
    // unregister the newcomer.
    SpawnPool* fresh = SpawnPool::Create("Effects");
    Frames(1);
    EXPECT_FALSE(instance);
    EXPECT_EQ(SpawnPool::Find("Effects"), fresh);
}

}  // namespace
}  // namespace enginetest
