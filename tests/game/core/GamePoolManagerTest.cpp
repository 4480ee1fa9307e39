/*
 * Drives the shared GamePoolManager through its whole life: start, template registration,
 * spawning, parking and release. Every test runs between Initial and Release, because the manager
 * is a single instance whose state would otherwise leak into the next test. Spawned objects live
 * in the scene of the runtime, so the tests look both at what the manager reports and at where the
 * transforms hang.
 */
#include "game/core/GamePoolManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/SceneManager.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class GamePoolManagerTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    // Must be declared before coin, since members are initialised in order and the template is
    // created inside a running engine. TearDown runs before the members are destroyed, so Release
    // still has a runtime.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    GamePoolManager& pools = GamePoolManager::instance;
    engine::GameObject* coin = engine::GameObject::CreateTemplate("Coin");

    void SetUp() override { pools.Initial(); }
    void TearDown() override { pools.Release(); }
    int RootsNamed(std::string_view name) {
        int count = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (root->name == name) ++count;
        }
        return count;
    }
};

TEST_F(GamePoolManagerTest, StartingTwiceLeavesOnePoolAndOneHolder) {
    pools.Initial();
    // A frame lets deferred destruction finish before the roots are counted.
    runtime->Step(0.1f);
    EXPECT_EQ(RootsNamed("CacheDespawnObjects"), 1);
    EXPECT_EQ(RootsNamed("GameEntities"), 1);
    EXPECT_TRUE(engine::SpawnPool::IsRegistered("GameEntities"));
}

TEST_F(GamePoolManagerTest, DespawnParksLiveInstancesUnderTheHolder) {
    pools.CreateTemplatePool(coin, 1, 0);
    EXPECT_TRUE(pools.IsTemplateExists("Coin"));
    engine::Transform* spawned = pools.Spawn("Coin", Vector3(1, 0, 0), Quaternion::identity, true);
    ASSERT_TRUE(pools.IsSpawned(spawned));
    pools.Despawn(spawned->gameObject(), 0.0f, true);
    EXPECT_FALSE(pools.IsSpawned(spawned));
    ASSERT_TRUE(spawned->parent());
    EXPECT_EQ(spawned->parent()->gameObject()->name, "CacheDespawnObjects");
    // The parked instance is handed out again, so the same transform comes back.
    EXPECT_EQ(pools.Spawn(coin, Vector3(), Quaternion::identity, true), spawned);

    // An instance already inactive in the scene is despawned where it is.
    spawned->gameObject()->SetActive(false);
    engine::Transform* before = spawned->parent();
    pools.Despawn(spawned, 0.0f, true);
    EXPECT_FALSE(pools.IsSpawned(spawned));
    EXPECT_EQ(spawned->parent(), before);
}

TEST_F(GamePoolManagerTest, ObjectsThePoolDidNotMakeStayAsTheyAre) {
    engine::GameObject* stranger = engine::GameObject::Create("stranger");
    pools.Despawn(stranger, 0.0f, true);
    pools.Despawn(static_cast<engine::GameObject*>(nullptr), 0.0f, true);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
}

TEST_F(GamePoolManagerTest, TheLimitReusesTheOldestAndReleaseEndsEverything) {
    pools.CreateTemplatePool(coin, 0, 1);
    // Held through a Ref because the object is gone after Release; a raw pointer could not be
    // tested then.
    engine::Ref<engine::Transform> first(pools.Spawn("Coin", Vector3(), Quaternion::identity, true));
    // With a limit of 1 the second spawn takes over the instance still in use, so the earlier
    // holder now shares it.
    EXPECT_EQ(pools.Spawn("Coin", Vector3(), Quaternion::identity, true), first.Get());
    pools.Release();
    runtime->Step(0.1f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(engine::SpawnPool::IsRegistered("GameEntities"));
    EXPECT_EQ(RootsNamed("CacheDespawnObjects"), 0);
    EXPECT_EQ(pools.Spawn("Coin", Vector3(), Quaternion::identity, true), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "not started"), 1);
}

// What IsTemplateExists and then Spawn give, without the error either would not have logged.
TEST_F(GamePoolManagerTest, SpawnIfExistsSpawnsOnlyKnownTemplatesAndLogsNothing) {
    EXPECT_EQ(pools.SpawnIfExists("Coin", Vector3(), Quaternion::identity, true), nullptr);
    pools.CreateTemplatePool(coin, 1, 0);
    engine::Transform* spawned = pools.SpawnIfExists("Coin", Vector3(2, 0, 0), Quaternion::identity, false);
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(pools.IsSpawned(spawned));
    // The last argument decides only whether the object is active; an inactive one still counts as
    // spawned.
    EXPECT_FALSE(spawned->gameObject()->activeSelf());
    EXPECT_EQ(spawned->position(), Vector3(2, 0, 0));
    pools.Release();
    EXPECT_EQ(pools.SpawnIfExists("Coin", Vector3(), Quaternion::identity, true), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
