// The actor's radius checks, with their order of Inside and Outside, and the bullet buffs a hit leaves
// on the actor, on a scripted battle clock.

#include "AgentTriggersFixture.h"

namespace agenttest {
namespace {

// ---- Radius checks ----

class AgentRadiusCheckTest : public AgentTriggersTest {
protected:
    // Set by Watch, which each test must call before it updates this actor.
    Agent* owner = nullptr;
    // The row has to be registered under its id before the actor can add it by that id. The
    // actor's own triggers are cleared first, so each drop a test sees comes from this one row and
    // the single check it makes.
    void Watch(std::string row) {
        AddTrigger(9701, row);
        owner = At(1001, {0, 0, 0}, AgentUtils::GroupFriendId);
        owner->ClearEventTriggers();
        owner->AddEventTrigger(9701);
        ASSERT_TRUE(owner->AgentInOutChecks() && owner->AgentInOutChecks()->size() == 1u);
    }
};

TEST_F(AgentRadiusCheckTest, NothingFiresDuringTheDelay) {
    Watch(R"({"triggerPlace": 12288, "buffPlace": "Inside", "triggerAmount": 0, "eventType": "SpawnProp", "SpawnPropIds": [501],
              "triggerClassIds": [1001], "Radius": 5, "delayTime": 2})");
    At(1001, {0, 0, 2});
    // The neighbour is inside the radius from the start, at a distance of 2 out of 5, so only the
    // delay can hold the trigger back.
    for (float at = 0.15f; at < 2.0f; at += 0.15f) UpdateAt(*owner, at);
    EXPECT_TRUE(drops.empty());
    UpdateAt(*owner, 2.1f);
    // One drop, although many checks saw the neighbour during the delay: those were not saved up.
    EXPECT_EQ(drops.size(), 1u);
}

// Each firing drops a prop at the place of the actor that caused it, so the list of drops shows
// both who fired the trigger and in what order. A triggerAmount of 0 does not cap the firings.
TEST_F(AgentRadiusCheckTest, EntriesInTheOrderFoundAndALeaveBeforeAnEntry) {
    Watch(R"({"triggerPlace": 12288, "buffPlace": "Inside", "triggerAmount": 0, "eventType": "SpawnProp", "SpawnPropIds": [501],
              "triggerClassIds": [1001], "Radius": 5})");
    Agent* first = At(1001, {0, 0, 2});
    Agent* second = At(1001, {0, 0, 3});
    At(1001, {0, 0, 9});                                   // too far
    // Near enough to count, and left out only because it is dead.
    At(1001, {0, 0, 1}, AgentUtils::GroupPlayerId)->SetAgentState(AgentState::Died);  // never counts
    UpdateAt(*owner, 0.2f);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 2));
    EXPECT_EQ(drops[1], Vector3(0, 0, 3));
    UpdateAt(*owner, 0.4f);
    EXPECT_EQ(drops.size(), 2u) << "no second entry while they stay";

    drops.clear();
    // In the next check one actor has left, one has stayed and one is new. The one that stays
    // causes nothing.
    first->transform()->SetPosition({0, 0, 20});
    Agent* third = At(1001, {0, 0, 4});
    UpdateAt(*owner, 0.6f);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 20)) << "the leave first";
    EXPECT_EQ(drops[1], third->FeetPosition());
    (void)second;
}

// The leave fires the trigger and also resets it, so the newcomer at distance 4, found in the same
// check, must not fire it any more.
TEST_F(AgentRadiusCheckTest, ALeaveThatResetsTheTriggerStopsTheEntriesOfThatCheck) {
    Watch(R"({"triggerPlace": 12288, "resetPlace": "Outside", "triggerAmount": 0, "eventType": "SpawnProp",
              "SpawnPropIds": [501], "triggerClassIds": [1001], "Radius": 5})");
    Agent* leaving = At(1001, {0, 0, 2});
    UpdateAt(*owner, 0.2f);
    // Drops the record of the first entry, so that the list holds only what the second check
    // causes.
    drops.clear();
    leaving->transform()->SetPosition({0, 0, 20});
    At(1001, {0, 0, 4});
    UpdateAt(*owner, 0.4f);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 20));
}

// The reset lets each actor inside leave once, in the reverse of the order they were found: the
// one at 3 and then the one at 2.
TEST_F(AgentRadiusCheckTest, AfterAResetTheActorsInsideLeaveOnceAndAreNotCountedAgain) {
    Watch(R"({"triggerPlace": 12288, "buffPlace": "Inside", "triggerAmount": 0, "eventType": "SpawnProp", "SpawnPropIds": [501],
              "triggerClassIds": [1001], "Radius": 5})");
    At(1001, {0, 0, 2});
    At(1001, {0, 0, 3});
    UpdateAt(*owner, 0.2f);
    drops.clear();
    owner->ResetRadiusChecks();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 3)) << "the last one first";
    EXPECT_EQ(drops[1], Vector3(0, 0, 2));
    drops.clear();
    // Both actors still stand inside the radius, so later checks would report them as new entries
    // if the reset had left the trigger able to count them.
    for (float at = 0.4f; at < 1.0f; at += 0.2f) UpdateAt(*owner, at);
    EXPECT_TRUE(drops.empty()) << "without class ids nobody counts";
}

// ---- Bullet buffs ----

std::shared_ptr<BulletBuffData> Buff(BulletBuffType type, float power, BulletBuffAction action, float duration = 10,
                                     int value = 0) {
    // Which field matters depends on the type in these tests: Speed works with the power, DOT with
    // the value and Freeze with the duration alone.
    auto buff = std::make_shared<BulletBuffData>();
    buff->BuffType = type;
    buff->BuffPower = power;
    buff->BuffAction = action;
    buff->BuffDuration = duration;
    buff->BuffValue = value;
    return buff;
}

TEST_F(AgentTriggersTest, AnIdenticalFreezeOnlyRefreshesTheRunningOne) {
    engine::GameObject* effect = engine::GameObject::CreateTemplate("FreezeFx");
    templates.emplace_back(effect);
    Agent* zombie = At(1001, {0, 0, 0});
    auto freeze = Buff(BulletBuffType::Freeze, 0, BulletBuffAction::Add, 2);
    freeze->BuffEffect = effect;
    zombie->OnBuff(freeze, nullptr, nullptr);
    EXPECT_FLOAT_EQ(zombie->freezeDuration, 2);
    ASSERT_EQ(zombie->BuffDict()[BulletBuffType::Freeze].size(), 1u);
    // Kept only to compare identity: the second arrival must leave this same effect in place.
    const engine::Transform* shown = zombie->BuffDict()[BulletBuffType::Freeze][0].BuffEffectInst.Get();
    ASSERT_NE(shown, nullptr);
    // Puts the freeze 1.5 s into its 2 s, with 0.5 s left. The second arrival takes the elapsed
    // time back to 0 but adds no entry to the list.
    zombie->BuffDict()[BulletBuffType::Freeze][0].BuffElaspe = 1.5f;
    zombie->freezeDuration = 0.5f;
    zombie->OnBuff(freeze, nullptr, nullptr);
    ASSERT_EQ(zombie->BuffDict()[BulletBuffType::Freeze].size(), 1u);
    EXPECT_FLOAT_EQ(zombie->BuffDict()[BulletBuffType::Freeze][0].BuffElaspe, 0);
    EXPECT_EQ(zombie->BuffDict()[BulletBuffType::Freeze][0].BuffEffectInst.Get(), shown) << "no second effect";
    EXPECT_FLOAT_EQ(zombie->freezeDuration, 0.5f) << "the arrival does not set the freeze";
}

// Starting from 0.8, adding 0.3 gives 1.1, which is cut to 1, while Max keeps 0.8 because it is
// larger than 0.3.
TEST_F(AgentTriggersTest, SlowAddsOrKeepsTheLargerAndClampsAtOne) {
    struct Case {
        BulletBuffAction action;
        float expected;
    } cases[] = {{BulletBuffAction::Add, 1.0f}, {BulletBuffAction::Max, 0.8f}};
    for (const Case& c : cases) {
        Agent* zombie = At(1001, {0, 0, 0});
        zombie->debuffSpeedFactor = 0.8f;
        zombie->OnBuff(Buff(BulletBuffType::Speed, 0.3f, c.action), nullptr, nullptr);
        EXPECT_FLOAT_EQ(zombie->debuffSpeedFactor, c.expected) << static_cast<int>(c.action);
    }
}

TEST_F(AgentTriggersTest, DamageOverTimeTicksEveryThreeTenthsWithTheSumOfAddedBuffs) {
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->SetMaxHealth(1000);
    zombie->Health = 1000;
    // Without armor the health lost equals the plain sum of the buffs, 4 + 6 = 10 for each tick.
    if (zombie->StatsInfo) zombie->StatsInfo->armor = 0;
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 10, 4), nullptr, nullptr);
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 10, 6), nullptr, nullptr);
    struct Step {
        float at;
        float lost;
    } steps[] = {{0.1f, 0}, {0.2f, 0}, {0.35f, 10}, {0.5f, 10}, {0.6f, 10}, {0.7f, 20}, {1.1f, 30}};
    for (const Step& s : steps) {
        GameWorld::GameTime = s.at;
        // The buffs are run directly at the time just set, so no actor frame adds ticks of its own
        // between the steps.
        zombie->DoUpdateBuff();
        EXPECT_FLOAT_EQ(1000 - zombie->Health, s.lost) << "at " << s.at;
    }
}

TEST_F(AgentTriggersTest, AnEndedDamageOverTimeHitsNoMore) {
    AddTrigger(9851, R"({"triggerPlace": "Hit", "triggerAmount": 0})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9851);
    // The trigger counts the hits on the actor, which makes its TriggeredCount the measure of how
    // often the damage struck.
    const std::shared_ptr<BulletEventTrigger> hits = zombie->bulletEventTriggers[0];
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 0.5f, 4), nullptr, nullptr);
    for (int frame = 1; frame <= 60; ++frame) {
        // The clock is worked out from the frame number, so no rounding adds up, and it is set
        // before the step so that the actor's frame sees the new time.
        GameWorld::GameTime = frame * 0.05f;
        runtime.Step(0.05f);  // the actor's own frame runs its buffs
    }
    EXPECT_TRUE(zombie->BuffDict()[BulletBuffType::DOT].empty());
    // Without this the comparison at the end would also hold for a buff that never struck at all.
    EXPECT_GE(hits->TriggeredCount, 1) << "it hit while it ran";
    const int whileRunning = hits->TriggeredCount;
    // Another 3 s with the list already empty; the count must stand still.
    for (int frame = 61; frame <= 120; ++frame) {
        GameWorld::GameTime = frame * 0.05f;
        runtime.Step(0.05f);  // the actor's own frame runs its buffs
    }
    EXPECT_EQ(hits->TriggeredCount, whileRunning);
}

// A boss refuses a freeze on either kind of map, and the map category decides only whether it
// takes a slow. An actor of normal grade takes both even in a world boss battle.
TEST_F(AgentTriggersTest, BossesIgnoreFreezeAndSlowOnlyInAWorldBossBattle) {
    struct Case {
        EnemyGrade grade;
        bool worldBoss;
        BulletBuffType type;
        bool taken;
    } cases[] = {
        {EnemyGrade::Boss, false, BulletBuffType::Freeze, false}, {EnemyGrade::Boss, true, BulletBuffType::Freeze, false},
        {EnemyGrade::Boss, false, BulletBuffType::Speed, true},   {EnemyGrade::Boss, true, BulletBuffType::Speed, false},
        {EnemyGrade::Normal, true, BulletBuffType::Freeze, true}, {EnemyGrade::Normal, true, BulletBuffType::Speed, true},
    };
    for (const Case& c : cases) {
        // The map is in place before the actor is spawned and the buff arrives, so both already
        // see the category of this case.
        world->BigMapInfo = std::make_shared<BigMapInfo>();
        world->BigMapInfo->Category = c.worldBoss ? MapCategory::WorldBoss : MapCategory::Main;
        Agent* actor = Spawn(1001, c.grade);
        actor->OnBuff(Buff(c.type, 0.3f, BulletBuffAction::Add), nullptr, nullptr);
        // The count is asked first because indexing would add an empty list for a type that is
        // absent, and a list that is present but empty also means the buff was not taken.
        EXPECT_EQ(actor->BuffDict().count(c.type) && !actor->BuffDict()[c.type].empty(), c.taken)
            << static_cast<int>(c.grade) << " " << c.worldBoss << " " << static_cast<int>(c.type);
    }
    // The map is taken away again so that the world is left without the category of the last case.
    world->BigMapInfo = nullptr;
}

TEST_F(AgentTriggersTest, AFreezeEndsThroughTheBuffUpdate) {
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->OnBuff(Buff(BulletBuffType::Freeze, 0, BulletBuffAction::Add, 0.5f), nullptr, nullptr);
    EXPECT_TRUE(zombie->IsFreeze());
    // 20 frames are about 0.33 s, still inside the 0.5 s freeze; 20 more make about 0.67 s and
    // pass its end. Here the actor's own frames end it, with no direct call to the buff update.
    StepFrames(20);
    EXPECT_TRUE(zombie->IsFreeze());
    StepFrames(20);
    EXPECT_FALSE(zombie->IsFreeze());
    EXPECT_TRUE(zombie->BuffDict()[BulletBuffType::Freeze].empty()) << "emptied lists stay";
    // Once released the actor is not resumed again: a later knockback keeps going.
    zombie->MovementType = MovementType::Knockback;
    StepFrames(3);
    EXPECT_EQ(zombie->MovementType, MovementType::Knockback);
}

}  // namespace
}  // namespace agenttest
