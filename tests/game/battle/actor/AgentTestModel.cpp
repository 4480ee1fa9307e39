/*
 * Checks the values an actor derives from its troop record, grade, group and fields. The tests
 * write those inputs directly and read the answers back without stepping a frame, so the getters
 * must work from the present state. Most actors come from the fixture's Spawn; one is left bare to
 * show the answers without a record, and the custom data test needs no battle at all.
 */
#include "game/data/StaticDatas.h"
#include "game/battle/actor/AgentTestFixture.h"

namespace agenttest {
namespace {

using AgentModelTest = AgentTest;

TEST_F(AgentModelTest, AnActorWithoutARecordAnswersNeutrally) {
    // Neither spawned nor initialised, so it has no troop record to read from.
    engine::GameObject* object = engine::GameObject::Create("Bare");
    Agent* agent = object->AddComponent<Agent>();
    EXPECT_EQ(agent->ClassId(), 0);
    EXPECT_EQ(agent->TroopType(), TroopType::None);
    EXPECT_FLOAT_EQ(agent->BodyScale(), 1);
    EXPECT_FALSE(agent->IsBuilding());
    EXPECT_FALSE(agent->IsPlayer());  // no hero exists
    const std::pair<EnemyGrade, float> forceScales[] = {
        {EnemyGrade::Normal, 1}, {EnemyGrade::Elite, 0.5f}, {EnemyGrade::Boss, 0}};
    // The grade is read at each call, so assigning the field is enough and no new Init is needed.
    for (const auto& [grade, scale] : forceScales) {
        agent->EnemyGrade = grade;
        EXPECT_FLOAT_EQ(agent->ForceScale(), scale);
    }
    // This object is not among those TearDown destroys, so the test has to do it.
    engine::Object::Destroy(object);
}

TEST_F(AgentModelTest, EveryTroopTypeButNoneAndNormalIsABuilding) {
    Agent* agent = Spawn(1001);
    for (TroopType type : {TroopType::None, TroopType::Normal, TroopType::BaseCamp, TroopType::Tower,
                           TroopType::Factory, TroopType::Resource, TroopType::Player}) {
        // A changed copy goes through Init; the shared table record keeps its own type.
        auto troop = std::make_shared<TroopInfo>(*Troop(1001));
        troop->TroopType = type;
        agent->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
        const bool building = type != TroopType::None && type != TroopType::Normal;
        EXPECT_EQ(agent->IsBuilding(), building) << static_cast<int>(type);
        EXPECT_EQ(agent->IsRepairable(), building);
        EXPECT_EQ(agent->IsMoveRestricted(), building);
    }
    agent->freezeDuration = 1;
    EXPECT_TRUE(agent->IsMoveRestricted());
}

TEST_F(AgentModelTest, VelocitySpeedAndPushing) {
    Agent* boss = Spawn(1003, EnemyGrade::Boss);
    // Movement velocity alone leaves the boss's current velocity at zero, while a push force shows
    // in full.
    boss->MovementVelocity = {2, 0, 0};
    EXPECT_EQ(boss->CurrentVelocity(), engine::Vector3::zero);
    boss->PushForce = {0, 0, 3};
    EXPECT_EQ(boss->CurrentVelocity(), engine::Vector3(0, 0, 3));
    EXPECT_FALSE(boss->IsPushable());

    // The factor is static and is put back at the end. The checks in between use EXPECT, which
    // does not leave the test on failure, so the restoring line is still reached.
    const float enemyFactor = StaticDatas::EnenmyMoveSpeedFactor;
    StaticDatas::EnenmyMoveSpeedFactor = 0.5f;
    Agent* enemy = Spawn(1001);
    enemy->StatsInfo->moveSpeed = 4;
    enemy->StatsInfo->moveSpeedPower = 0.5f;
    enemy->SpeedMul = 2;
    enemy->debuffSpeedFactor = 0.25f;
    // 2 × 4 = 8, times 1 + 0.5 is 12, times 1 - 0.25 is 9, and the enemy factor halves it to 4.5.
    EXPECT_FLOAT_EQ(enemy->Speed(), 2 * 4 * 1.5f * 0.75f * 0.5f);
    EXPECT_TRUE(enemy->IsPushable());
    // The same enemy was pushable a line earlier; flying alone changes the answer.
    enemy->_troopMoveType = TroopMoveType::Fly;
    EXPECT_FALSE(enemy->IsPushable());
    // Changing sides removes the enemy factor and nothing else, so the speed goes from 4.5 to 9.
    enemy->GroupId = AgentUtils::GroupPlayerId;
    EXPECT_FLOAT_EQ(enemy->Speed(), 2 * 4 * 1.5f * 0.75f);
    StaticDatas::EnenmyMoveSpeedFactor = enemyFactor;
}

TEST_F(AgentModelTest, PositionsFollowTheHopelessPinAndTheBodyOffset) {
    Agent* agent = Spawn(1001);
    agent->SetPosition({1, 0, 1});
    // Body and head share the actor's x and z and differ in height alone, measured here from feet
    // at y 0.
    EXPECT_EQ(agent->BodyPosition(), engine::Vector3(1, 1.8f, 1));
    EXPECT_EQ(agent->HeadPosition(), engine::Vector3(1, 1.4f, 1));
    agent->SetHopelessMode(true);
    // In this mode the feet report the pin itself, even below ground, although the actor was last
    // placed at (1, 0, 1).
    agent->HopelessPos = {5, -1, 5};
    EXPECT_EQ(agent->FeetPosition(), engine::Vector3(5, -1, 5));
}

TEST_F(AgentModelTest, SlotsLeftNeverGoBelowZero) {
    Agent* agent = Spawn(1001);
    // Its troop record's enemy skill fills one weapon slot.
    EXPECT_EQ(agent->slotWeapons.size(), 1u);
    EXPECT_EQ(agent->WeaponSlotEmptyCount(), StaticDatas::MaxSlotWeaponCount - 1);
    // Two more than the maximum would give -2 by plain subtraction; the count must stop at 0. The
    // added entries are default ones, so it is the list's size that counts, not its contents.
    agent->slotWeapons.resize(static_cast<std::size_t>(StaticDatas::MaxSlotWeaponCount) + 2);
    EXPECT_EQ(agent->WeaponSlotEmptyCount(), 0);
    agent->slotEquips.resize(static_cast<std::size_t>(StaticDatas::MaxSlotEquipCount) + 2);
    EXPECT_EQ(agent->EquipSlotEmptyCount(), 0);
}

// Default data stays invalid with a power of 0, whereas data made with powers is valid and turns 0
// and -2 into 1. A positive power such as 2 is kept.
TEST(AgentCustomDataTest, PowersNotAboveZeroCountAsOne) {
    const AgentCustomData none;
    EXPECT_FALSE(none.IsValid);
    EXPECT_FLOAT_EQ(none.AttackPower, 0);
    const AgentCustomData made(0, -2);
    EXPECT_TRUE(made.IsValid);
    EXPECT_FLOAT_EQ(made.AttackPower, 1);
    EXPECT_FLOAT_EQ(made.HPPower, 1);
    EXPECT_FLOAT_EQ(AgentCustomData(1.5f, 2).HPPower, 2);
}

}  // namespace
}  // namespace agenttest
