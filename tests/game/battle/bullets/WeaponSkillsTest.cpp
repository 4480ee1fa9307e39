// What a burst carries besides bullets: sprint, teleport, summons and the fire preview.

#include <gtest/gtest.h>

#include <functional>

#include "WeaponFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/object/SceneManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/battle/bullets/weapon/WeaponSoundManager.h"

namespace bullettest {
namespace {

// Exercises what a weapon does besides plain shooting by starting its routines by hand and
// stepping frames until the outcome shows. The weapons are built with IsAutoFire off, so what
// happens comes from the routine under test and not from the weapon firing by itself. Where a
// routine leaves a visible change, the test polls for it through Until; where its end is the
// outcome, Watch wraps it and raises a flag. The owner and the world come from the base fixture
// and are shared by the cases of a test, so the sprint and preview loops place the owner anew for
// each case.
class WeaponSkillsTest : public WeaponWorldTest {
protected:
    // Runs `routine` on the weapon and sets `done` when it has ended.
    static engine::Routine Watch(engine::Routine routine, bool& done) {
        co_await std::move(routine);
        // `done` is a reference held while the routine is suspended, so the caller's flag has to
        // outlive it; `routine` is taken by value and lives in this coroutine's frame.
        done = true;
    }
    // Seconds of 60 fps frames until `ended` holds, at most `limit`.
    float Until(const std::function<bool()>& ended, float limit) {
        float clock = 0;
        // The condition is tested before the first frame, so something already true gives 0. A
        // timeout returns the first frame count at or past `limit`, which is why callers check the
        // outcome as well as the time.
        while (!ended() && clock < limit) {
            Frame(kFrame60);
            clock += kFrame60;
        }
        return clock;
    }
};

TEST_F(WeaponSkillsTest, SprintEndsAtTheGoalOrWhereItIsBlocked) {
    struct Case {
        const char* name;
        float obstacleZ;  // 0: none
        float endZ;
    };
    // Sprint of 5 along +z with body radius 0.5: the goal is reached within the body radius; an
    // obstacle stops the sphere 0.1 short; one nearer than 0.1 holds the owner where it is.
    const Case cases[] = {
        {"free", 0, 4.5f},
        {"blocked at 3", 3.5f, 2.4f},
        {"blocked at once", 1.05f, 0},
    };
    for (const Case& c : cases) {
        // The owner is still where the last case's sprint left it.
        owner->transform()->SetPosition({});
        engine::GameObject* obstacle = nullptr;
        // The wall's near face lies 0.5 before its centre: at 3.5 it is at 3, so the body touches
        // it at 2.5 and stops at 2.4. At 1.05 the face is at 0.55, a gap of 0.05, so there is no
        // move at all.
        if (c.obstacleZ > 0) obstacle = Body("wall", {0, 1, c.obstacleZ}, 0.5f, GameHelper::ObstacleLayer);
        BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
            w.IsAutoFire = false;
            info.AttackRadius = 5;
        });
        bool done = false;
        weapon->StartRoutine(Watch(weapon->DoSprint({0, 0, 10}, 0), done));
        const float took = Until([&] { return done; }, 5);
        EXPECT_TRUE(done) << c.name << " " << took;
        EXPECT_GE(owner->FeetPosition().z, c.endZ - 0.01f) << c.name;
        // The free sprint has a lower bound alone: it may end anywhere from 5 - 0.5 = 4.5 on.
        if (c.obstacleZ > 0) {
            EXPECT_LE(owner->FeetPosition().z, c.endZ + 0.01f) << c.name;
        }
        if (obstacle) engine::Object::Destroy(obstacle);
        weapon->Stop();
        Frame(kFrame60);
    }
}

TEST_F(WeaponSkillsTest, TeleportMovesTheOwnerAfterTheAnimation) {
    owner->transform()->SetPosition({});
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo&) { w.IsAutoFire = false; });
    weapon->StartRoutine(weapon->DoTeleport({3, 0, 4}, 0.8f));
    // The owner starts at zero, so the first position that differs marks the jump; polling once a
    // frame makes the time exact to one frame.
    const float took = Until([&] { return owner->FeetPosition() != engine::Vector3::zero; }, 2);
    EXPECT_NEAR(took, 0.8f, kFrame60 + 1e-4f);
    EXPECT_EQ(owner->FeetPosition(), engine::Vector3(3, 0, 4));
}

TEST_F(WeaponSkillsTest, PreviewHoldsTheBurstAtMostASecond) {
    struct Case {
        float preview;
        bool oneTarget;
        float release;  // seconds after the burst began, to the frame
    };
    // One frame, then the preview (at most 1 s); one-target weapons aim 0.1 s of it first.
    const Case cases[] = {
        {3, false, kFrame60 + 1},
        {3, true, kFrame60 + 0.12f + 1},
        {0.5f, false, kFrame60 + 0.5f},
        {0.5f, true, kFrame60 + 0.12f + 0.4f},
    };
    for (const Case& c : cases) {
        owner->transform()->SetPosition({0, 0, -5});
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w, EquipInfo&) {
            w.IsAutoFire = false;
            w.firePreviewDuration = c.preview;
            w.isBulletOneTarget = c.oneTarget;
        });
        weapon->StartRoutine(weapon->DoFire(1, 0, engine::Vector3::forward, false));
        // fireCounter is still 0 during the preview and rises when the burst gets past it, so it
        // serves as the release signal.
        const float took = Until([&] { return weapon->fireCounter > 0; }, 3);
        // The aim is taken off the preview before the cap: 3 - 0.1 = 2.9 is held to 1, while 0.5 -
        // 0.1 = 0.4 runs in full. The expected times count the aim itself as 0.12 s.
        EXPECT_NEAR(took, c.release, 2 * kFrame60) << c.preview << " " << c.oneTarget;
        EXPECT_EQ(weapon->firePreviewCounter, 1);
        weapon->Stop();
    }
}

TEST_F(WeaponSkillsTest, DeathBurstRecordsTheSummonCountOfItsOwner) {
    owner->UniqueId = 4242;
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
        w.IsAutoFire = false;
        w.isTriggerOnDied = true;
        info.SummonIds = std::vector<int>{9001, 9002};
    });
    weapon->OnDied();
    // The count is the number of SummonIds, filed under the owner's UniqueId.
    EXPECT_EQ(world->currentAgentGroupDic[4242], 2);
}

TEST_F(WeaponSkillsTest, EachStepMarksItsGroundHitAndBulletsKeepTheirFirePoint) {
    AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})");
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    BulletAgent* weapon = MakeWeapon([&](BulletAgent& w, EquipInfo&) {
        w.IsAutoFire = false;
        w.hitGroundPrefab = bulletTemplate;
        // This id tells ground marks from shots when the pool is read below.
        w.hitDataId = 5;
        w.firePoint = muzzle->transform();
    });
    // With no delay between steps the whole burst has run when StartRoutine returns, so the pool
    // is read without stepping a frame.
    weapon->StartRoutine(weapon->DoFire(3, 0, engine::Vector3::forward, false));
    int ground = 0;
    int shots = 0;
    for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) {
        (bullet->BulletId() == 5 ? ground : shots) += 1;
        EXPECT_EQ(bullet->Hot().Data->LightLineHitAnchor.Get(), muzzle->transform()) << bullet->BulletId();
    }
    EXPECT_EQ(ground, 3);
    EXPECT_EQ(shots, 3);
}

TEST_F(WeaponSkillsTest, SummonsFromDeathTakeTheOwnersGrade) {
    auto troop = std::make_shared<TroopInfo>();
    troop->Id = 9001;
    troop->Prefab = "Actors/Summoned";
    // TroopInfoDic is an optional table; emplace puts an empty one in place before the row is
    // written.
    GameDataManager::TroopInfoDic.emplace();
    (*GameDataManager::TroopInfoDic)[9001] = troop;
    engine::GameObject* summonTemplate = engine::GameObject::CreateTemplate("Actors/Summoned");
    summonTemplate->AddComponent<Agent>();
    // The path "Actors/Summoned" ties the troop row to this template and its pool, so the three
    // must agree.
    GamePoolManager::instance.CreateTemplatePool(summonTemplate, 0, 0);
    owner->EnemyGrade = EnemyGrade::Elite;
    owner->UniqueId = 77;
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
        w.IsAutoFire = false;
        info.SummonIds = std::vector<int>{9001};
    });
    struct Case {
        bool fromDeath;
        EnemyGrade grade;
    };
    for (const Case c : {Case{true, EnemyGrade::Elite}, Case{false, EnemyGrade::Normal}}) {
        Agent* summoned = nullptr;
        weapon->StartRoutine(weapon->DoSummon(0, c.fromDeath, 77));
        std::vector<Agent*> agents;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            root->GetComponentsInChildren(agents, false);
            for (Agent* agent : agents) {
                // Master id and grade are both part of the match, so a summon with the wrong grade
                // leaves `summoned` null and the assertion below ends the test.
                if (agent->MasterUniqueId == 77 && agent->EnemyGrade == c.grade && agent->IsAliving()) summoned = agent;
            }
        }
        ASSERT_NE(summoned, nullptr) << c.fromDeath;
        EXPECT_EQ(summoned->GroupId, owner->GroupId);
        EXPECT_TRUE(summoned->IsExtraAgent);
        summoned->gameObject()->SetActive(false);
    }
}

TEST_F(WeaponSkillsTest, OneWeaponSoundManagerPerGame) {
    auto* first = engine::GameObject::Create("sounds")->AddComponent<WeaponSoundManager>();
    auto* second = engine::GameObject::Create("sounds again")->AddComponent<WeaponSoundManager>();
    // A Ref turns false once its object is gone, so it can be asked about the second manager after
    // the frame in which that one is destroyed.
    const engine::Ref<WeaponSoundManager> secondRef = second;
    Frame(kFrame60);
    EXPECT_EQ(WeaponSoundManager::Instance(), first);
    EXPECT_FALSE(secondRef);
    engine::Object::Destroy(first->gameObject());
    Frame(kFrame60);
    // The instance is cleared with its object, so a later manager is not taken for a duplicate.
    EXPECT_EQ(WeaponSoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace bullettest
