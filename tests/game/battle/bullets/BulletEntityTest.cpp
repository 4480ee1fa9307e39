/*
 * Follows bullets from firing through their ending to the return of entity, data record and game
 * object to their pools. A test adds a JSON row, fires by its id and steps time with Frame.
 * Ordinary bullets own a pooled object, while those with a RenderGroupId are instanced: they share
 * a template and keep their own placement. BatchPool holds enabled bullets, including those still
 * ending, so the tests measure spawns and releases as differences in its count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulletFixture.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GamePoolManager.h"
#include "game/server/GameHelper.h"

namespace bullettest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The instanced kind. It has no destroyDelayTime in its row.
constexpr const char* kPellet = R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})";
// The ordinary kind, with its own object, a 0.1 s delay after its end and a line renderer found by
// name.
constexpr const char* kVenom = R"({"Id": 12, "Prefab": "EnemySkills/Bullets/Venom", "destroyDelayTime": 0.1,
    "trail": "Trail", "lineRenderer": "Line"})";

// Each round frees the entity before the next shot, so entities can be reused, yet the ids must
// still rise strictly. At the end every entity ever made is free again.
TEST_F(BulletTest, IdsAreFreshForEveryBulletEvenWhenEntitiesAreReused) {
    AddRow(kVenom);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        BulletEntity* bullet = Fire(12);
        ASSERT_NE(bullet, nullptr);
        ids.push_back(bullet->UniqueId);
        bullet->ForceDespawn();
        Frame();  // the destroy countdown of 0 ends it: the entity is free again
    }
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_EQ(BulletEntity::FreeCount(), BulletEntity::MadeCount());
}

TEST_F(BulletTest, ABulletGoesFromLiveThroughEndingToDestroyedAndItsObjectBackAfterTheDelay) {
    AddRow(kVenom);
    int ends = 0;
    BulletEntity* bullet = Fire(12, Vector3(1, 0, 2));
    ASSERT_NE(bullet, nullptr);
    bullet->OnBulletDestroy = [&](BulletEntity*) { ++ends; };
    // Object and key are saved first, because the entity gives up both once the delay has run out.
    engine::GameObject* object = bullet->Hot().gameObject.Get();
    const int key = bullet->UniqueId;
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(object->transform()));
    EXPECT_EQ(object->layer, GameHelper::BulletLayer);
    EXPECT_EQ(bullet->Position(), Vector3(1, 0, 2));
    EXPECT_EQ(bullet->durability, 13);  // ceil(250 x 0.05) = ceil(12.5)
    EXPECT_EQ(bullet->Hot().Data->cullingLayer, GameHelper::ActorLayerMask | GameHelper::ShieldLayerMask |
                                              GameHelper::ObstacleLayerMask | GameHelper::ProjectileLayerMask);
    EXPECT_EQ(bullet->Hot().Data->groundLayer, GameHelper::GroundLayerMask);
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), bullet);
    EXPECT_EQ(bullet->Hot().DestroyTime, -1);

    bullet->ForceDestroy();
    bullet->ForceDestroy();  // ending again does nothing
    EXPECT_EQ(ends, 1);
    // While ending, the entity is still in use and found under its key, but no longer counts as
    // alive.
    EXPECT_TRUE(bullet->Hot().used);
    EXPECT_FALSE(bullet->IsAliving());
    EXPECT_FLOAT_EQ(bullet->Hot().DestroyTime, 0.1f);
    EXPECT_TRUE(object->activeSelf());
    // Counted after the end but before the delay is over, so the one extra record below comes from
    // the release itself. Two frames of 0.06 s lie on either side of the 0.1 s delay: 0.06 is
    // short of it, 0.12 is past it.
    const std::size_t pooledRecords = BulletEntityData::PooledCount();
    Frame(0.06f);
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), bullet);
    Frame(0.06f);
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), nullptr);
    EXPECT_EQ(BulletEntityData::PooledCount(), pooledRecords + 1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(GamePoolManager::instance.IsSpawned(object->transform()));
    EXPECT_EQ(ends, 1);
}

// ToDestroy(true) skips the trigger, the spawn and the delay; ToDestroy(false) does all three,
// with the row's 5 s. Do not confuse this with ForceDestroy, which does spawn in the chance test
// below.
TEST_F(BulletTest, AForcedEndSkipsDestroyTriggersAndTheOnDestroySpawn) {
    AddRow(R"({"Id": 60, "Prefab": "EnemySkills/Bullets/Venom", "spawnBulletOnDestroy": true,
        "spawnProp": "Weapons/Bullets/PistolBullet", "spawnPropBulletDataId": 2, "destroyDelayTime": 5,
        "eventTriggers": [{"Id": 1, "triggerPlace": "Destroy"}]})");
    AddRow(kPellet);
    struct Case {
        bool force;
        int destroyTriggers, spawned;
        float destroyTime;
    } cases[] = {{true, 0, 0, 0}, {false, 1, 1, 5}};
    for (const Case& c : cases) {
        BulletEntity* bullet = Fire(60);
        ASSERT_NE(bullet, nullptr);
        // The bullet itself is in this count and stays there while it is ending, so the difference
        // is the spawned bullets alone.
        const int before = BatchPool<BulletEntity>::Count();
        engine::GameObject* object = bullet->Hot().gameObject.Get();
        bullet->ToDestroy(c.force);
        EXPECT_EQ(bullet->Hot().Data->eventTriggers[0]->TriggeredCount, c.destroyTriggers) << c.force;
        EXPECT_EQ(BatchPool<BulletEntity>::Count() - before, c.spawned) << c.force;
        EXPECT_FLOAT_EQ(bullet->Hot().DestroyTime, c.destroyTime) << c.force;
        // A forced end returns the object at once.
        if (c.force) {
            EXPECT_FALSE(object->activeSelf());
        }
        // Clears the ending bullet and its spawn, so that the next case starts without them.
        GameWorld::ReleaseBattleBullets();
    }
}

TEST_F(BulletTest, TheOnDestroySpawnFollowsChance) {
    AddRow(R"({"Id": 61, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "spawnBulletOnDestroy": true,
        "spawnProp": "Weapons/Bullets/PistolBullet", "spawnPropBulletDataId": 2})");
    AddRow(kPellet);
    struct Case {
        // Zero and negative chances spawn every time, just like 1. For 0.25 the mean is 400 x 0.25
        // = 100 with a standard deviation of about 8.7, so 70 to 130 leaves roughly 3.5 deviations
        // each way for the random draws.
        float chance;
        int low, high;  // spawns out of 400 ends
    } cases[] = {{0, 400, 400}, {-1, 400, 400}, {0.25f, 70, 130}, {1, 400, 400}};
    for (const Case& c : cases) {
        int spawned = 0;
        for (int i = 0; i < 400; ++i) {
            BulletEntity* bullet = Fire(61);
            bullet->SetChance(c.chance);
            const int before = BatchPool<BulletEntity>::Count();
            bullet->ForceDestroy();
            spawned += BatchPool<BulletEntity>::Count() - before;
            GameWorld::ReleaseBattleBullets();
        }
        EXPECT_GE(spawned, c.low) << c.chance;
        EXPECT_LE(spawned, c.high) << c.chance;
    }
}

TEST_F(BulletTest, EnablingTwiceRegistersOnceAndInstancedBulletsJoinTheirGroup) {
    AddRow(kPellet);
    BulletEntity* bullet = Fire(2, Vector3(3, 0, 0));
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->IsInstanced());
    // Fire has already enabled the bullet. A second registration would show up as a count of 2
    // here and a second member in the drawing group.
    bullet->SetEnabled(true);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 1);
    ASSERT_EQ(drawing->Members(2).size(), 1u);
    EXPECT_EQ(bullet->Root(), nullptr);
    // Its own placement; the template stays where it is.
    bullet->SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(bullet->Position(), Vector3(5, 0, 0));
    // For an instanced bullet the hot gameObject is the shared template; moving it would affect
    // more than this one bullet.
    EXPECT_EQ(bullet->Hot().gameObject->transform()->position(), Vector3());
    bullet->SetEnabled(false);
    bullet->SetEnabled(false);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
    EXPECT_TRUE(drawing->Members(2).empty());
    // Disabling has already taken the bullet out of the batch pool, so the test ends it directly.
    bullet->OnDestroy();
}

// The row asks for a fade, particle lifetimes and a destroyable bullet, which on an ordinary
// bullet may act on its object. Here the template must keep its layer and scale and survive both
// the end and the frame after it.
TEST_F(BulletTest, AnInstancedBulletNeverTouchesItsTemplate) {
    AddRow(R"({"Id": 62, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "fadeInOut": true,
        "fadeInDuration": 0.5, "isSyncParticeLife": true, "isDestroyable": true})");
    BulletEntity* bullet = Fire(62);
    ASSERT_NE(bullet, nullptr);
    engine::GameObject* prefab = bullet->Hot().gameObject.Get();
    EXPECT_EQ(prefab->layer, 0);
    EXPECT_EQ(bullet->LocalScale(), Vector3::one);  // no fade on its own scale either
    bullet->ForceDestroy();
    EXPECT_EQ(prefab->transform()->localScale(), Vector3::one);
    EXPECT_TRUE(engine::IsAlive(prefab));
    Frame();
    EXPECT_TRUE(engine::IsAlive(prefab));
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
}

// The scale runs from 0.1 to 1 in 0.2 s, so after 0.1 s it is 0.1 + 0.9 x 0.5 = 0.55, and the
// fade-out passes the same value on its way down. The destroy countdown starts only after the
// fade-out, hence the extra short frame before the release is checked.
TEST_F(BulletTest, AnOrdinaryBulletFadesInAndOutOnScaledTime) {
    AddRow(R"({"Id": 63, "Prefab": "EnemySkills/Bullets/Venom", "fadeInOut": true, "fadeInDuration": 0.2})");
    BulletEntity* bullet = Fire(63);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->LocalScale().x, 0.1f);
    Frame(0.1f);
    EXPECT_NEAR(bullet->LocalScale().x, 0.55f, 1e-4f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(bullet->LocalScale().x, 1);
    engine::GameObject* object = bullet->Hot().gameObject.Get();
    const int key = bullet->UniqueId;
    bullet->ForceDestroy();
    EXPECT_EQ(bullet->Hot().DestroyTime, -1);  // the fade-out runs first
    Frame(0.1f);
    EXPECT_NEAR(object->transform()->localScale().x, 0.55f, 1e-4f);
    Frame(0.1f);
    Frame(0.02f);
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), nullptr);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->localScale(), Vector3::one);  // back at full size in the pool
}

TEST_F(BulletTest, LeavingTheBattleEndsEveryBulletAndGivesTheRecordsBack) {
    AddRow(kVenom);
    AddRow(kPellet);
    Fire(12);
    Fire(2);
    Fire(12)->ForceDestroy();  // one already ending
    // Taken after the third bullet has begun to end. Its record is still out at that point, so the
    // release returns three, not two.
    const std::size_t records = BulletEntityData::PooledCount();
    GameWorld::ReleaseBattleBullets();
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
    EXPECT_EQ(BulletEntityData::PooledCount(), records + 3);
    EXPECT_TRUE(GameDataManager::CacheBulletEntityDatasDict.empty());
    EXPECT_FALSE(drawing->IsRegistered(2));
}

// The bullet is 5 along world z from a root turned by 90 degrees, which is -5 on the root's local
// x. Only the instanced bullet keeps the parent in its own field; for the ordinary one that field
// stays empty.
TEST_F(BulletTest, ParentingKeepsTheWorldPlacementOfBothKinds) {
    AddRow(kVenom);
    AddRow(kPellet);
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    root->SetPosition(Vector3(10, 0, 0));
    root->SetRotation(Quaternion::Euler(0, 90, 0));
    for (int id : {12, 2}) {
        BulletEntity* bullet = Fire(id, Vector3(10, 0, 5));
        bullet->SetParent(root);
        EXPECT_NEAR(bullet->LocalPosition().x, -5, 1e-4f) << id;
        EXPECT_NEAR(bullet->Position().z, 5, 1e-4f) << id;
        EXPECT_EQ(bullet->parent.Get(), id == 2 ? root : nullptr) << id;
    }
}

// Bit for bit, as the flight's hashes see placements.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// Stricter than comparing rotations: q and -q turn the same way but are not the same here.
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The pose held for an update stands for the object's transform only while nothing but the bullet's
// own setters moves it; after any other change the reads are the transform's again.
TEST_F(BulletTest, AHeldPoseGivesWayToOutsideChanges) {
    AddRow(kVenom);
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    root->SetPosition(Vector3(10, 0, 0));
    root->SetRotation(Quaternion::Euler(0, 90, 0));
    BulletEntity* other = Fire(12, Vector3(-4, 0, 1));
    struct Case {
        const char* name;
        void (*change)(engine::Transform& own, engine::Transform& parent, BulletEntity& other);
    };
    const Case cases[] = {
        {"none", [](engine::Transform&, engine::Transform&, BulletEntity&) {}},
        {"own object moved and turned",
         [](engine::Transform& own, engine::Transform&, BulletEntity&) {
             own.SetPosition(Vector3(3, 1, 4));
             own.SetRotation(Quaternion::Euler(0, 45, 0));
         }},
        {"parent moved and turned",
         [](engine::Transform&, engine::Transform& parent, BulletEntity&) {
             parent.SetPosition(Vector3(-2, 0, 7));
             parent.SetRotation(Quaternion::Euler(0, -30, 0));
         }},
        {"another bullet holds its pose", [](engine::Transform&, engine::Transform&, BulletEntity& other) { other.HoldPose(); }},
    };
    for (const Case& c : cases) {
        BulletEntity* bullet = Fire(12, Vector3(10, 0, 5));
        engine::Transform* own = bullet->transform.Get();
        ASSERT_NE(own, nullptr);
        // Hung under the root while keeping its world place, so that moving the root in a case
        // below also moves the bullet.
        own->SetParent(root, true);
        bullet->HoldPose();
        // The entity's own setters keep the held pose as the transform has it.
        bullet->SetPosition(Vector3(9.3f, 0.7f, 5.1f));
        bullet->SetRotation(Quaternion::Euler(0, 12, 0));
        // The change goes past the bullet's setters. If the held pose were still used, the reads
        // below would return the old placement and differ from the transform.
        c.change(*own, *root, *other);
        EXPECT_TRUE(Same(bullet->Position(), own->position())) << c.name;
        EXPECT_TRUE(Same(bullet->Rotation(), own->rotation())) << c.name;
        EXPECT_TRUE(Same(bullet->Forward(), own->forward())) << c.name;
        // The setter must still reach the transform after the held pose has given way.
        bullet->SetPosition(Vector3(1, 2, 3));
        EXPECT_TRUE(Same(bullet->Position(), own->position())) << c.name;
        // Both poses are released and the root is put back, so every case starts from the same
        // placement.
        bullet->ReleasePose();
        other->ReleasePose();
        own->SetParent(nullptr, true);
        root->SetPosition(Vector3(10, 0, 0));
        root->SetRotation(Quaternion::Euler(0, 90, 0));
    }
}

// Durability is 5% of the owner's maximum health, rounded up: 101 x 0.05 = 5.05 gives 6. NaN and
// infinity have no integer value, so they must end as 0 instead of being converted. The health is
// set before each shot, as the new bullet takes its durability from it.
TEST_F(BulletTest, DurabilityIsRoundedUpAndABrokenHealthGivesNone) {
    AddRow(kVenom);
    struct Case {
        float maxHealth;
        int durability;
    } cases[] = {{100, 5}, {101, 6}, {0, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const Case& c : cases) {
        owner->SetMaxHealth(c.maxHealth);
        EXPECT_EQ(Fire(12)->durability, c.durability) << c.maxHealth;
    }
}

TEST_F(BulletTest, ALineRendererTakesThePositionOfEveryFrame) {
    AddRow(kVenom);
    BulletEntity* bullet = Fire(12, Vector3(1, 0, 2));
    ASSERT_NE(bullet, nullptr);
    engine::LineRenderer* line = bullet->Hot().Data->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    const int before = line->positionCount();
    for (int frame = 1; frame <= 3; ++frame) {
        // Read before the step: the point added in a frame is where the bullet stood when that
        // frame began. Each frame adds exactly one point at the end of the line.
        const Vector3 at = bullet->Position();
        Frame();
        ASSERT_EQ(line->positionCount(), before + frame);
        EXPECT_EQ(line->GetPosition(before + frame - 1), at);
    }
}

// The end offset goes onto the last point: (0, 0, 4) + (0, 1, 0) = (0, 1, 4). The owner's area of
// 2, set before firing, doubles both widths of the listed line. The name "Missing" matches no line
// and must not stop the bullet from being made.
TEST_F(BulletTest, HitLinesTakeTheirPointsAndWidenedLinesTheArea) {
    AddRow(R"({"Id": 64, "Prefab": "EnemySkills/Bullets/Venom", "HitLines": ["Line"],
        "HitLinesPos": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 4}], "HitLinesEndOffset": {"x": 0, "y": 1, "z": 0},
        "OnlyScaleLineRenderers": ["Line", "Missing"]})");
    owner->StatsInfo->area = 2;
    BulletEntity* bullet = Fire(64);
    ASSERT_NE(bullet, nullptr);
    engine::LineRenderer* line = bullet->Hot().Data->HitLines[0].Get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 1, 4));
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f * 2);
    EXPECT_FLOAT_EQ(line->endWidth, 0.05f * 2);
}

// An unknown kind yields null and one logged error, so callers of SpawnBullet have to check the
// result. The count of 1 is the parent alone.
TEST_F(BulletTest, SpawningAKindWithoutARowIsLoggedAndMakesNothing) {
    AddRow(kVenom);
    BulletEntity* parent = Fire(12);
    EXPECT_EQ(parent->SpawnBullet(nullptr, Vector3(), Quaternion::identity, nullptr, Quaternion::identity, 999, nullptr,
                                  15, 0, 0, 0, false),
              nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SpawnBullet: 999"), 1);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 1);
}

}  // namespace
}  // namespace bullettest
