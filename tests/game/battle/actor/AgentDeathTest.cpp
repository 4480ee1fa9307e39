// Death, revival, pick-ups and level-ups of actors.

#include "engine/object/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"
#include "game/ui/hub/root/GameMenu.h"

namespace agenttest {
namespace {

// A weapon whose death action takes `duration` seconds (or which has none), counting its calls.
class CountingWeapon : public BulletAgent {
public:
    // Seconds that OnDied reports to the actor, which holds back its dissolve for the longest of
    // them.
    float duration = 0;
    int diedCalls = 0;
    int restartCalls = 0;
    // The base is not called, so a death here only counts and reports its length.
    float OnDied() override {
        ++diedCalls;
        return duration;
    }
    void Restart() override { ++restartCalls; }
};

// The weapon is put straight into the actor's list. The onDied argument decides its part in a
// death: a death weapon is asked for its duration and stays visible while it acts, any other is
// hidden at once.
CountingWeapon* AddWeapon(Agent* agent, bool onDied, float duration) {
    engine::GameObject* object = Child(agent->gameObject(), onDied ? "DeathWeapon" : "Weapon");
    auto* weapon = object->AddComponent<CountingWeapon>();
    weapon->isTriggerOnDied = onDied;
    weapon->duration = duration;
    weapon->Holder = agent;
    agent->weapons.emplace_back(weapon);
    return weapon;
}

// Reads the fade from the renderer of the child "Body", which the actor must have. 1 is fully
// visible, and the value falls as the body fades.
float Dissolve(Agent* agent) {
    return agent->transform()->Find("Body")->GetComponent<engine::Renderer>()->EffectiveFloat("_Dissolve", 0);
}

class AgentDeathTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        // Set after the base SetUp and cleared before the base TearDown, so the world is touched
        // only while the base fixture has it up.
        world->playStarted = true;
    }
    void TearDown() override {
        world->playStarted = false;
        AgentTest::TearDown();
    }

    // Default stats and 200 health give fixed numbers to reckon with: a revival at half power, for
    // example, must give 100.
    Agent* Hero() {
        Agent* hero = SpawnHero();
        hero->StatsInfo = ::StatsInfo{};
        hero->SetMaxHealth(200);
        hero->Health = 200;
        return hero;
    }
    Agent* EnemyAt(engine::Vector3 position, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = Spawn(1001, EnemyGrade::Normal, groupId);
        agent->transform()->SetPosition(position);
        agent->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        agent->SetMaxHealth(200);
        agent->Health = 200;
        return agent;
    }
    // Params is a positional row whose meaning depends on the action, such as radius, then amount,
    // for Damage.
    static PropInfo Prop(PropAction action, std::vector<int> params) {
        PropInfo info;
        info.Id = 5;
        info.Action = action;
        info.Params = std::move(params);
        return info;
    }
};

TEST_F(AgentDeathTest, AnEnemyDiesOnceDissolvesAndGoesBackToItsPool) {
    Agent* zombie = Spawn(1001);
    // The reference outlives the actor's return to its pool, so the object can still be asked
    // whether it was switched off.
    engine::Ref<engine::GameObject> object(zombie->gameObject());
    zombie->ForceDead();
    // The second call must change nothing; the kill count of 1 below would show a death handled
    // twice.
    zombie->ForceDead();
    EXPECT_FALSE(zombie->IsAliving());
    EXPECT_TRUE(zombie->IsDroppingOff);
    StepFrames(10);
    // Still fading: reported only once the dissolve has run down.
    EXPECT_EQ(world->TotalKillCount, 0);
    StepFrames(60);
    EXPECT_EQ(world->TotalKillCount, 1);
    EXPECT_EQ(world->KillCountDic[1001], 1);
    EXPECT_TRUE(zombie->IsDeathThorough);
    EXPECT_FALSE(object->activeSelf());
}

// Durations of 0.5, 2 and 5 s tell the possible rules apart: only the longest death weapon may
// count, so the fade starts after 2 s, neither at 0.5 s nor at 5 s.
TEST_F(AgentDeathTest, AnEnemyWaitsForItsLongestDeathWeaponBeforeItDissolves) {
    Agent* zombie = Spawn(1001);
    CountingWeapon* shortAction = AddWeapon(zombie, true, 0.5f);
    CountingWeapon* longAction = AddWeapon(zombie, true, 2);
    CountingWeapon* plain = AddWeapon(zombie, false, 5);
    zombie->ForceDead();
    EXPECT_EQ(shortAction->diedCalls, 1);
    EXPECT_EQ(longAction->diedCalls, 1);
    EXPECT_EQ(plain->diedCalls, 0);
    EXPECT_FALSE(plain->gameObject()->activeSelf());

    StepFrames(114);  // 1.9 s
    EXPECT_FLOAT_EQ(Dissolve(zombie), 1);
    EXPECT_TRUE(longAction->gameObject()->activeSelf());
    // 126 frames make 2.1 s, just past the longer action, and both death weapons are hidden by
    // then.
    StepFrames(12);
    EXPECT_FALSE(shortAction->gameObject()->activeSelf());
    EXPECT_FALSE(longAction->gameObject()->activeSelf());

    // The fade stops at its first value of 0.2 or less, and only then is the death reported.
    float last = Dissolve(zombie);
    // The value is read before each step, so the loop leaves the last one seen before the death
    // was reported. The limit of 120 frames ends the loop if no report comes.
    for (int frame = 0; frame < 120 && world->TotalKillCount == 0; ++frame) {
        last = Dissolve(zombie);
        StepFrames(1);
    }
    EXPECT_EQ(world->TotalKillCount, 1);
    EXPECT_LE(last, 0.2f);
    // The fade loses 1 per second, so one frame takes off about 0.017. The first value at or under
    // 0.2 must therefore lie above about 0.183, with a little room for rounding.
    EXPECT_GT(last, 0.2f - kFrame - 1e-4f);
}

// The delay runs on real time, but the revival itself waits for the pause to end. After 90 paused
// frames, 1.5 s, the hero is still dead, and the first frame after the pause brings it back.
TEST_F(AgentDeathTest, TheHeroRevivesOnceAfterOneRealSecondEvenWhenThePauseEnds) {
    Agent* hero = Hero();
    hero->StatsInfo->revivals = 1;
    hero->StatsInfo->revivalHpPower = 0.5f;
    CountingWeapon* gun = AddWeapon(hero, false, 0);
    engine::GameObject* menuObject = engine::GameObject::Create("Menu");
    GameMenu* menu = menuObject->AddComponent<GameMenu>();
    GameMenu::Instance = menu;
    // The menu starts Ready on its first frame; the battle's state is set after it.
    StepFrames(1);
    menu->state = GameState::Playing;

    hero->ForceDead();
    // Suspending the world and stopping the time scale together make up the pause; both are undone
    // below.
    world->IsSuspended = true;
    engine::Time::SetTimeScale(0);
    StepFrames(90);
    EXPECT_FALSE(hero->IsAliving());
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    world->IsSuspended = false;
    engine::Time::SetTimeScale(1);
    StepFrames(1);
    EXPECT_TRUE(hero->IsAliving());
    EXPECT_FLOAT_EQ(hero->Health, 100);
    EXPECT_EQ(hero->Revivals, 1);
    EXPECT_EQ(hero->ReliveCount, 1);
    // The full duration is still left because this is the very frame of the revival.
    EXPECT_FLOAT_EQ(hero->InvincibleDuration(), StaticDatas::ReliveInvincibleDuration);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_EQ(gun->restartCalls, 1);

    // No revival left: the second death is reported and stays.
    hero->ForceDead();
    // 1.5 s is longer than the revival delay, so a wrongly granted second revival would show here.
    StepFrames(90);
    EXPECT_FALSE(hero->IsAliving());
    EXPECT_EQ(hero->ReliveCount, 1);
    EXPECT_EQ(world->PlayerDeathCount, 1);
    // Instance is static and would outlive this test, so it is cleared before the menu is
    // destroyed.
    GameMenu::Instance.Reset();
    engine::Object::Destroy(menuObject);
}

TEST_F(AgentDeathTest, ExperienceAndLevelUpProps) {
    Agent* hero = Hero();
    world->LevelSpawnCount = 25;
    hero->OnDropPicked(Prop(PropAction::EXP, {5, 10}), 0);
    EXPECT_EQ(hero->Exp, 15);
    // Rows with too few parameters or a zero step read missing entries as 0 instead of past the list.
    hero->OnDropPicked(Prop(PropAction::EXP, {5, 0}), 0);
    hero->OnDropPicked(Prop(PropAction::Coin, {}), 0);
    // The row {5, 0} adds just its 5 to the 15 from before, and the empty coin row adds nothing.
    EXPECT_EQ(hero->Exp, 20);
    EXPECT_EQ(world->LevelRewardCoinCount, 0);

    hero->OnDropPicked(Prop(PropAction::LevelUp, {}), 0);
    EXPECT_EQ(hero->StatsInfo->level, 2);
    // The 20 points gathered before are not carried over as they were: the new level starts at 1.
    EXPECT_EQ(hero->Exp, 1);
    EXPECT_TRUE(world->NeedToLevelUp);
}

TEST_F(AgentDeathTest, ThreeLevelsAtOnceComeOneTenthOfASecondApart) {
    Agent* hero = Hero();
    // The levels cost 250, 750 and 1250, growing by 500 each time. Three times the base plus three
    // times the growth is 750 + 1500 = 2250, exactly their sum, so no points are left at the end.
    const int exp = StaticDatas::PlayerLevelUpBaseExp * 3 + StaticDatas::PlayerLevelUpGrowExp * 3;  // 250 + 750 + 1250
    // The first level comes within the call itself; the other two are left to later frames, which
    // IsLevelUpChecking announces.
    hero->CheckLevelUp(exp);
    EXPECT_EQ(hero->StatsInfo->level, 2);
    EXPECT_TRUE(hero->IsLevelUpChecking);
    world->NeedToLevelUp = false;
    // The battle world serves the flag after the frame that set it.
    int served = 0;
    GameEventManager::AddEventListener(GameEvents::LevelUp, EventHandler<>(this, [&] { ++served; }));
    runtime.StepFrames(5, 0.02f);  // 0.1 s
    EXPECT_EQ(hero->StatsInfo->level, 3);
    EXPECT_EQ(served, 1);
    // Only the first of the delayed levels is counted, and the listener must not outlive the local
    // counter it refers to.
    GameEventManager::RemoveAllEventListeners(this);
    runtime.StepFrames(6, 0.02f);
    EXPECT_EQ(hero->StatsInfo->level, 4);
    // Another 0.12 s brings no fifth level, since the points are used up.
    runtime.StepFrames(6, 0.02f);
    EXPECT_EQ(hero->StatsInfo->level, 4);
    EXPECT_EQ(hero->Exp, 0);
    EXPECT_FALSE(hero->IsLevelUpChecking);
}

// The row means radius 3 and damage 50. The friend stands well inside the radius and the hero at
// its centre, so both are spared by their group and not by distance.
TEST_F(AgentDeathTest, DamagePropsHurtTheEnemiesAroundTheHero) {
    Agent* hero = Hero();
    Agent* near = EnemyAt({0, 0, 2});
    Agent* far = EnemyAt({0, 0, 5});
    Agent* friendly = EnemyAt({1, 0, 0}, AgentUtils::GroupFriendId);
    hero->OnDropPicked(Prop(PropAction::Damage, {3, 50}), 0);
    EXPECT_LT(near->Health, 200);
    EXPECT_FLOAT_EQ(far->Health, 200);
    EXPECT_FLOAT_EQ(friendly->Health, 200);
    EXPECT_FLOAT_EQ(hero->Health, 200);

    // A third parameter other than 1 kills without drops.
    struct Case {
        std::vector<int> params;
        bool droppingOff;
    };
    // A missing third parameter acts like 1. The damage of 100000 is far above the 200 health, so
    // each victim dies and only IsDroppingOff differs.
    const Case cases[] = {{{3, 100000}, false}, {{3, 100000, 1}, false}, {{3, 100000, 0}, true}};
    for (const Case& c : cases) {
        Agent* victim = EnemyAt({0, 0, 1});
        hero->OnDropPicked(Prop(PropAction::Damage, c.params), 0);
        EXPECT_FALSE(victim->IsAliving());
        EXPECT_EQ(victim->IsDroppingOff, c.droppingOff) << c.params.size();
    }
}

// The row means radius 3 and 2 s. The second freeze arrives at 1 s and so ends at 3 s, which must
// hold the enemy past the end of the first at 2 s.
TEST_F(AgentDeathTest, FreezePropsHoldTheEnemiesAroundTheHeroUntilTheLastFreezeEnds) {
    Agent* hero = Hero();
    Agent* near = EnemyAt({0, 0, 2});
    Agent* far = EnemyAt({0, 0, 5});
    hero->OnDropPicked(Prop(PropAction::Freeze, {3, 2}), 0);
    EXPECT_TRUE(near->IsFreeze());
    EXPECT_FALSE(far->IsFreeze());
    StepFrames(60);
    hero->OnDropPicked(Prop(PropAction::Freeze, {3, 2}), 0);
    StepFrames(66);  // 2.1 s: the first freeze is over, the second holds
    EXPECT_TRUE(near->IsFreeze());
    // 3.1 s in all, just past the end of the second freeze.
    StepFrames(60);
    EXPECT_FALSE(near->IsFreeze());
    // A row without a duration freezes nothing.
    hero->OnDropPicked(Prop(PropAction::Freeze, {3}), 0);
    EXPECT_FALSE(near->IsFreeze());
}

}  // namespace
}  // namespace agenttest
