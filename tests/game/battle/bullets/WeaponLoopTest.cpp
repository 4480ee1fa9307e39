// The attack loop on a scripted clock: cycle timing, clip and reload, the startup phase, the hero's
// search radius, the skill cooldown events, the weapon as a shield, and what goes wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeaponFixture.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"

namespace bullettest {
namespace {

// Fixture for watching the attack loop from outside: the tests run frames and follow fireCounter,
// which is how a burst is noticed here.
class WeaponLoopTest : public WeaponWorldTest {
protected:
    // Physics-step counts at which each burst after the first `skip` began.
    std::vector<int> BurstSteps(BulletAgent* weapon, float seconds) {
        std::vector<int> steps;
        // Starting from the current count leaves out bursts fired before the call.
        int seen = weapon->fireCounter;
        Run(seconds, [&] {
            // A frame of 1/60 s is shorter than the 0.02 s physics step, so at most one step falls
            // into a frame and the count read after it still belongs to the burst.
            if (weapon->fireCounter != seen) steps.push_back(GameHelper::GameFrameCount);
            seen = weapon->fireCounter;
        });
        return steps;
    }
};

// The record fields are whole milliseconds and the expected values are seconds: 1000 becomes 1 and
// 200 becomes 0.2. The trailing underscore keeps expected values apart from inputs of the same
// name.
struct TimingCase {
    const char* name;
    int amount, statAmount;
    bool ignoreAmount;
    int interval, repeatInterval;
    float statCooldown;
    bool afterChange;
    float duration;
    // Expected.
    int count;
    float interval_, bulletInterval, spawnInterval, duration_;
};

// The count is amount plus stat, 3 + 1 = 4, unless the amount stat is ignored. The bullet interval
// is the smaller of the repeat interval and the burst's share of the interval: 1000 / 4 = 250 ms,
// so a repeat of 200 gives 0.2 and one of 400 gives 0.25. The cooldown stat scales the interval,
// but not that share: at 0 the interval is 0 and the bullet interval still 0.2. A missing duration
// becomes 0.1, except after an equipment change, where it stays 0.
TEST_F(WeaponLoopTest, CycleTimingFollowsRecordAndStats) {
    const TimingCase cases[] = {
        {"amount plus stat", 3, 1, false, 0, 0, 1, false, 0, 4, 0, 0, 0.01f, 0.1f},
        {"amount ignored", 3, 1, true, 0, 0, 1, false, 0, 3, 0, 0, 0.01f, 0.1f},
        {"repeat below share", 4, 0, false, 1000, 200, 1, false, 0, 4, 1, 0.2f, 0.2f, 0.1f},
        {"share below repeat", 4, 0, false, 1000, 400, 1, false, 0, 4, 1, 0.25f, 0.01f, 0.1f},
        {"no cooldown", 4, 0, false, 1000, 200, 0, false, 0, 4, 0, 0.2f, 0.01f, 0.1f},
        {"changed, duration 0", 1, 0, false, 0, 0, 1, true, 0, 1, 0, 0, 0.01f, 0},
        {"duration and stat", 1, 0, false, 0, 0, 1, false, 500, 1, 0, 0, 0.01f, 0.5f},
    };
    for (const TimingCase& c : cases) {
        owner->StatsInfo->amount = c.statAmount;
        owner->StatsInfo->cooldown = c.statCooldown;
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w, EquipInfo& info) {
            info.amount = c.amount;
            info.interval = c.interval;
            info.repeatInterval = c.repeatInterval;
            info.duration = c.duration;
            w.isIgnoreAmount = c.ignoreAmount;
        });
        // Timing is computed directly and no frame is run, so weapons left over from earlier cases
        // cannot disturb the result.
        const BulletAgent::CycleTiming t = weapon->ComputeTiming(c.afterChange);
        EXPECT_EQ(t.count, c.count) << c.name;
        EXPECT_NEAR(t.interval, c.interval_, 1e-5f) << c.name;
        EXPECT_NEAR(t.bulletInterval, c.bulletInterval, 1e-5f) << c.name;
        EXPECT_NEAR(t.spawnInterval, c.spawnInterval, 1e-5f) << c.name;
        EXPECT_NEAR(t.duration, c.duration_, 1e-5f) << c.name;
    }
}

// Three cycles empty the clip, so the reload has to show between the third and the fourth burst.
// With a reload time of 0 the weapon must never be seen reloading.
TEST_F(WeaponLoopTest, ClipOfThreeFiresThreeCyclesThenReloads) {
    struct Case {
        float reloadTime;
        bool reloads;
    };
    for (const Case c : {Case{0.5f, true}, Case{0, false}}) {
        BulletAgent* weapon = MakeWeapon([&](BulletAgent&, EquipInfo& info) {
            info.clipCount = 3;
            info.interval = 300;
            info.reloadTime = c.reloadTime;
        });
        bool sawReloading = false;
        std::vector<float> bursts;
        int seen = 0;
        float clock = 0;
        Run(3.0f, [&] {
            clock += kFrame60;
            // Reloading comes and goes within the run, so it is sampled after every frame instead
            // of once at the end.
            sawReloading |= weapon->isReloading;
            if (weapon->fireCounter != seen) bursts.push_back(clock);
            seen = weapon->fireCounter;
        });
        ASSERT_GE(bursts.size(), 5u) << c.reloadTime;
        // The normal gap is measured, not taken from the 300 ms interval, because a cycle can hold
        // more than the interval. The tolerance of 0.05 s is three frames.
        const float gap = bursts[2] - bursts[1];
        // The fourth burst waits for the reload on top of the cycle; the others do not.
        EXPECT_NEAR(bursts[3] - bursts[2], gap + c.reloadTime, 0.05f) << c.reloadTime;
        EXPECT_NEAR(bursts[4] - bursts[3], gap, 0.05f) << c.reloadTime;
        EXPECT_EQ(sawReloading, c.reloads) << c.reloadTime;
        weapon->Stop();
    }
}

// Without fireFirst the clip starts empty. Nothing may be fired after 0.9 s, as the reload takes 1
// s; after 1.4 s in all the first burst must be out.
TEST_F(WeaponLoopTest, WithoutFireFirstTheWeaponReloadsBeforeItsFirstCycle) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent&, EquipInfo& info) {
        info.fireFirst = false;
        info.clipCount = 2;
        info.reloadTime = 1;
    });
    EXPECT_EQ(weapon->ClipCount(), 0);
    Run(0.9f);
    EXPECT_EQ(weapon->fireCounter, 0);
    Run(0.5f);
    EXPECT_GE(weapon->fireCounter, 1);
}

// A delay of 0.5 s at 0.02 s a step is step 25. Later cycles wait for the same phase instead of
// starting when their interval is over: steps 25, 86 and 147 each leave 25 when divided by 61. The
// run of 4 s covers 200 steps, enough for the two bursts demanded.
TEST_F(WeaponLoopTest, StartupDelayStartsEveryCycleOnTheSamePhase) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
        w.startupDelay = 0.5f;
        info.interval = 200;
    });
    EXPECT_EQ(weapon->StartupPhaseFrame(), 25);
    const std::vector<int> steps = BurstSteps(weapon, 4.0f);
    ASSERT_GE(steps.size(), 2u);
    for (int step : steps) EXPECT_EQ(step % 61, 25) << step;
}

TEST_F(WeaponLoopTest, HeroHoldsFireUntilAnEnemyIsWithinTheMapSearchRadius) {
    // The search radius of the map applies to the current player, so the owner has to be made that
    // player before the weapon runs. TearDown resets it.
    GameWorld::CurrentPlayer = owner;
    world->BigMapInfo = std::make_shared<BigMapInfo>();
    world->BigMapInfo->PlayerSearchRadius = 8;
    Agent* enemy = Enemy({0, 0, 9});
    world->currentAgentEnemies[enemy->UniqueId] = enemy;
    BulletAgent* weapon = MakeWeapon([](BulletAgent&, EquipInfo& info) { info.interval = 200; });
    Run(1.0f);
    EXPECT_EQ(weapon->fireCounter, 0);
    // From 9 to 7.9 the enemy crosses the radius of 8. The waiting loop must notice this by
    // itself, as nothing restarts the weapon.
    enemy->transform()->SetPosition({0, 0, 7.9f});
    Run(0.5f);
    EXPECT_GE(weapon->fireCounter, 1);
}

TEST_F(WeaponLoopTest, SkillWeaponRaisesProgressAndFiresOnlyOnItsOwnTrigger) {
    GameWorld::CurrentPlayer = owner;
    std::vector<float> progress;
    // The listener ignores which weapon an event is about and records every progress value. It
    // keeps a pointer to the vector, so both must live until it is removed.
    struct Listener {
        std::vector<float>* seen;
        void On(BulletAgent*, float value) { seen->push_back(value); }
    } listener{&progress};
    GameEventManager::AddEventListener(GameEvents::UpdateSkillCDProgress, &listener, &Listener::On);
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
        w.SetFireEventTrigger(true);
        info.interval = 1000;
    });
    BulletAgent* other = MakeWeapon();
    // This weapon serves just as a wrong argument for TriggerSkill; stopped, it does not fire on
    // its own.
    other->Stop();
    Run(0.5f);
    ASSERT_FALSE(progress.empty());
    // The skill is ready at the start, and the weapon reports full progress without firing
    // although it fires automatically.
    EXPECT_EQ(progress.back(), 1.0f);
    GameEventManager::TriggerEvent(GameEvents::TriggerSkill, other);
    Run(0.2f);
    EXPECT_EQ(weapon->fireCounter, 0);
    GameEventManager::TriggerEvent(GameEvents::TriggerSkill, weapon);
    Run(0.2f);
    EXPECT_EQ(weapon->fireCounter, 1);
    // Triggered (0), then the cooldown counts up towards the next readiness.
    const auto zero = std::find(progress.begin(), progress.end(), 0.0f);
    ASSERT_NE(zero, progress.end());
    // With the 0.2 s run above, about 0.7 s of the 1 s cooldown have gone, so progress must lie
    // strictly between 0 and 1.
    Run(0.5f);
    EXPECT_GT(progress.back(), 0.0f);
    EXPECT_LT(progress.back(), 1.0f);
    // The listener is a local object registered by address, so it has to be removed before the
    // test returns.
    GameEventManager::RemoveEventListener(GameEvents::UpdateSkillCDProgress, &listener, &Listener::On);
}

// A clampDamage of 0 lets no damage through, so each hit must return 0. A chance of 0 means that
// every hit freezes, not that none does. With 0.3 about 60 of 200 hits should freeze, and the band
// of 45 to 75 leaves room for the random spread.
TEST_F(WeaponLoopTest, ShieldCapsEveryHitAndFreezesByChance) {
    auto freeze = std::make_shared<BulletBuffData>();
    freeze->BuffType = BulletBuffType::Freeze;
    GameDataManager::BuffDatasDict.emplace();
    (*GameDataManager::BuffDatasDict)[BulletBuffType::Freeze] = freeze;
    struct Case {
        float chance;
        int lowFrozen, highFrozen;
    };
    for (const Case c : {Case{0, 200, 200}, Case{0.3f, 45, 75}}) {
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w, EquipInfo& info) {
            w.isShield = true;
            w.isShieldFreeze = true;
            info.clampDamage = 0;
            info.chance = c.chance;
        });
        int frozen = 0;
        for (int i = 0; i < 200; ++i) {
            // A new attacker for each hit, so a freeze left by an earlier hit is not counted
            // again.
            Agent* attacker = Enemy({0, 0, 3});
            EXPECT_EQ(weapon->OnShieldHandler(attacker, nullptr), 0);
            frozen += attacker->BuffDict()[BulletBuffType::Freeze].empty() ? 0 : 1;
            attacker->gameObject()->SetActive(false);
        }
        EXPECT_GE(frozen, c.lowFrozen) << c.chance;
        EXPECT_LE(frozen, c.highFrozen) << c.chance;
        weapon->Stop();
    }
    // The buff table is global, so it is emptied again for the tests that follow.
    GameDataManager::BuffDatasDict.reset();
}

TEST_F(WeaponLoopTest, EquipmentChangeDropsTheDurationFallback) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent&, EquipInfo& info) { info.interval = 200; });
    Run(0.2f);
    EXPECT_NEAR(weapon->timing.duration, 0.1f, 1e-6f);
    // The change is taken up by a later cycle, not at once, so the loop needs the next 0.5 s to
    // clear the flag and compute the timing anew. The record has no duration, so the 0.1 s used at
    // first becomes 0.
    weapon->OnInfoChanged();
    Run(0.5f);
    EXPECT_FALSE(weapon->isInfoChanged);
    EXPECT_EQ(weapon->timing.duration, 0.0f);
}

// ---- What goes wrong ----

TEST_F(WeaponLoopTest, OwnerDyingMidBurstEndsTheLoopAtTheNextCycle) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent&, EquipInfo& info) {
        info.amount = 5;
        info.repeatInterval = 100;
    });
    Run(0.25f);
    ASSERT_TRUE(weapon->IsLoopRunning());
    owner->SetAgentState(AgentState::Died);
    // Death does not have to cut off the running burst; the second leaves time for it to finish
    // and for the loop to reach its next cycle.
    Run(1.0f);
    EXPECT_FALSE(weapon->IsLoopRunning());
    // Read once the loop has ended, so a single further burst in the next second would show.
    const int fired = weapon->fireCounter;
    Run(1.0f);
    EXPECT_EQ(weapon->fireCounter, fired);
}

TEST_F(WeaponLoopTest, TargetFireWeaponWithoutTargetFiresNothingAndKeepsLooking) {
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo& info) {
        w.isTargetFire = true;
        w.isBulletOneTarget = true;
        w.originTargetType = w.targetType = TargetType::Nearest;
        info.SearchRadius = 10;
        info.interval = 200;
    });
    // No enemy exists yet, so a second of cycles must leave the bullet pool empty.
    Run(1.0f);
    EXPECT_EQ(BatchPool<BulletEntity>::Values().size(), 0u);
    // At distance 5 the enemy is inside the search radius of 10, and the weapon must find it
    // without being restarted.
    Agent* enemy = Enemy({0, 0, 5});
    Run(1.5f);
    EXPECT_EQ(weapon->FirstTarget(), enemy);
    EXPECT_GE(BatchPool<BulletEntity>::Values().size(), 1u);
}

TEST_F(WeaponLoopTest, BadSetUpsAreLoggedOrSkippedWithoutACrash) {
    struct Case {
        const char* name;
        std::function<void(BulletAgent&, EquipInfo&)> setup;
        // Runs after Init, for damage that cannot be done beforehand: Init would bind the holder
        // again.
        std::function<void(BulletAgent&)> after;
        const char* logged;
    };
    const Case cases[] = {
        {"count 0", [](BulletAgent&, EquipInfo& info) { info.amount = 0; }, {}, "has no bullets in a burst"},
        {"no holder", {}, [](BulletAgent& w) { w.Holder.Reset(); }, nullptr},
        {"empty summons", [](BulletAgent&, EquipInfo& info) { info.SummonIds.emplace(); }, {}, "has no SummonIds"},
    };
    for (const Case& c : cases) {
        BulletAgent* weapon = MakeWeapon(c.setup);
        if (c.after) c.after(*weapon);
        Run(1.0f);
        // A bad record or a lost holder may cost the shots, but the loop itself has to keep
        // running.
        EXPECT_TRUE(weapon->IsLoopRunning()) << c.name;
        if (c.logged) {
            // At least one entry, since the loop goes on and may log the same message in later
            // cycles.
            EXPECT_GE(Logged(c.logged), 1) << c.name;
        }
        // Through string_view the text is compared; two plain char pointers would compare
        // addresses.
        if (c.name == std::string_view("count 0")) {
            EXPECT_EQ(weapon->fireCounter, 0);
        }
        weapon->Stop();
    }
}

// Row 3 is a bullet that lasts forever, so it is still there when the weapon is stopped. With
// isBulletDestroyWait the loop ends after the shot and depends on that bullet to start again.
TEST_F(WeaponLoopTest, StoppedWeaponIsNotRestartedByItsLastBulletsEnd) {
    AddRow(R"({"Id": 3, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "isForever": true})");
    BulletAgent* weapon = MakeWeapon([](BulletAgent& w, EquipInfo&) {
        w.isBulletDestroyWait = true;
        w.bulletDataId = 3;
    });
    Run(0.5f);
    ASSERT_NE(weapon->lastBullet, nullptr);
    EXPECT_FALSE(weapon->IsLoopRunning()) << "waits for its bullet";
    // The loop is already off at this point, so Stop has to cancel the pending restart rather than
    // a running loop. The counter staying at 1 shows that no second burst followed.
    weapon->Stop();
    Run(0.5f);
    EXPECT_FALSE(weapon->IsLoopRunning());
    EXPECT_EQ(weapon->fireCounter, 1);
}

}  // namespace
}  // namespace bullettest
