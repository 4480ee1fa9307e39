// The component bullet's life: its tuning fields and the data switches, spawning children, its end,
// weapon changes and the bad input it meets.

#include <gtest/gtest.h>

#include "ComponentBulletFixture.h"
#include "game/data/EquipInfo.h"

namespace bullettest {
namespace {

using engine::Vector3;

// Follows component bullets from creation to their end: templates are built, copies taken from the
// pool, and tuning, core state and logs read back. Copy gives a bullet nobody has fired, for
// checks that must look before Init; Launch also sets the owner and runs Init. Rows go in before
// the copies that read them. The data switches are static state of GameDataManager, so they
// outlast a loop pass and are set again for each case, and the fixture's TearDown turns them off.
// Where a bullet has to outlast several frames or an end is under test, isForever keeps its
// duration from ending it first.
class ComponentLifeTest : public ComponentBulletTest {};

TEST_F(ComponentLifeTest, TheRowReplacesTheTemplatesValuesOnlyWhileADataSwitchIsOn) {
    struct Case {
        bool test, bullet;
        float created, initialised, synced;
    } cases[] = {
        // Off: the template's radius, scaled by a spawner that syncs its radius.
        {false, false, 2, 2, 2 * 1.5f},
        // On: every creation and every use takes the row's, the spawner's scaling undone.
        {true, false, 5, 5, 5},
        {false, true, 5, 5, 5},
    };
    AddRow(R"({"Id": 60, "radius": 5})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.test) + std::to_string(c.bullet));
        GameDataManager::SupportDataTest = c.test;
        GameDataManager::SupportDataBullet = c.bullet;
        Bullet* shot = Template("shot", [](BulletEntityData& t) {
            t.Id = 60;
            t.radius = 2;
        });
        Bullet* spawner = Template("spawner", [&](BulletEntityData& t) {
            t.Id = 61;
            t.radius = 1.5f;
            t.isBulletSpawnSyncRadius = true;
            t.spawnProp = shot->gameObject();
        });
        // Copy, Reset, owner and Init are spelled out here instead of using Launch, because the
        // radius has to be read once before Init and once after it.
        Bullet* copy = Copy(shot);
        EXPECT_FLOAT_EQ(copy->tuning().radius, c.created);
        copy->Reset();
        copy->Core().Hot().Owner = owner;
        copy->Init();
        EXPECT_FLOAT_EQ(copy->tuning().radius, c.initialised);

        Bullet* parent = Launch(spawner);
        // No template is passed, so the child comes from the spawner's own spawnProp, which is the
        // shot with radius 2.
        Bullet* child = parent->SpawnBullet(owner, Vector3(), engine::Quaternion::identity, nullptr,
                                            engine::Quaternion::identity, nullptr, false, nullptr, 15, 0, 0, 0);
        ASSERT_NE(child, nullptr);
        // With the switches off, the child's 2 is scaled by the spawner's 1.5 to 3. With one on,
        // the row's 5 is put back after scaling, so the result is 5 and not 7.5.
        EXPECT_FLOAT_EQ(child->tuning().radius, c.synced);
    }
}

TEST_F(ComponentLifeTest, LayerNamesHoldAfterCreationButInitialisationTakesTheStoredMask) {
    GameDataManager::SupportDataBullet = true;
    // The row gives the layers twice, as a name and as a stored mask of -1, so the two checks
    // below can tell which of them was used.
    AddRow(R"({"Id": 62, "cullingLayerNames": ["Ground"], "cullingLayer": -1})");
    Bullet* shot = Template("shot", [](BulletEntityData& t) { t.Id = 62; });
    Bullet* copy = Copy(shot);
    EXPECT_EQ(copy->tuning().cullingLayer, GameHelper::LayerMaskOf({"Ground"}));
    copy->Reset();
    copy->Core().Hot().Owner = owner;
    copy->Init();
    // With -1 stored, Init is expected to yield the union of these four layers, and the Ground
    // mask from the name is gone.
    EXPECT_EQ(copy->tuning().cullingLayer, GameHelper::ActorLayerMask | GameHelper::ShieldLayerMask |
                                             GameHelper::ObstacleLayerMask | GameHelper::ProjectileLayerMask);
}

TEST_F(ComponentLifeTest, AChildTakesItsLifeAndEndWatcherFromTheSpawn) {
    // Life is in seconds and durations in milliseconds: 2 gives 2000, while 0 falls back to the
    // parent's 500. The shield window follows the life only for a shield with a life of its own,
    // so the third case keeps the parent's 700 although it is a shield.
    struct Case {
        float life;
        bool shield, noDestroyAction;
        float duration, shieldInvulTime;
        bool watched;
    } cases[] = {
        {2, false, false, 2000, 700, true},
        {2, true, true, 2000, 2000, false},
        {0, true, false, 500, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Bullet* shot = Template("child", [&](BulletEntityData& t) {
            t.isShield = c.shield;
            t.isForever = true;
        });
        Bullet* parent = Launch(Template("parent", [](BulletEntityData& t) { t.isForever = true; }));
        parent->Core().SetDuration(500);
        parent->Core().ShieldInvulTime = 700;
        int ended = 0;
        parent->OnBulletDestroy = [&](Bullet*) { ++ended; };
        Bullet* child = parent->SpawnBullet(owner, Vector3(), engine::Quaternion::identity, nullptr,
                                            engine::Quaternion::identity, shot->gameObject(), c.noDestroyAction, nullptr,
                                            15, c.life, 0, 0);
        ASSERT_NE(child, nullptr);
        EXPECT_FLOAT_EQ(child->Core().Duration(), c.duration);
        EXPECT_FLOAT_EQ(child->Core().ShieldInvulTime, c.shieldInvulTime);
        // The parent's watcher is handed on to the child unless noDestroyAction is set.
        EXPECT_EQ(static_cast<bool>(child->OnBulletDestroy), c.watched);
        child->ForceDestroy();
        EXPECT_EQ(ended, c.watched ? 1 : 0);
        // The watcher refers to `ended`, which dies with this pass of the loop, while the parent
        // lives on in the pool. A later end of the parent would write to a dead variable.
        parent->OnBulletDestroy = nullptr;
    }
}

TEST_F(ComponentLifeTest, ABulletEndsOnceAndAForcedEndSkipsTheFade) {
    Bullet* rest = Template("rest", [](BulletEntityData& t) {
        t.Id = 71;
        t.isForever = true;
    });
    Bullet* shot = Template("shot", [&](BulletEntityData& t) {
        t.Id = 70;
        t.isForever = true;
        t.spawnBulletOnDestroy = true;
        t.spawnProp = rest->gameObject();
        // An amount of 0 sets no cap on the trigger, so a count of 1 after two calls shows that
        // the bullet ended once, not that a limit stopped the second.
        t.eventTriggers.push_back(Trigger(R"({"triggerPlace": "Destroy", "triggerAmount": 0})"));
    });
    Bullet* bullet = Launch(shot);
    bullet->ToDestroy(false);
    bullet->ToDestroy(false);
    EXPECT_EQ(bullet->tuning().eventTriggers[0]->TriggeredCount, 1);
    // LiveCount matches by tuning Id, which is why the two templates carry different ones. A
    // second end would have left two children.
    EXPECT_EQ(LiveCount(rest), 1);

    struct Case {
        bool force;
        bool liveAfterTenth, liveAfterHalf;
    } fades[] = {{true, false, false}, {false, true, false}};
    for (const Case& c : fades) {
        SCOPED_TRACE(c.force);
        Bullet* fading = Launch(Template("fade", [](BulletEntityData& t) {
            t.isForever = true;
            t.fadeInOut = true;
        }));
        fading->ToDestroy(c.force);
        Steps(5);
        // Five steps of 0.02 make 0.1 seconds and the next twenty bring it to 0.5. A forced end is
        // gone at the first check; a fading one is still shown there and gone at the second.
        EXPECT_EQ(fading->gameObject()->activeInHierarchy(), c.liveAfterTenth);
        Steps(20);
        EXPECT_EQ(fading->gameObject()->activeInHierarchy(), c.liveAfterHalf);
    }
}

TEST_F(ComponentLifeTest, AWeaponChangeTakesTheEquipmentRecordsValues) {
    Bullet* bullet = Launch(Template("shot", [](BulletEntityData& t) { t.isForever = true; }));
    owner->StatsInfo->cooldown = 0.1f;
    owner->StatsInfo->area = 2;
    bullet->transform()->SetLocalScale(Vector3(5, 5, 5));
    bullet->OnInfoChanged();
    // Without an equipment record the owner's stats alone change nothing: the damage interval
    // stays 0 and the scale set by hand is kept.
    EXPECT_FLOAT_EQ(bullet->Core().OverlapsDamageInterval(), 0);
    EXPECT_EQ(bullet->transform()->localScale(), Vector3(5, 5, 5));

    auto info = std::make_shared<EquipInfo>();
    info->interval = 500;
    info->cooldown = 0.2f;
    info->area = 1.5f;
    bullet->Core().Info = info;
    bullet->Core().Interval = 9000;
    bullet->OnInfoChanged();
    // The record's cooldown 0.2 and the owner's 0.1 add up to 0.3, times the record's 500 ms as
    // 0.5 seconds, giving 0.15. The core's own Interval of 9000 plays no part. The scale is area
    // 1.5 times 2, which is 3.
    EXPECT_NEAR(bullet->Core().OverlapsDamageInterval(), 0.3f * 0.5f, 1e-6f);
    EXPECT_EQ(bullet->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(ComponentLifeTest, SpawnPositionAtTheOriginFallsBackWithoutOne) {
    Dummy* origin = MakeDummy(Vector3(4, 0, 0));
    // Owner, origin and bullet stand at three different places, so the position returned tells
    // which of them it came from. Without an origin it is the bullet's own, not the owner's.
    owner->transform()->SetPosition(Vector3(0, 0, 0));
    struct Case {
        bool hasOrigin, atGround;
        Vector3 expected;
        bool warned;
    } cases[] = {
        {true, false, Vector3(4, 1, 0), false},
        {true, true, Vector3(4, 0, 0), false},
        {false, false, Vector3(0, 0, 7), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasOrigin);
        logs.Clear();
        Bullet* bullet = Launch(Template("shot", [](BulletEntityData& t) {
            t.isForever = true;
            t.isBulletSpawnAtOrigin = true;
        }), Vector3(0, 0, 7));
        bullet->Core().Origin = c.hasOrigin ? engine::Ref<engine::Component>(origin) : engine::Ref<engine::Component>();
        const Vector3 at = bullet->SpawnPos(nullptr, false, c.atGround);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
        // The height is compared only with an origin present: 1 above it by default, 0 at the
        // ground.
        if (c.hasOrigin) {
            EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        }
        EXPECT_EQ(Logged("has none") > 0, c.warned);
    }
}

TEST_F(ComponentLifeTest, BadInputIsLoggedAndLosesNothing) {
    Bullet* bullet = Launch(Template("shot", [](BulletEntityData& t) { t.isForever = true; }));
    EXPECT_EQ(bullet->SpawnBullet(owner, Vector3(), engine::Quaternion::identity, nullptr, engine::Quaternion::identity,
                                  nullptr, false, nullptr, 15, 0, 0, 0),
              nullptr);
    EXPECT_EQ(Logged("has no template"), 1);

    engine::GameObject* plain = engine::GameObject::CreateTemplate("plain");
    EXPECT_EQ(bullet->SpawnBullet(owner, Vector3(), engine::Quaternion::identity, nullptr, engine::Quaternion::identity,
                                  plain, false, nullptr, 15, 0, 0, 0),
              nullptr);
    EXPECT_EQ(Logged("carries no Bullet"), 1);
    Step();
    EXPECT_TRUE(Live(bullet));

    auto buff = Trigger(R"({"eventType": "Buff", "triggerPlace": "Update"})");
    bullet->EditTuning().eventTriggers.push_back(buff);
    // The trigger joins after Init, so the place it listens for is written to the hot state by
    // hand.
    bullet->Core().Hot().bulletEventPlace = BulletEventPlace::Update;
    Step();
    // A Buff trigger without its data still counts as triggered; the gap is logged and the bullet
    // flies on.
    EXPECT_EQ(buff->TriggeredCount, 1);
    EXPECT_GE(Logged("buffData"), 1);
    EXPECT_TRUE(Live(bullet));
}

}  // namespace
}  // namespace bullettest
