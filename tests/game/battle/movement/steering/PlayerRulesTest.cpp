// The hero's per-frame rules in a started battle with the crowd manager: the order of a frame,
// contact damage and recycling, regeneration, drops with the exp storage prop, and tools on units.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "CrowdFixture.h"
#include "engine/object/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/battle/movement/PlayerUpdateManager.h"
#include "game/battle/movement/Unit.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/ToolInfo.h"
#include "game/data/ToolSystem.h"

namespace {

using crowdtest::kFrame;
using engine::Vector3;

// Runs the hero's frame rules against a started battle, with the hero and enemies in a crowd
// manager that does not use navigation. The fixture owns the rules object and calls it directly,
// either a whole Update or a single rule, so a test decides which parts run and when. Drops pass
// through a replaced spawn hook that builds plain props and records them in dropped. Enemies enter
// through the world, which files them in its tables; those that take queued damage also need one
// stepped frame to get their slots.
class PlayerRulesTest : public crowdtest::CrowdTest {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        manager->Init(false);
        hero = Hero({0, 0, 0});
        hero->SetAgentState(AgentState::Idle);
        manager->AddAgent(hero);
        // Past the hero's invulnerability after spawning.
        hero->SetInvincibleDuration(0);
        // Rounds up to whole frames and adds two spare ones: a duration of 0.5 s, for example,
        // gives 30 + 2 = 32 frames.
        StepFrames(static_cast<int>(std::ceil(hero->HurtInvincibleDuration / kFrame)) + 2);
        // Set after the frames above, so the wait is not part of the battle.
        world->IsBattleStarted = true;
        world->BigMapInfo = std::make_shared<BigMapInfo>();
        // Stands in for the world's prop spawning. It holds this fixture, so TearDown must clear
        // it. A drop whose id equals failingPropId throws, which is how a test makes one drop out
        // of several fail.
        GameWorld::SpawnProp = [this](Vector3 at, const PropInfo& info, bool, IPropMaster*) -> SurvivalPropBase* {
            if (info.Id == failingPropId) throw std::runtime_error("no template");
            return MakeProp(at, info);
        };
    }

    void TearDown() override {
        // Cleared first, so nothing can spawn into a fixture that is being taken apart.
        GameWorld::SpawnProp = nullptr;
        for (const auto& object : made) engine::Object::Destroy(object.Get());
        SurvivalPropBase::ClearCache();
        world->BigMapInfo.reset();
        world->IsBattleStarted = false;
        CrowdTest::TearDown();
    }

    // A live prop of a copy of that row, filed with the battle's props.
    SurvivalPropBase* MakeProp(Vector3 at, const PropInfo& info) {
        engine::GameObject* object = engine::GameObject::Create("Prop");
        made.emplace_back(object);
        object->transform()->SetPosition(at);
        auto* prop = object->AddComponent<SurvivalPropBase>();
        prop->Init(info, nullptr);
        // Records props a test makes by hand as well as real drops, so tests that count drops
        // clear the list first.
        dropped.push_back(prop);
        return prop;
    }

    // Goes through the world rather than Spawn, because the contact and recycling rules work on
    // the world's enemy tables. An extra enemy is filed apart from the normal ones.
    Agent* Enemy(Vector3 at, EnemyGrade grade = EnemyGrade::Normal, bool extra = false) {
        Agent* enemy = GameWorld::AddAgentToWorld(crowdtest::kZombie, at, engine::Quaternion::identity,
                                                  AgentUtils::GroupEnemyId, grade, extra, -1, -1, {});
        enemy->transform()->SetPosition(at);
        enemy->SetAgentState(AgentState::Idle);
        return enemy;
    }

    // Lets the crowd take the queued actors in (they get their slots for the damage commands).
    void TakeIn() { StepFrames(1); }

    int QueuedCommands() {
        auto commands = rules.damageCommandBuffer.GetCommandsForJobs(engine::Allocator::Temp);
        const int count = commands.Length();
        // The array is a temporary copy for jobs and has to be released by the caller, so the
        // length is read first.
        commands.Dispose();
        return count;
    }

    // An experience drop is a row whose single parameter is its value. Each call makes a new row,
    // so one test's change cannot reach another drop.
    static std::shared_ptr<PropInfo> Exp(int value, int id = 800) {
        auto info = std::make_shared<PropInfo>();
        info->Id = id;
        info->Action = PropAction::EXP;
        info->Params = std::vector<int>{value};
        return info;
    }

    bool Listed(const Agent* enemy) const {
        return world->currentAgentEnemies.contains(enemy->UniqueId) || world->extraAgentEnemies.contains(enemy->UniqueId);
    }

    // The fixture's own instance, separate from world->playerUpdateManager, which one test creates
    // for itself.
    PlayerUpdateManager rules;
    Agent* hero = nullptr;
    int failingPropId = -1;
    std::vector<engine::Ref<engine::GameObject>> made;
    std::vector<engine::Ref<SurvivalPropBase>> dropped;
};

TEST_F(PlayerRulesTest, BeforeTheBattleStartsNothingRunsNotEvenTheDrain) {
    Agent* enemy = Enemy({0.5f, 0, 0});
    TakeIn();
    // Switched off after the enemy was taken in, so its command is valid and only the battle flag
    // can hold it back.
    world->IsBattleStarted = false;
    rules.AddGameDropInfo({{1, 0, 1}, Exp(3), false, nullptr});
    rules.damageCommandBuffer.AddCommand(DamageCommand::Create(*enemy, *hero, 10, {}, Vector3::forward, false, true));
    const float health = hero->Health;
    rules.Update(kFrame);
    EXPECT_EQ(rules.battleDuration, 0);
    EXPECT_EQ(rules.gameDropInfos.size(), 1u) << "the drop waits";
    EXPECT_EQ(hero->Health, health);
    // The command is still queued, not dropped, so it can be applied once the battle starts.
    EXPECT_EQ(QueuedCommands(), 1);
}

TEST_F(PlayerRulesTest, ADeadOrBusyHeroStillDrainsButSpawnsNoDrops) {
    struct Case {
        const char* what;
        bool dead, levelUp, acting;
    };
    for (const Case& c : {Case{"dead", true, false, false}, Case{"level-up check", false, true, false},
                          Case{"cut-in", false, false, true}}) {
        SCOPED_TRACE(c.what);
        // Both stand 10 units or more from the hero, out of contact, so the damage seen below
        // comes from the queued command.
        Agent* source = Enemy({10, 0, 0});
        Agent* target = Enemy({12, 0, 0});
        TakeIn();
        hero->SetAgentState(c.dead ? AgentState::Died : AgentState::Idle);
        hero->IsLevelUpChecking = c.levelUp;
        world->IsActing = c.acting;
        // The drop of the previous case was never spawned and would make the count 2.
        rules.gameDropInfos.clear();
        rules.AddGameDropInfo({{1, 0, 1}, Exp(3), false, nullptr});
        const float health = target->Health;
        rules.damageCommandBuffer.AddCommand(DamageCommand::Create(*source, *target, 10, {}, Vector3::forward, false, true));
        rules.Update(kFrame);
        EXPECT_LT(target->Health, health) << "the queued damage was applied";
        EXPECT_EQ(rules.gameDropInfos.size(), 1u);
        EXPECT_TRUE(dropped.empty());
        // Undoes the case's state, so each condition is tested alone.
        hero->SetAgentState(AgentState::Idle);
        hero->IsLevelUpChecking = false;
        world->IsActing = false;
    }
}

TEST_F(PlayerRulesTest, TheHeroWalksFromTheJoystickEvenDuringALevelUpCheck) {
    TakeIn();
    hero->transform()->SetPosition({0, 0, 0});
    world->TouchJoystickDir = {1, 0, 0};
    hero->IsLevelUpChecking = true;
    rules.AddGameDropInfo({{1, 0, 1}, Exp(3), false, nullptr});
    // Calls the rules without stepping the runtime: ten updates, or 1/6 s, must move the hero more
    // than 0.05 units.
    for (int frame = 0; frame < 10; ++frame) rules.Update(kFrame);
    EXPECT_GT(hero->transform()->position().x, 0.05f);
    EXPECT_EQ(rules.gameDropInfos.size(), 1u) << "the other rules wait for the check";
    hero->IsLevelUpChecking = false;
    world->TouchJoystickDir = {};
}

TEST_F(PlayerRulesTest, TheWorldQueuesDropsExceptOnHopelessMapsWhereTheHeroPicksThemAtOnce) {
    // DropPropToWorld queues into the world's own manager, so one has to exist first; it is
    // removed again at the end.
    world->playerUpdateManager.emplace();
    world->DropPropToWorld({1, 0, 1}, Exp(3), true, nullptr);
    EXPECT_EQ(world->playerUpdateManager->gameDropInfos.size(), 1u);
    // Refused and logged, so the queue still holds the one earlier drop.
    world->DropPropToWorld({1, 0, 1}, nullptr, true, nullptr);
    EXPECT_EQ(world->playerUpdateManager->gameDropInfos.size(), 1u) << "a drop without a row is refused";
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "without a prop row"), 1);
    world->BigMapInfo->Category = MapCategory::Hopeless;
    // The hero takes this one directly, so the count stays at 1 on a hopeless map.
    world->DropPropToWorld({1, 0, 1}, Exp(3), true, nullptr);
    EXPECT_EQ(world->playerUpdateManager->gameDropInfos.size(), 1u);
    world->playerUpdateManager.reset();
}

TEST_F(PlayerRulesTest, SurvivalMinutesAndHealingReachTheBattleQuests) {
    // Opens the quest record that OnExitBattle closes at the end of the test; both act on static
    // state.
    SurvivalQuestsManager::OnEnterBattle();
    const auto total = [](SurvivalCompleteType type, int id) {
        return SurvivalQuestsManager::Value(type, id, QuestsOperator::Max);
    };
    rules.Update(kFrame);
    EXPECT_EQ(total(SurvivalCompleteType::Live, hero->MainWeaponId), 0) << "the first started frame reports minute 0";
    // 59.9 + 0.2 = 60.1 s, so this update crosses into minute 1.
    rules.battleDuration = 59.9f;
    rules.Update(0.2f);
    EXPECT_EQ(total(SurvivalCompleteType::Live, hero->MainWeaponId), 1);
    hero->StatsInfo->regen = 0.03f;  // 3 of 100
    hero->Health = 50;
    // Far enough on the clock for a heal to be due, whatever the earlier frames left behind.
    GameWorld::GameTime = 100;
    rules.UpdatePlayerHealth(*hero);
    EXPECT_EQ(total(SurvivalCompleteType::HealthRecover, -1), 3);
    EXPECT_EQ(total(SurvivalCompleteType::TotalHealthRecover, -1), 3);
    SurvivalQuestsManager::OnExitBattle();
}

TEST_F(PlayerRulesTest, ContactOnTheGroundPlaneQueuesOneCommandPerTouchingEnemy) {
    // Contact reaches to the sum of both radii plus a small gap, so the cases sit 0.02 either side
    // of that distance.
    const float reach = hero->BodyRadius + 0.5f + PlayerUpdateManager::ContactGap;  // zombies are 0.5 wide
    struct Case {
        const char* what;
        Vector3 at;
        int commands;
    };
    // The last case is 4 units up, so its real distance is above 4, but only x and z count.
    const Case cases[] = {
        {"just inside the margin", {reach - 0.02f, 0, 0}, 1},
        {"just outside", {reach + 0.02f, 0, 0}, 0},
        {"above, but touching on the ground plane", {0, 4, reach - 0.05f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Agent* enemy = Enemy(c.at);
        ASSERT_FLOAT_EQ(enemy->BodyRadius, 0.5f);
        // Cleared so that the 0.2 s danger time can only come from this case's contact.
        hero->SetDangerDuration(0);
        rules.CheckEnemyDamage(*hero);
        // The count is per check, not a running total: the first case gives 1 and the next one 0.
        EXPECT_EQ(QueuedCommands(), c.commands);
        EXPECT_FLOAT_EQ(hero->DangerDuration(), c.commands ? 0.2f : 0.0f);
        enemy->ForceDestroy();
    }
    Enemy({reach - 0.1f, 0, 0});
    Enemy({-(reach - 0.1f), 0, 0});
    rules.CheckEnemyDamage(*hero);
    // One check queues a command for each of the two enemies, one on either side of the hero.
    EXPECT_EQ(QueuedCommands(), 2);
}

TEST_F(PlayerRulesTest, EnemiesLeftFarBehindAreRecycledUnlessTheyMatter) {
    // The radius grows with the camera distance, so the cases are built from the scaled value.
    const float r = StaticDatas::EnemyRecycleRadius * world->CameraDistanceMul();
    struct Case {
        const char* what;
        float distance;
        EnemyGrade grade;
        bool extra, observes, recycled;
    };
    // A normal enemy goes beyond R, an extra one only beyond twice R: at 1.5 R it stays, at 2 R +
    // 1 it goes. Elites, bosses and observers stay even beyond R.
    const Case cases[] = {
        {"normal beyond R", r + 1, EnemyGrade::Normal, false, false, true},
        {"normal inside R", r - 1, EnemyGrade::Normal, false, false, false},
        {"elite beyond R", r + 1, EnemyGrade::Elite, false, false, false},
        {"boss beyond R", r + 1, EnemyGrade::Boss, false, false, false},
        {"observer beyond R", r + 1, EnemyGrade::Normal, false, true, false},
        {"extra between R and 2R", 1.5f * r, EnemyGrade::Normal, true, false, false},
        {"extra beyond 2R", 2 * r + 1, EnemyGrade::Normal, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Agent* enemy = Enemy({0, 0, c.distance}, c.grade, c.extra);
        enemy->IsObserveActors = c.observes;
        ASSERT_TRUE(Listed(enemy));
        // Called with no frame in between, so the enemy has not walked from the distance under
        // test.
        rules.CheckEnemyDamage(*hero);
        EXPECT_EQ(!enemy->IsAliving(), c.recycled);
        if (enemy->IsAliving()) enemy->ForceDestroy();
        // A pooled actor comes back as the next case's; no stale entry may name it.
        world->currentAgentEnemies.clear();
        world->extraAgentEnemies.clear();
    }
}

TEST_F(PlayerRulesTest, OnDefenseMapsNoEnemyHurtsOrIsRecycled) {
    // Set before the check: on another map the first enemy would touch the hero and the second, at
    // three times the radius, would be recycled.
    world->BigMapInfo->IsDefenseMode = true;
    Enemy({0.5f, 0, 0});
    Agent* far = Enemy({0, 0, StaticDatas::EnemyRecycleRadius * 3});
    rules.CheckEnemyDamage(*hero);
    EXPECT_EQ(QueuedCommands(), 0);
    EXPECT_TRUE(far->IsAliving());
}

TEST_F(PlayerRulesTest, OnHopelessMapsOnlyEnemiesFarBehindTheLineAreRecycled) {
    world->BigMapInfo->Category = MapCategory::Hopeless;
    engine::GameObject* line = engine::GameObject::Create("DefensiveLine");
    made.emplace_back(line);
    line->transform()->SetPosition({0, 0, -3});  // facing +z, towards the field
    auto* box = line->AddComponent<engine::BoxCollider>();
    // A depth of 0.2 puts the front face 0.1 ahead of the line's centre, at z = -2.9.
    box->SetSize({60, 2, 0.2f});
    world->DefensiveLine = line->transform();
    world->DefensiveLineCollider = box;
    // Measured from the line, not from the hero, and only backwards.
    const float r = StaticDatas::HopelessEnemyRecycleBackDis;
    struct Case {
        const char* what;
        float z;
        int commands;
        bool recycled;
    };
    // At the line, the enemy's centre is at -3 + 0.1 + 0.5 + 0.1 = -2.3, so its body of radius 0.5
    // ends 0.1 before the front face and is still in contact. An enemy farther than R in front
    // stays, while one just past R behind goes.
    const Case cases[] = {
        {"at the line", -3 + 0.1f + 0.5f + 0.1f, 1, false},
        {"far in front", -3 + r + 5, 0, false},
        {"far behind", -3 - r - 1, 0, true},
        {"behind, within R", -3 - r + 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Agent* enemy = Enemy({0, 0, c.z});
        rules.CheckEnemyDamage(*hero);
        // An enemy behind the line but within R is neither recycled nor counted as contact.
        EXPECT_EQ(QueuedCommands(), c.commands);
        EXPECT_EQ(!enemy->IsAliving(), c.recycled);
        if (enemy->IsAliving()) enemy->ForceDestroy();
        // A pooled actor comes back as the next case's; no stale entry may name it.
        world->currentAgentEnemies.clear();
        world->extraAgentEnemies.clear();
    }
}

TEST_F(PlayerRulesTest, ContactHitsDoNotGrowWithTheFrameRate) {
    // The hero's short invulnerability after a hit takes one contact hit per stretch, however many
    // frames (and commands) that stretch holds.
    int hitsAt[2] = {0, 0};
    // The same second of battle, once as 60 frames and once as 30.
    const float steps[2] = {1.0f / 60.0f, 1.0f / 30.0f};
    for (int run = 0; run < 2; ++run) {
        Agent* enemy = Enemy({0.6f, 0, 0});
        TakeIn();
        hero->Health = hero->MaxHealth();
        hero->MaxHealth();
        StepFrames(30);  // past any invulnerability of an earlier run
        const int frames = static_cast<int>(std::lround(1.0f / steps[run]));
        for (int frame = 0; frame < frames; ++frame) {
            // Advances the clock by the tested step; the invulnerability could not run out
            // otherwise.
            runtime.Step(steps[run]);
            // Both are put back each frame, since the crowd may move them apart and end the
            // contact.
            enemy->transform()->SetPosition({0.6f, 0, 0});
            hero->transform()->SetPosition({0, 0, 0});
            const float before = hero->Health;
            rules.Update(steps[run]);
            if (hero->Health < before) ++hitsAt[run];
            // Refilled so that the hero survives the run and the next hit shows as a loss again.
            hero->Health = hero->MaxHealth();
        }
        enemy->ForceDestroy();
    }
    EXPECT_GT(hitsAt[0], 1);
    // One hit of difference is allowed, because the end of a stretch is only noticed on a whole
    // frame.
    EXPECT_NEAR(hitsAt[0], hitsAt[1], 1);
}

TEST_F(PlayerRulesTest, RegenerationHealsAtLeastOneEveryFiveSecondsOfBattleClock) {
    hero->StatsInfo->regen = 0.001f;  // 0.1 of 100 health: rounds up to 1
    hero->StatsInfo->regenPower = 0;
    hero->Health = 50;
    struct Step {
        float clock;
        float health;
    };
    // Heals fall due at 5 and 10 on the clock; just before each, at 4.9 and 9.9, health must not
    // change.
    for (const Step& s : {Step{4.9f, 50}, Step{5, 51}, Step{9.9f, 51}, Step{10, 52}}) {
        GameWorld::GameTime = s.clock;
        rules.UpdatePlayerHealth(*hero);
        EXPECT_FLOAT_EQ(hero->Health, s.health) << s.clock;
    }
    // Without regeneration the stamp stays, so a bonus gained later heals at once.
    hero->StatsInfo->regen = 0;
    GameWorld::GameTime = 16;
    rules.UpdatePlayerHealth(*hero);
    hero->StatsInfo->regen = 0.001f;
    // The last heal was at 10, so 6.5 s have passed and one is due. Had the call at 16 moved the
    // stamp, only 0.5 s would have passed and health would stay at 52.
    GameWorld::GameTime = 16.5f;
    rules.UpdatePlayerHealth(*hero);
    EXPECT_FLOAT_EQ(hero->Health, 53);
}

TEST_F(PlayerRulesTest, AtTheExpPropLimitExpDropsFoldIntoOneStorageProp) {
    // The two props made below already fill this limit.
    StaticDatas::MaxExpPropCount = 2;
    // Moves the last check back by a full interval, so the next call counts the props at once.
    rules.lastExpStorageCheckTime = engine::Time::time() - PlayerUpdateManager::ExpStorageCheckInterval;
    MakeProp({5, 0, 0}, *Exp(1));
    MakeProp({6, 0, 0}, *Exp(1));
    // Empties the record only; both props stay alive and count towards the limit.
    dropped.clear();
    // Three drops become one prop worth 5 + 4 + 3 = 12.
    for (int value : {5, 4, 3}) rules.AddGameDropInfo({{1, 0, 1}, Exp(value), false, nullptr});
    rules.GenerateDroppedItems(*hero);
    ASSERT_EQ(dropped.size(), 1u);
    SurvivalPropBase* storage = dropped[0].Get();
    EXPECT_EQ(storage->Info->Id, PlayerUpdateManager::ExpStoragePropId);
    EXPECT_EQ(storage->Info->Params, std::vector<int>{12});
    EXPECT_FALSE(storage->Info->IsResultAtDrop);
    EXPECT_TRUE(rules.gameDropInfos.empty());

    // Picked up before the next check: later exp drops as it is instead of vanishing into it.
    storage->isDead = true;
    rules.lastExpStorageCheckTime = engine::Time::time();  // the next check is not due yet
    rules.AddGameDropInfo({{2, 0, 2}, Exp(7), false, nullptr});
    rules.GenerateDroppedItems(*hero);
    ASSERT_EQ(dropped.size(), 2u);
    // The drop keeps its own row and value, so its 7 experience is not added to a prop that is
    // gone.
    EXPECT_EQ(dropped[1]->Info->Id, 800);
    EXPECT_EQ(dropped[1]->Info->Params, std::vector<int>{7});
}

TEST_F(PlayerRulesTest, OneFailingDropIsLoggedAndTheOthersStillDrop) {
    failingPropId = 801;
    // High enough that the experience drops are not folded and each spawns by itself.
    StaticDatas::MaxExpPropCount = 1000;
    for (int id : {800, 801, 803}) rules.AddGameDropInfo({{1, 0, 1}, Exp(1, id), false, nullptr});
    // A drop without a row fails in a second way, with its own log line.
    rules.AddGameDropInfo({{1, 0, 1}, nullptr, false, nullptr});
    rules.GenerateDroppedItems(*hero);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0]->Info->Id, 800);
    EXPECT_EQ(dropped[1]->Info->Id, 803);
    // Failed drops leave the queue too, so they are not tried again in the next frame.
    EXPECT_TRUE(rules.gameDropInfos.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "a drop failed: no template"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no prop row"), 1);
}

TEST_F(PlayerRulesTest, AToolHitsOncePerSwingAtTheFirstFramePastItsDelay) {
    engine::GameObject* object = engine::GameObject::Create("Tree");
    made.emplace_back(object);
    // Straight ahead of the hero, whose rotation is set to face +z below.
    object->transform()->SetPosition({0, 0, 1.5f});
    Unit* tree = object->AddComponent<Unit>();
    tree->StackType = StackType::Wood;
    TroopInfo kind;
    kind.Id = 9100;
    // The optional part of the row must exist before its health is set.
    kind.Info.emplace();
    kind.Info->maxHp = 100;
    tree->Init(kind);
    // Filed by hand, because this unit was not spawned through the world.
    world->currentUnitEnemies[tree->UniqueId] = tree;
    hero->transform()->SetRotation(engine::Quaternion::identity);
    hero->UseTool(tree);
    const auto tool = ToolSystem::GetToolInfo(StackType::Wood);
    ASSERT_TRUE(tool);
    // The hit must fall inside the swing, or the frame arithmetic below would not hold.
    ASSERT_LT(tool->HurtDelay, tool->AttackInterval);
    std::vector<int> hitFrames;
    // Enough frames for three full swings, rounded up.
    const int frames = static_cast<int>(std::ceil(3 * tool->AttackInterval / kFrame));
    // Counting from 1 makes frame * kFrame the swing time after that call.
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = tree->Health;
        rules.CheckToolDamageForUnits(*hero, kFrame);
        if (tree->Health < before) hitFrames.push_back(frame);
    }
    ASSERT_GE(hitFrames.size(), 2u);
    // The first frame whose swing time reaches past the delay (the frame before it did not).
    EXPECT_GE(static_cast<float>(hitFrames[0]) * kFrame, tool->HurtDelay - 1e-4f);
    EXPECT_LT(static_cast<float>(hitFrames[0] - 1) * kFrame, tool->HurtDelay + 1e-4f);
    // Three swings may hit three times at most; more would mean a swing hit twice.
    EXPECT_LE(hitFrames.size(), 3u);
    for (std::size_t i = 1; i < hitFrames.size(); ++i) {
        // Hits are one attack interval apart, give or take two frames of rounding.
        EXPECT_NEAR(static_cast<float>(hitFrames[i] - hitFrames[i - 1]) * kFrame, tool->AttackInterval, 2 * kFrame);
    }
    // The table holds a plain pointer to the tree, which TearDown is about to destroy.
    world->currentUnitEnemies.clear();
}

}  // namespace
