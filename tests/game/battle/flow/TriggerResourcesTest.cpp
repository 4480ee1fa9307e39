// Trigger actions that reach into the battle: the boss tag, the player's prop pick, and the resource
// effects (a copied block, actors summoned from wood).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "game/battle/TestRows.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/defense/DefenseSystem.h"
#include "game/defense/WobblingStack.h"

namespace flowtest {
namespace {

using Game::Weapon::BulletEntity;
using Game::Weapon::BulletEventTrigger;
using engine::Vector3;

// Fires single trigger actions in a live battle and checks what they change in it: a bullet's
// target, props being picked, a carried stack, summoned actors, a revived holder. A test first
// calls StartWithHero, then makes a trigger from a JSON row and a bullet held by an actor. It
// fires either through Act, which takes the whole firing path, or through BulletEntity::DoAction,
// which runs the action alone. The object pools and the game time are shared by everything in the
// battle, so the tests clear leftovers or compare counts before and after.
class TriggerResourcesTest : public PropsTest {
protected:
    static std::shared_ptr<BulletEventTrigger> Trigger(std::string_view json) {
        return BulletEntity::ToEventTrigger(nullptr, battletest::TriggerRow(json));
    }
    // A standing bullet held by the actor, as an actor's own trigger carries.
    static BulletEntity* HeldBy(Agent* holder) {
        BulletEntity* bullet = BulletEntity::Create();
        bullet->Awake(nullptr, holder->FeetPosition(), engine::Quaternion::identity, nullptr);
        // Owner and holder are set after Awake and Reset, so nothing those two calls do can
        // replace them. The holder must exist already, since Awake is given its feet position.
        bullet->Reset();
        bullet->Hot().Owner = holder;
        bullet->Holder = holder;
        return bullet;
    }
    bool Act(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target = nullptr, float area = 1) {
        // Time moves on before every firing, so repeated firings of one trigger never share a game
        // time.
        GameWorld::GameTime += 1;
        // Passing the trigger's own place makes the firing match whatever place the row gave. The
        // result does not tell whether the action had an effect: it is true even when no boss is
        // found or no prop is picked.
        return BulletEntity::DoEventTrigger(bullet, trigger.triggerPlace, target, 100, area, trigger);
    }
    Unit* Tree(Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("Tree");
        object->tag = "Tree";
        object->AddComponent<engine::BoxCollider>();
        object->transform()->SetPosition(at);
        Unit* unit = object->AddComponent<Unit>();
        TroopInfo kind;
        // The kind's id is what marks the unit as a tree to the defense code; the tag and the
        // collider are already on the object when the Unit is added.
        kind.Id = DefenseSystem::TreeUnitId;
        unit->Init(kind);
        return unit;
    }
    WobblingStack* GiveStack(int capacity) {
        auto* stack = hero->gameObject()->AddComponent<WobblingStack>();
        // The stack sits on the hero's own object and is reached through its controller, so the
        // hero has to be in the battle before this is called.
        hero->Controller()->stack = stack;
        hero->Controller()->Capacity = capacity;
        return stack;
    }
};

TEST_F(TriggerResourcesTest, TheBossTagAimsAtALiveBossOfTheBattle) {
    StartWithHero();
    BulletEntity* bullet = HeldBy(hero);
    auto trigger = Trigger(R"({"triggerAmount": 0, "Tags": ["Boss"]})");
    // An ordinary enemy is on the field for the first firing, so an empty target shows that the
    // tag does not settle for just any enemy.
    Spawn(Vector3(6, 0, 0));
    ASSERT_TRUE(Act(*bullet, *trigger));
    EXPECT_FALSE(bullet->Hot().Target) << "no boss, no target";
    Agent* boss = Spawn(Vector3(0, 0, 8), EnemyGrade::Boss, kBossTroop);
    // The boss must be in the world's boss list before the second firing, or a missing target
    // would say nothing about the tag.
    ASSERT_TRUE(boss && world->currentAgentBoss.size() == 1);
    ASSERT_TRUE(Act(*bullet, *trigger));
    EXPECT_EQ(bullet->Hot().Target.Get(), boss);
}

TEST_F(TriggerResourcesTest, APlayersPropPickTakesThePropsInItsAreaOrAllOfThem) {
    StartWithHero();
    PropInfo& gem = Row(7, PropAction::EXP);
    struct Case {
        const char* name;
        bool heroHolds;
        float area;
        int picked;  // of a near and a far prop
    } cases[] = {
        {"area 1 reaches the near one", true, 1, 1},
        {"area 0 takes every prop", true, 0, 2},
        {"an enemy's bullet picks nothing", false, 0, 0},
    };
    Agent* enemy = Spawn(Vector3(30, 0, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Props of the previous case are removed first, so an area of 0 cannot reach them.
        for (SurvivalPropBase* prop : BatchPool<SurvivalPropBase>::Values()) prop->ForceDestroy();
        SurvivalPropBase* near = Lay(Vector3(0.5f, 0, 0), gem);
        SurvivalPropBase* far = Lay(Vector3(20, 0, 0), gem);
        ASSERT_TRUE(near && far);
        BulletEntity* bullet = HeldBy(c.heroHolds ? hero : enemy);
        // The temporary trigger lives until the end of the full expression, which covers the whole
        // call.
        ASSERT_TRUE(Act(*bullet, *Trigger(R"({"eventType": "AdsorptionProps", "triggerAmount": 0})"), nullptr, c.area));
        EXPECT_EQ(int(near->IsPicking) + int(far->IsPicking), c.picked);
        // The sum alone would accept the far prop in place of the near one; this pins the single
        // pick of the first case to the near prop.
        EXPECT_EQ(near->IsPicking, c.picked >= 1);
    }
}

TEST_F(TriggerResourcesTest, APickCountCopiesOnlyAResourceBlockOntoTheHoldersStack) {
    StartWithHero();
    // Room for 10 against a single copy in the whole table, so a full stack is never the reason
    // that nothing was copied.
    WobblingStack* stack = GiveStack(10);
    PropInfo& wood = Row(DefenseSystem::DefenseWoodPropId, PropAction::Blocks, {1, 1}, "Block");
    PropInfo& gem = Row(7, PropAction::EXP);
    auto* block = Lay<BlocksHandler>(Vector3(15, 0, 0), wood);
    SurvivalPropBase* other = Lay(Vector3(16, 0, 0), gem);
    ASSERT_TRUE(block && other);
    BulletEntity* bullet = HeldBy(hero);
    struct Case {
        const char* name;
        const char* values;
        IDamageable* target;
        int copied;
    } cases[] = {
        {"a block", "[1]", block, 1},
        {"no count", "[0]", block, 0},
        {"not a block", "[1]", other, 0},
        {"no target", "[1]", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stack and pool carry over from case to case, so each case is judged by the difference it
        // makes.
        const int carried = stack->Count;
        const int blocks = BatchPool<BlocksHandler>::Count();
        auto trigger = Trigger(std::string(R"({"eventType": "PickCount", "triggerAmount": 0, "Values": )") + c.values + "}");
        // The action itself: a prop (grade None) passes no graded firing test.
        BulletEntity::DoAction(*bullet, *trigger, c.target, 1);
        EXPECT_EQ(stack->Count - carried, c.copied);
        // The pool grows together with the stack: the carried block is a new one, not the lying
        // block moved.
        EXPECT_EQ(BatchPool<BlocksHandler>::Count() - blocks, c.copied);
    }
    EXPECT_TRUE(block->IsAliving()) << "the copied block stays where it lies";
}

TEST_F(TriggerResourcesTest, SummoningTakesWoodBlocksFirstThenTreesUpToTheMostAlive) {
    StartWithHero();
    // Only the test's own trees: the map's tiles may carry some.
    for (Unit* unit : BatchPool<Unit>::Values()) unit->ForceDespawn();
    // Despawned units are counted out of the pool after a step; the assertion below makes sure
    // that the two trees are the only ones.
    runtime.Step(kFrame);
    ASSERT_EQ(BatchPool<Unit>::Count(), 0);
    PropInfo& wood = Row(DefenseSystem::DefenseWoodPropId, PropAction::Blocks, {1, 1}, "Block");
    std::vector<BlocksHandler*> blocks{Lay<BlocksHandler>(Vector3(10, 0, 0), wood),
                                       Lay<BlocksHandler>(Vector3(12, 0, 0), wood)};
    std::vector<Unit*> trees{Tree(Vector3(0, 0, 10)), Tree(Vector3(0, 0, 12))};
    BulletEntity* bullet = HeldBy(hero);
    // In Values, 3 is how many actors one firing asks for and 4 is the most that may be alive at
    // once.
    auto trigger = Trigger(R"({"eventType": "SummonFromResource", "triggerAmount": 0, "Values": [1001, 3, 4]})");
    // The pool also holds the actors already in the battle, so the final check compares against
    // this number.
    const int enemiesBefore = static_cast<int>(BatchPool<Agent>::Count());

    ASSERT_TRUE(Act(*bullet, *trigger));
    ASSERT_TRUE(trigger->cachedAgents);
    // Three actors cost three pieces of wood: both blocks first, then one of the two trees.
    ASSERT_EQ(trigger->cachedAgents->size(), 3u);
    EXPECT_FALSE(blocks[0]->IsAliving());
    EXPECT_FALSE(blocks[1]->IsAliving());
    runtime.Step(kFrame);
    EXPECT_EQ(BatchPool<Unit>::Count(), 1) << "one tree went, one stands";
    for (const auto& summoned : *trigger->cachedAgents) {
        ASSERT_TRUE(summoned);
        // Summoned actors join the holder's side.
        EXPECT_EQ(summoned->GroupId, hero->GroupId);
    }

    // Four at most alive: one more, from the last tree; then there is no wood left.
    ASSERT_TRUE(Act(*bullet, *trigger));
    // The firing asks for 3, but with 3 alive and a limit of 4 there is room for one, paid for
    // with the last tree.
    EXPECT_EQ(trigger->cachedAgents->size(), 4u);
    runtime.Step(kFrame);
    EXPECT_EQ(BatchPool<Unit>::Count(), 0);
    // Dropping one entry makes room under the limit again (3 of 4), so the next firing can fail
    // only for lack of wood. The actor itself stays in the battle.
    trigger->cachedAgents->pop_back();
    logs.Clear();
    ASSERT_TRUE(Act(*bullet, *trigger));
    EXPECT_EQ(trigger->cachedAgents->size(), 3u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "No wood resources available for summoning"), 1);
    // Still four: the popped actor left only the trigger's list, and the last firing added none.
    EXPECT_EQ(static_cast<int>(BatchPool<Agent>::Count()) - enemiesBefore, 4);
}

TEST_F(TriggerResourcesTest, AutoRepairBringsBackOnlyADeadHolderAndABuildingWithoutItsRuinRecord) {
    StartWithHero();
    auto trigger = Trigger(R"({"eventType": "AutoRepair", "triggerAmount": 0})");
    for (bool building : {false, true}) {
        SCOPED_TRACE(building ? "a tower" : "an enemy");
        // The enemy of the first round is alive again when the tower is spawned, so the two stand
        // at different places.
        Agent* holder = Spawn(Vector3(building ? 8.0f : -8.0f, 0, 0));
        ASSERT_TRUE(holder);
        if (building) {
            // The row is copied before its type is changed, so other actors using the same row do
            // not become towers.
            auto tower = std::make_shared<TroopInfo>(*holder->Info());
            tower->TroopType = TroopType::Tower;
            holder->Init(tower, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
            ASSERT_TRUE(holder->IsBuilding());
        }
        BulletEntity* bullet = HeldBy(holder);
        // A revived holder ends at MaxHealth, so a value that stays at 50 shows that the action
        // did nothing.
        holder->Health = 50;
        BulletEntity::DoAction(*bullet, *trigger, nullptr, 1);
        EXPECT_FLOAT_EQ(holder->Health, 50) << "a living holder is left alone";
        holder->Die();
        Frames(1);
        // As the spawn events hear it once the death's report is sent; the object is still about.
        SpawnEventSystem::OnActorDied(holder, false);
        ASSERT_FALSE(holder->IsAliving());
        // Only the building gets a ruin record on death; for the enemy the expected value is
        // false.
        EXPECT_EQ(SpawnEventSystem::IsBuildingDestroyed(holder->UniqueId), building);
        BulletEntity::DoAction(*bullet, *trigger, nullptr, 1);
        Frames(1);  // a building's revival is a routine's, due the next frame
        EXPECT_TRUE(holder->IsAliving());
        EXPECT_FLOAT_EQ(holder->Health, holder->MaxHealth());
        // Revival must also clear the tower's ruin record, or the spawn events would go on
        // treating a standing tower as destroyed.
        EXPECT_FALSE(SpawnEventSystem::IsBuildingDestroyed(holder->UniqueId));
    }
}

}  // namespace
}  // namespace flowtest
