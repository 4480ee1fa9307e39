// A weapon on its holder: binding, timing, hover, stopping, the death burst, and the bullets of bursts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/object/GameObject.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/core/BatchPool.h"
#include "game/startup/AssetReferences.h"
#include "game/startup/GameLoader.h"
#include "BulletFixture.h"

namespace bullettest {
namespace {

// Binds weapons to the fixture's owner, fires bursts and reads the result from the bullet pool,
// the weapon's fields or the log. MakeWeapon configures a weapon before it wakes; Fire starts a
// burst as a routine, while TryFireNow runs one without waits and reports whether it could. The
// pool holds the bullets of all weapons, so tests that compare burst with burst empty it in
// between. Several tests keep one weapon through many bursts and change its fields or the bullet
// rows, to show that what it keeps stays up to date.
class WeaponTest : public BulletTest {
protected:
    // A bare template to fill prefab slots; what a bullet is like comes from the row its data id
    // names.
    engine::GameObject* marker = engine::GameObject::CreateTemplate("bulletTemplate");

    // A weapon configured by `setup` before it wakes, then bound to the owner.
    template <class Setup>
    BulletAgent* MakeWeapon(Setup setup, std::shared_ptr<EquipInfo> info = std::make_shared<EquipInfo>()) {
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        // The object is inactive while the component is added, so the weapon does not wake before
        // `setup` has filled it in.
        object->SetActive(false);
        auto* weapon = object->AddComponent<BulletAgent>();
        weapon->Owner = owner;
        weapon->Info = std::move(info);
        setup(*weapon);
        object->SetActive(true);
        // Binding comes after waking; start and stop times count from here, and a shield weapon
        // enters the owner's list.
        weapon->Init(owner);
        return weapon;
    }
    BulletAgent* MakeWeapon() {
        return MakeWeapon([](BulletAgent&) {});
    }

    // Yaws in degrees, in [-180, 180), of the bullets alive now, ordered by index then yaw.
    static std::vector<float> Yaws() {
        std::vector<std::pair<int, float>> found;
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
            const engine::Vector3 f = bullet->Forward();
            // Rounding to whole degrees removes the error of the trigonometry, so the tests can
            // compare whole vectors exactly.
            found.emplace_back(bullet->Index, std::round(std::atan2(f.x, f.z) * 180.0f / 3.14159265f));
        }
        // The pool's order is not relied on. A mirror shares the index of its main bullet, so yaw
        // settles the order within a step.
        std::sort(found.begin(), found.end());
        std::vector<float> yaws;
        // Rounding can leave a negative zero; it is equal to zero but would print as -0 in a
        // failure.
        for (const auto& [index, yaw] : found) yaws.push_back(yaw == -0.0f ? 0.0f : yaw);
        return yaws;
    }
    void Fire(BulletAgent* weapon, int count) {
        // The delay is 0, so unless the weapon has a preview or an aim the bullets exist when this
        // returns.
        weapon->StartRoutine(weapon->DoFire(count, 0, engine::Vector3::forward, false));
    }
};

TEST_F(WeaponTest, ClipStartsEmptyUnlessFireFirst) {
    owner->StatsInfo->clipCount = 2;
    for (bool fireFirst : {false, true}) {
        auto info = std::make_shared<EquipInfo>();
        info->clipCount = 3;
        info->fireFirst = fireFirst;
        BulletAgent* weapon = MakeWeapon([](BulletAgent&) {}, info);
        // The clip holds the record's 3 plus the owner's 2 when the weapon may fire first, and
        // otherwise has to fill up from 0.
        EXPECT_EQ(weapon->ClipCount(), fireFirst ? 5 : 0) << fireFirst;
    }
}

TEST_F(WeaponTest, APoseGroupOverridesTheWeaponAnimatorAndTheResetRestoresItsOwnController) {
    auto own = std::make_shared<engine::AnimatorController>("Gun");
    auto fireClip = std::make_shared<engine::AnimationClip>("fire", 1.0f, false);
    own->AddState(0, "Fire", fireClip);
    // The pose is switched through these two flags, so the controller must declare them.
    for (const char* name : {"Show", "Fire"}) {
        own->AddParameter({name, engine::AnimatorControllerParameterType::Bool});
    }
    engine::Animator* animator = nullptr;
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        // The animator has to be in place before the weapon wakes, so that its own controller is
        // remembered for the reset.
        animator = w.gameObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(own);
        w.weaponAnimator = engine::Ref<engine::Animator>(animator);
    });
    EXPECT_EQ(weapon->runningController, own);

    // Without the loader's asset references nothing changes.
    weapon->OverrideBattleAnimGroup(7, true);
    EXPECT_EQ(animator->runtimeAnimatorController(), own);
    engine::GameObject* loaderObject = engine::GameObject::Create("Loader");
    auto* loader = loaderObject->AddComponent<GameLoader>();
    loader->assetReferences = std::make_shared<AssetReferences>();
    auto posed = std::make_shared<engine::AnimationClip>("fire_pose_7", 2.0f, false);
    // The key "fire" is the name of the clip to replace, not of the state "Fire" that plays it.
    loader->assetReferences->WeaponPoseAnimGroups.groups[7] = {AnimationInfo{"fire", posed}};
    // Group 9 exists but is empty, while group 8 is absent; both have to leave the controller
    // alone.
    loader->assetReferences->WeaponPoseAnimGroups.groups[9] = {};

    for (int pose : {8, 9}) {
        weapon->OverrideBattleAnimGroup(pose, true);
        EXPECT_EQ(animator->runtimeAnimatorController(), own) << "pose " << pose << " has no clips";
    }
    weapon->OverrideBattleAnimGroup(7, true);
    auto overrides = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    ASSERT_TRUE(overrides);
    EXPECT_EQ(overrides->runtimeAnimatorController(), own);
    // The clip is replaced when it is looked up, so the own controller itself is unchanged and can
    // be restored later.
    EXPECT_EQ(overrides->ResolveClip(fireClip), posed);
    // The second argument picks the flag: true sets Show, false sets Fire, and the other one is
    // cleared.
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    weapon->OverrideBattleAnimGroup(7, false);
    // Had the second call wrapped the current controller, overrides would pile up and the reset
    // would have to unwind them.
    EXPECT_EQ(animator->runtimeAnimatorController(), overrides) << "one override over the own controller";
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_TRUE(animator->GetBool("Fire"));

    weapon->ResetBattleAnimGroup();
    EXPECT_EQ(animator->runtimeAnimatorController(), own);
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    // The loader is removed at once so that later tests begin without asset references.
    engine::Object::DestroyImmediate(loaderObject);
}

TEST_F(WeaponTest, StartAndStopTimesCountFromBinding) {
    // Binding at 10 and not at 0 tells times counted from binding from times counted from the
    // start of play.
    GameWorld::PlayingTime = 10;
    auto info = std::make_shared<EquipInfo>();
    info->StartTime = 1;
    info->StopTime = 3;
    BulletAgent* timed = MakeWeapon([](BulletAgent&) {}, info);
    BulletAgent* forever = MakeWeapon();
    EXPECT_FALSE(timed->IsStarted());
    // 10 + 1 = 11 exactly: the start time itself already counts as started.
    GameWorld::PlayingTime = 11;
    EXPECT_TRUE(timed->IsStarted());
    EXPECT_FALSE(timed->IsStopped());
    GameWorld::PlayingTime = 1000;
    EXPECT_TRUE(timed->IsStopped());
    EXPECT_TRUE(forever->IsStarted());
    EXPECT_FALSE(forever->IsStopped());
}

TEST_F(WeaponTest, DroneHoversOnAnEllipseAroundTheRoot) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w) {
        // This flag makes the weapon get an around root of its own when it is set up.
        w.isBulletAround = true;
        w.isDroneHover = true;
    });
    ASSERT_TRUE(weapon->AroundRoot());
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    // Five frames of 0.1 s turn the angle to 0.5 radians. The ellipse reaches 2 along x and 1
    // along z, so the weapon stands about 1.76 and 0.48 from the root.
    const engine::Vector3 expected =
        weapon->AroundRoot()->position() + engine::Vector3(2 * std::cos(0.5f), 0, std::sin(0.5f));
    EXPECT_NEAR(weapon->angle, 0.5f, 1e-4f);
    EXPECT_NEAR((weapon->transform()->position() - expected).magnitude(), 0, 1e-4f);
}

// A weapon given nothing to do each frame sleeps in the frame loop; an around root set on it later
// wakes it, and it hovers from the next frame on.
TEST_F(WeaponTest, AnAroundRootSetOnASettledWeaponWakesItsFrameWork) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w) { w.isDroneHover = true; });
    // These frames let the weapon settle with no root to circle, so its angle stays at 0.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(weapon->angle, 0.0f);
    weapon->SetAroundRoot(engine::GameObject::Create("Root")->transform());
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    // Five frames count, not eight: the time before the root was set is not made up for.
    EXPECT_NEAR(weapon->angle, 0.5f, 1e-4f);
}

TEST_F(WeaponTest, DeathBurstDelay) {
    // Owner cooldown 1 with an interval of 1 s over 5 bullets is 0.2 s a bullet; the repeat interval
    // of 0.1 s is smaller and sets the step.
    for (int amount : {1, 5}) {
        auto info = std::make_shared<EquipInfo>();
        info->amount = amount;
        // Both intervals are in milliseconds.
        info->repeatInterval = 100;
        info->interval = 1000;
        BulletAgent* weapon = MakeWeapon([](BulletAgent& w) { w.firePreviewDuration = 0.3f; }, info);
        // The delay is the preview plus one step for each bullet: 0.3 + 1 x 0.1 = 0.4 and 0.3 + 5
        // x 0.1 = 0.8.
        EXPECT_NEAR(weapon->OnDied(), amount == 1 ? 0.4f : 0.8f, 1e-5f) << amount;
    }
}

TEST_F(WeaponTest, StopLetsGoOfShieldAndSkillHandlerEvenPastStopTime) {
    auto info = std::make_shared<EquipInfo>();
    info->StopTime = 1;
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w) { w.isShield = true; }, info);
    // Binding alone registers the shield with the owner; no shot is needed.
    ASSERT_EQ(owner->shields.size(), 1u);
    GameWorld::PlayingTime = 5;
    ASSERT_TRUE(weapon->IsStopped());
    // Stop has to clean up even when the weapon counts as stopped by time, or the owner would keep
    // a shield that has run out.
    weapon->Stop();
    EXPECT_TRUE(owner->shields.empty());
}

TEST_F(WeaponTest, TargetArraysGrowOnlyAndForgetOnGrowth) {
    BulletAgent* weapon = MakeWeapon();
    weapon->InitTargetPositions(3);
    // The size is one more than the count asked for, so the count itself is a valid index.
    ASSERT_EQ(weapon->currentTargets->size(), 4u);
    (*weapon->currentTargets)[0] = owner;
    // A smaller request leaves both size and contents alone, so targets chosen for a longer burst
    // survive a shorter one.
    weapon->InitTargetPositions(2);
    EXPECT_EQ(weapon->currentTargets->size(), 4u);
    EXPECT_EQ((*weapon->currentTargets)[0], owner);
    weapon->InitTargetPositions(5);
    EXPECT_EQ(weapon->currentTargets->size(), 6u);
    // Growth empties the slots, so after a longer request targets have to be chosen again before
    // they are read.
    EXPECT_EQ((*weapon->currentTargets)[0], nullptr);
}

struct BurstCase {
    const char* name;
    int count;
    float step;
    bool around;
    // 0 steps out from the middle by turns, right side first. The other modes sweep a centred fan
    // whose edge is (5 - 1) / 2 x 15 = 30: a negative mode starts at -30, a positive one at 30.
    int mode;
    // A ring shares 360 degrees among the bullets and turns left: six bullets are 60 apart, and
    // the fourth, at -180, reads as 180.
    bool ring;
    // For each angle here a step fires one more bullet beside the main one, turned by that angle.
    std::vector<float> mirrors;
    // The order is that of Yaws: by index, then by yaw, so the mirrors at -20 and 20 stand around
    // the main bullet's 0.
    std::vector<float> yaws;
};

TEST_F(WeaponTest, BurstPlacesBulletsByPattern) {
    AddRow(R"({"Id": 5, "bulletPathType": 0})");
    const std::vector<BurstCase> cases = {
        {"alternating", 5, 15, true, 0, false, {}, {0, 15, -15, 30, -30}},
        {"negative mode", 5, 15, true, -1, false, {}, {-30, -15, 0, 15, 30}},
        {"positive mode", 5, 15, true, 1, false, {}, {30, 15, 0, -15, -30}},
        {"ring", 6, 0, false, 0, true, {}, {0, -60, -120, 180, 120, 60}},
        {"mirrors", 1, 0, false, 0, false, {-20, 20}, {-20, 0, 20}},
    };
    for (const BurstCase& c : cases) {
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
            w.bulletPrefab = marker;
            w.bulletDataId = 5;
            w.bulletYAngleStep = c.step;
            w.isBulletYAngleAround = c.around;
            w.bulletYAngleAroundMode = c.mode;
            w.isBulletAround = c.ring;
            w.bulletMirrorAngles = c.mirrors;
        });
        Fire(weapon, c.count);
        EXPECT_EQ(Yaws(), c.yaws) << c.name;
        // Yaws reads the whole pool, so bullets left here would be counted in the next case.
        BulletEntity::DespawnAll();
    }
}

TEST_F(WeaponTest, BurstWithoutWaitsRunsAtOnceAlike) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
        w.bulletYAngleStep = 15;
        w.isBulletYAngleAround = true;
    });
    // Three steps 0.1 s apart need waiting, which a plain call cannot do; it refuses before it
    // spawns anything, and the caller can start the routine instead.
    EXPECT_FALSE(weapon->TryFireNow(3, 0.1f, engine::Vector3::forward));
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
    ASSERT_TRUE(weapon->TryFireNow(3, 0, engine::Vector3::forward));
    EXPECT_EQ(Yaws(), (std::vector<float>{0, 15, -15}));
    // The refused call has not been counted as a burst.
    EXPECT_EQ(weapon->fireCounter, 1);
}

TEST_F(WeaponTest, AimlessMirrorsAimAlongTheOwnerAsItStandsAtEachStep) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
        w.bulletMirrorAngles = {90};
        w.aimDistance = 10;
    });
    // The first step fires at once, with the owner at the origin facing +z; the second waits for
    // the frames below.
    weapon->StartRoutine(weapon->DoFire(2, 0.02f, engine::Vector3::forward, false));
    // Between the steps the owner moves and turns to face +x.
    owner->transform()->SetPositionAndRotation({3, 0, 4}, engine::Quaternion::Euler(0, 90, 0));
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    // The mirror turns the owner's forward a quarter to the right, `aimDistance` ahead of its feet.
    const std::vector<engine::Vector3> expected = {{10, 0, 0}, {3, 0, -6}};
    std::vector<engine::Vector3> aimed(2, engine::Vector3::zero);
    int mirrors = 0;
    for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
        // The main bullets of this weapon carry no target position, so a zero one tells them from
        // the mirrors.
        if (bullet->TargetPosition == engine::Vector3::zero) continue;
        ASSERT_LT(bullet->Index, 2);
        aimed[static_cast<std::size_t>(bullet->Index)] = bullet->TargetPosition;
        ++mirrors;
    }
    ASSERT_EQ(mirrors, 2);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(aimed[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(aimed[i].z, expected[i].z, 1e-4f) << i;
    }
}

TEST_F(WeaponTest, BulletsTakeTheParentTheirWeaponOrRecordAsksFor) {
    AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})");
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "attachToAroundRoot": true})");
    engine::Transform* point = engine::GameObject::Create("FirePoint")->transform();
    // Being off the origin lets the position check below tell a bullet at the fire point from one
    // at the owner.
    point->SetPosition({0, 0, 2});
    engine::Transform* root = engine::GameObject::Create("AroundRoot")->transform();
    root->SetPosition({3, 0, 0});
    enum class Parent { None, FirePoint, AroundRoot };
    struct Case {
        int row;
        // The anchor is the weapon's own request for a parent; attachToAroundRoot in row 8 is the
        // record's.
        EffectAnchor anchor;
        bool aroundRoot;
        Parent parent;
    };
    const std::vector<Case> cases = {
        {5, EffectAnchor::None, true, Parent::None},
        {5, EffectAnchor::FirePoint, false, Parent::FirePoint},
        {8, EffectAnchor::None, true, Parent::AroundRoot},
        {8, EffectAnchor::None, false, Parent::None},
    };
    for (const Case& c : cases) {
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
            w.bulletPrefab = marker;
            w.bulletDataId = c.row;
            w.fireBulletAnchor = c.anchor;
            if (c.anchor == EffectAnchor::FirePoint) w.firePoint = point;
            // A root by itself changes nothing: row 5 ignores it, and row 8 has no parent without
            // it. Both the record's wish and the weapon's root are needed.
            if (c.aroundRoot) w.SetAroundRoot(root);
        });
        // Two bursts: the second runs on what the first set up.
        for (int burst = 0; burst < 2; ++burst) {
            ASSERT_TRUE(weapon->TryFireNow(2, 0, engine::Vector3::forward));
            int bullets = 0;
            for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
                const engine::Transform* expected =
                    c.parent == Parent::FirePoint ? point : c.parent == Parent::AroundRoot ? root : nullptr;
                EXPECT_EQ(bullet->parent.Get(), expected) << c.row << " " << burst;
                if (c.parent == Parent::FirePoint) {
                    EXPECT_NEAR(bullet->Position().z, 2, 1e-5f) << burst;
                }
                ++bullets;
            }
            // The count keeps the loop above from passing on an empty pool.
            EXPECT_EQ(bullets, 2);
            BulletEntity::DespawnAll();
        }
    }
}

TEST_F(WeaponTest, BulletsOfTwoKindsInOneBurstTakeTheirOwnScaleAndOffset) {
    AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})");
    AddRow(R"({"Id": 6, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "areaFactorWeight": {"x": 0, "y": 0, "z": 0},
               "spawnOffset": {"x": 0, "y": 0, "z": 1}})");
    auto info = std::make_shared<EquipInfo>();
    // An area of 2 doubles a bullet whose row lets the area weigh in and leaves one with zero
    // weights at scale 1.
    info->area = 2;
    BulletAgent* weapon = MakeWeapon(
        [&](BulletAgent& w) {
            // The templates are the same on purpose: the two kinds differ by their data ids alone.
            w.bulletPrefabs.assign(2, marker);
            w.bulletDataIds = std::vector<int>{5, 6};
        },
        info);
    // One burst mixes both kinds, so a scale or offset kept from the bullet before would show on
    // the next.
    ASSERT_TRUE(weapon->TryFireNow(4, 0, engine::Vector3::forward));
    struct Kind {
        int id;
        float scale;    // the weapon's area weighs in fully for row 5, not at all for row 6
        float forward;  // row 6 starts a unit ahead of the weapon
    };
    const std::vector<Kind> kinds = {{5, 2, 0}, {6, 1, 1}};
    int seen = 0;
    for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return bullet->Hot().Data->BulletData && k.id == bullet->Hot().Data->BulletData->Id; });
        // `kind` is dereferenced below, so a bullet of an unknown row has to end the test here.
        ASSERT_NE(kind, kinds.end());
        EXPECT_EQ(bullet->LocalScale(), engine::Vector3::one * kind->scale) << kind->id;
        EXPECT_NEAR(bullet->Position().z, kind->forward, 1e-5f) << kind->id;
        ++seen;
    }
    EXPECT_EQ(seen, 4);
}

TEST_F(WeaponTest, KeptBulletKindsFollowTheirRowFromBurstToBurst) {
    // The weapon keeps the kind it resolved; each burst checks it against the tables, so a row
    // reloaded with the battle's cache, a row gone and a row back are all seen at the next burst.
    AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 1})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
        w.bulletMirrorAngles = {20};
    });
    struct Step {
        const char* name;
        // The change is made between bursts without telling the weapon, which must find it out
        // when it fires.
        std::function<void()> change;
        int bullets;
        float radius;
    };
    // A changed row comes with ReleaseBattleBullets, which drops the battle's cached data. The
    // removed row is erased without it and still yields nothing, so the weapon does not go on
    // using the kind it kept.
    const std::vector<Step> steps = {
        {"first", [] {}, 2, 1},
        {"reloaded", [&] { AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 2})"); GameWorld::ReleaseBattleBullets(); }, 2, 2},
        {"removed", [] { GameDataManager::NormalBulletDatasDict->erase(5); }, 0, 0},
        {"back", [&] { AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 3})"); GameWorld::ReleaseBattleBullets(); }, 2, 3},
    };
    for (const Step& step : steps) {
        step.change();
        // The burst reports true even with the row gone: the result says that it ran, not that
        // bullets came of it.
        ASSERT_TRUE(weapon->TryFireNow(1, 0, engine::Vector3::forward)) << step.name;
        EXPECT_EQ(BatchPool<BulletEntity>::Count(), step.bullets) << step.name;
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) EXPECT_EQ(bullet->Hot().Data->radius, step.radius) << step.name;
        BulletEntity::DespawnAll();
    }
    // Both messages come from the one burst without a row: one for the main bullet and one for its
    // mirror.
    EXPECT_EQ(Logged("SpawnBullet: 5 子弹数据为空"), 2);
}

TEST_F(WeaponTest, KeptMirrorTurnsFollowTheAnglesFromBurstToBurst) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
    });
    struct Case {
        std::vector<float> mirrors;
        std::vector<float> yaws;
    };
    // The second case keeps the number of angles and changes the value, so comparing sizes alone
    // would miss it; the later ones grow, empty and refill the list.
    const std::vector<Case> cases = {
        {{20}, {0, 20}}, {{-40}, {-40, 0}}, {{20, -20}, {-20, 0, 20}}, {{}, {0}}, {{30}, {0, 30}},
    };
    for (const Case& c : cases) {
        // The field is written directly, so the weapon has to compare the angles at each burst.
        weapon->bulletMirrorAngles = c.mirrors;
        ASSERT_TRUE(weapon->TryFireNow(1, 0, engine::Vector3::forward));
        EXPECT_EQ(Yaws(), c.yaws) << c.mirrors.size();
        BulletEntity::DespawnAll();
    }
}

TEST_F(WeaponTest, KeptYawTurnsFollowTheirPatternFromBurstToBurst) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
    });
    struct Case {
        float step;
        int count;
        bool alternate;
        int mode;
        bool ring;
        std::vector<float> yaws;
    };
    // Each case changes one thing the yaws are made of.
    const std::vector<Case> cases = {
        {15, 3, true, 0, false, {0, 15, -15}},      {30, 3, true, 0, false, {0, 30, -30}},
        {30, 3, false, 0, false, {0, 30, 60}},      {30, 3, true, 0, false, {0, 30, -30}},
        {30, 3, true, -1, false, {-30, 0, 30}},     {30, 3, true, 1, false, {30, 0, -30}},
        {30, 5, true, 1, false, {60, 30, 0, -30, -60}}, {30, 5, true, 1, true, {60, -42, -144, 114, 12}},
        {30, 5, true, 1, false, {60, 30, 0, -30, -60}}, {0, 3, true, 0, false, {0, 0, 0}},
    };
    // Some patterns return after a different one, which shows that turns kept for one pattern are
    // not reused for another.
    for (const Case& c : cases) {
        weapon->bulletYAngleStep = c.step;
        // Without alternation the fan opens to one side from the base direction: 0, 30, 60.
        weapon->isBulletYAngleAround = c.alternate;
        weapon->bulletYAngleAroundMode = c.mode;
        // The ring is added to the fan: five bullets lie 72 apart, so 60, 30 - 72 = -42, 0 - 144 =
        // -144, -30 - 216 = -246 or 114, and -60 - 288 = -348 or 12.
        weapon->isBulletAround = c.ring;
        ASSERT_TRUE(weapon->TryFireNow(c.count, 0, engine::Vector3::forward));
        EXPECT_EQ(Yaws(), c.yaws) << c.step << " " << c.count << " " << c.alternate << " " << c.mode << " " << c.ring;
        BulletEntity::DespawnAll();
    }
}

TEST_F(WeaponTest, SubAmountGroupsTakeTheirTemplatesInTurn) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefabs.assign(6, marker);
        w.bulletDataIds = std::vector<int>{5, 5, 5, 5, 5, 5};
        w.UseSubAmount = true;
        // Six templates in two groups make three turns: burst b takes slots b and b + 3, and after
        // the third burst it begins again. The weapon remembers the turn between bursts.
        w.SubAmount = 2;
    });
    std::vector<std::vector<int>> bursts;
    for (int burst = 0; burst < 4; ++burst) {
        Fire(weapon, 1);
        std::vector<int> indexes;
        // In this mode Index is the template slot, not the burst step, since a count of 1 gives
        // two bullets here.
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) indexes.push_back(bullet->Index);
        std::sort(indexes.begin(), indexes.end());
        bursts.push_back(indexes);
        BulletEntity::DespawnAll();
    }
    EXPECT_EQ(bursts, (std::vector<std::vector<int>>{{0, 3}, {1, 4}, {2, 5}, {0, 3}}));
}

TEST_F(WeaponTest, SubAmountAboveTemplatesFiresPlainly) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefabs.assign(1, marker);
        w.UseSubAmount = true;
        // Three groups cannot be cut from one template, so the setting is passed over and the
        // count of 2 decides.
        w.SubAmount = 3;
        w.bulletDataId = 5;
    });
    Fire(weapon, 2);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 2);
}

TEST_F(WeaponTest, ActionPerFirePlaysTheMuzzleOnce) {
    int shown = 0;
    // The hook is static and captures the local `shown` by reference, so it has to be cleared
    // before this function ends.
    BulletAgent::OnMuzzleShown = [&](BulletAgent&, engine::GameObject*) { ++shown; };
    for (bool once : {true, false}) {
        shown = 0;
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
            w.fireMuzzle = marker;
            w.isActionPerFire = once;
        });
        Fire(weapon, 5);
        // The muzzle is shown for the burst as a whole when `once` is set, else at each of the
        // five steps.
        EXPECT_EQ(shown, once ? 1 : 5) << once;
    }
    BulletAgent::OnMuzzleShown = nullptr;
}

TEST_F(WeaponTest, BulletsThatOutliveTheirWeaponEndWithoutIt) {
    AddRow(R"({"Id": 5})");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
        w.bulletMirrorAngles = {20};
    });
    ASSERT_TRUE(weapon->TryFireNow(2, 0, engine::Vector3::forward));
    ASSERT_EQ(BatchPool<BulletEntity>::Count(), 4);
    // Stop despawns only the last bullet; the others are still flying when the weapon goes.
    engine::Object::Destroy(weapon->gameObject());
    // Destroy takes effect during this step, so the weapon is gone when the bullets end.
    runtime->Step(0.02f);
    // Ending a bullet must not reach back to its weapon, since that no longer exists.
    BulletEntity::DespawnAll();
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
}

TEST_F(WeaponTest, BadInputIsLoggedAndFiresNothing) {
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 404;
        // The list has one entry and that entry is null, so a muzzle is asked for but cannot be
        // shown.
        w.fireMuzzles = {engine::Ref<engine::GameObject>()};
    });
    Fire(weapon, 2);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
    // Neither fault ends the burst: both steps run, and each logs its missing row and its null
    // muzzle once.
    EXPECT_EQ(Logged("SpawnBullet: 404 子弹数据为空"), 2);
    EXPECT_EQ(Logged("DoFireMuzzle: Weapon:4 prefab is null"), 2);
}

// Every figure of the record reaches each bullet of a burst, burst after burst, and a changed record
// reaches the live last bullet.
TEST_F(WeaponTest, EachBulletOfABurstTakesEveryFigureOfTheRecord) {
    AddRow(R"({"Id": 5})");
    auto info = std::make_shared<EquipInfo>();
    info->chance = 0.3f;
    info->penetrating = 3;
    info->critChance = 0.25f;
    info->power = 7;
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w) {
        w.bulletPrefab = marker;
        w.bulletDataId = 5;
    }, info);
    // The second burst may reuse what the first set up, so its bullets are checked against the
    // same figures.
    for (int burst = 0; burst < 2; ++burst) {
        ASSERT_TRUE(weapon->TryFireNow(2, 0, engine::Vector3::forward));
        ASSERT_EQ(BatchPool<BulletEntity>::Count(), 2);
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
            EXPECT_FLOAT_EQ(bullet->Chance(), 0.3f) << burst;
            EXPECT_EQ(bullet->Penetrating(), 3) << burst;
            EXPECT_FLOAT_EQ(bullet->CritChance, 0.25f) << burst;
            EXPECT_FLOAT_EQ(bullet->Power, 7) << burst;
        }
        // The bullets of the last burst stay alive, because the change below is checked on one in
        // flight.
        if (burst == 0) BulletEntity::DespawnAll();
    }
    // The weapon shares this record, so the new value is already in its hands; OnInfoChanged makes
    // it pass the value on to the live bullet.
    info->chance = 0.6f;
    weapon->OnInfoChanged();
    // lastBullet is a plain pointer and is read next, so a missing bullet has to end the test
    // here.
    ASSERT_NE(weapon->lastBullet, nullptr);
    EXPECT_FLOAT_EQ(weapon->lastBullet->Chance(), 0.6f);
}

}  // namespace
}  // namespace bullettest
