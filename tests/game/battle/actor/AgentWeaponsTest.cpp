// An actor's weapon and equipment slots: passives that fill and upgrade a slot, the first-choice
// factor, loading weapon objects, the fire rotation and removal.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/data/JsonRecordIO.h"

namespace agenttest {
namespace {

class AgentWeaponsTest : public AgentTest {
protected:
    // A table record from its JSON text.
    void AddEquip(std::string_view json) {
        auto record = std::make_shared<EquipInfo>();
        json_record::detail::ReadValue(nlohmann::json::parse(json), *record);
        (*GameDataManager::NormalEquipInfoDict)[record->ID] = record;
    }
    // A weapon object carried by `agent`, with its own record.
    BulletAgent* AddWeapon(Agent* agent, int id, FireState state = FireState::Ready, int clip = 1) {
        engine::GameObject* object = Child(agent->gameObject(), "Weapon" + std::to_string(id));
        auto* weapon = object->AddComponent<BulletAgent>();
        weapon->Info = std::make_shared<EquipInfo>();
        weapon->Info->ID = id;
        weapon->Owner = agent;
        weapon->Holder = agent;
        weapon->FireState = state;
        weapon->clipCounter = clip;
        agent->weapons.emplace_back(weapon);
        agent->slotWeapons.push_back(weapon->Info);
        return weapon;
    }
    static constexpr const char* Passive =
        R"({"ID": 900, "level": 1, "weaponType": "Equip", "power": 1, "levels": [{"power": 2}, {"power": 4}]})";
};

TEST_F(AgentWeaponsTest, SamePassiveTwiceFillsOneSlotThenUpgradesIt) {
    AddEquip(Passive);
    Agent* hero = SpawnHero();
    const float power = hero->StatsInfo->power;
    EXPECT_EQ(hero->EquipWeapon(900, true), nullptr);
    ASSERT_EQ(hero->slotEquips.size(), 1u);
    std::shared_ptr<EquipInfo> upgraded = hero->EquipWeapon(900, true);
    ASSERT_EQ(hero->slotEquips.size(), 1u);
    EXPECT_EQ(upgraded, hero->slotEquips[0]);
    EXPECT_EQ(upgraded->level, 2);
    // The raise added the step to the record and to the stats.
    EXPECT_FLOAT_EQ(upgraded->power, 3);
    const float f = AgentUtils::SkillLevelFactor(true, 0);
    EXPECT_NEAR(hero->StatsInfo->power - power, f * 1 + f * 2, 1e-5f);
    // The table row is untouched.
    EXPECT_FLOAT_EQ(GameDataManager::NormalEquipInfoDict->at(900)->power, 1);
}

TEST_F(AgentWeaponsTest, FirstChoiceFactorCountsOnlyWhenPositive) {
    AddEquip(Passive);
    for (float sum : {-0.1f, 0.2f}) {
        world->EquipProperty.FirstSelectedPassiveSkillFactor = sum;
        Agent* hero = SpawnHero();
        hero->UnequipWeapons();
        const float power = hero->StatsInfo->power;
        hero->EquipWeapon(900, true);
        ASSERT_TRUE(hero->slotEquips[0]->IsFirstSelectedPassiveSkill);
        EXPECT_NEAR(hero->StatsInfo->power - power, AgentUtils::SkillLevelFactor(true, sum > 0 ? sum : 0), 1e-5f)
            << sum;
    }
}

TEST_F(AgentWeaponsTest, FireRotationPassesOverSpentWeaponsAndWraps) {
    struct Case {
        int from;
        int to;
        FireState b;
        FireState expectedB;
    };
    for (const Case& c : {Case{0, 1, FireState::Ready, FireState::Reload}, Case{0, 1, FireState::Firing, FireState::Firing},
                          Case{2, 0, FireState::Ready, FireState::Ready}}) {
        Agent* zombie = Spawn(1001);
        ASSERT_NE(zombie, nullptr);
        zombie->UnequipWeapons();
        BulletAgent* a = AddWeapon(zombie, 1, FireState::Fired, 0);
        BulletAgent* b = AddWeapon(zombie, 2, c.b);
        BulletAgent* cw = AddWeapon(zombie, 3, FireState::Fired, 0);
        zombie->fireWeaponIdx = c.from;
        zombie->UpdateFireWeapon();
        EXPECT_EQ(zombie->fireWeaponIdx, c.to) << c.from;
        EXPECT_EQ(b->FireState, c.expectedB) << c.from;
        if (c.from == 2) {
            EXPECT_EQ(a->FireState, FireState::Reload);
        }
        EXPECT_EQ(cw->FireState, FireState::Fired);
        zombie->ForceDestroy();
    }
}

TEST_F(AgentWeaponsTest, ParallelSkillsFreeOneWaitingWeaponPerUpdate) {
    auto troop = std::make_shared<TroopInfo>(*GameDataManager::TroopInfoDic->at(1001));
    troop->ParallelSkill = true;
    (*GameDataManager::TroopInfoDic)[1001] = troop;
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    BulletAgent* allowed = AddWeapon(zombie, 1, FireState::Fired);
    allowed->ParallelFireState = ParallelFireState::ParallelCanFire;
    BulletAgent* first = AddWeapon(zombie, 2);
    BulletAgent* second = AddWeapon(zombie, 3, FireState::Firing);
    zombie->UpdateFireWeapon();
    EXPECT_EQ(allowed->ParallelFireState, ParallelFireState::ParallelCanFire);
    EXPECT_EQ(first->ParallelFireState, ParallelFireState::ParallelCanFire);
    EXPECT_EQ(second->ParallelFireState, ParallelFireState::ParallelWaitFire);
    EXPECT_EQ(zombie->fireWeaponIdx, 1);
    // Spent or ready weapons reload; a firing one goes on.
    EXPECT_EQ(allowed->FireState, FireState::Reload);
    EXPECT_EQ(first->FireState, FireState::Reload);
    EXPECT_EQ(second->FireState, FireState::Firing);
}

TEST_F(AgentWeaponsTest, UnequipKeepsTheRotationInsideTheList) {
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    AddWeapon(zombie, 1);
    BulletAgent* last = AddWeapon(zombie, 2);
    zombie->MainWeapon = last;
    zombie->fireWeaponIdx = 1;
    // An id without a slot does nothing, even with a weapon of that id.
    zombie->slotWeapons.pop_back();
    zombie->UnequipWeapon(2);
    EXPECT_EQ(zombie->weapons.size(), 2u);
    zombie->slotWeapons.push_back(last->Info);
    zombie->UnequipWeapon(2);
    EXPECT_EQ(zombie->weapons.size(), 1u);
    EXPECT_FALSE(zombie->MainWeapon);
    EXPECT_EQ(zombie->fireWeaponIdx, 0);
    zombie->UpdateFireWeapon();
    EXPECT_EQ(zombie->weapons[0]->FireState, FireState::Reload);
}

TEST_F(AgentWeaponsTest, WeaponLoadsFromItsTemplateWithItsFirePoint) {
    Agent* hero = SpawnHero();
    hero->UnequipWeapons();
    hero->EquipWeapon(100, true);
    ASSERT_EQ(hero->weapons.size(), 1u);
    EXPECT_EQ(hero->slotWeapons.size(), 1u);
    BulletAgent* weapon = hero->weapons[0].Get();
    EXPECT_EQ(weapon->Holder.Get(), hero);
    EXPECT_EQ(hero->GetAnchor("FirePoint", 100), weapon->firePoint.Get());
    EXPECT_NE(weapon->firePoint.Get(), nullptr);
}

TEST_F(AgentWeaponsTest, BadIdsAreLoggedOrIgnoredAndEquipNothing) {
    AddEquip(R"({"ID": 901, "weaponType": "Weapon", "prefabName": "Weapons/NoSuchWeapon"})");
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    zombie->EquipEnemyWeapon(424242);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "EquipEnemyWeapon: weaponId 424242 wpInfo is null"), 1);
    EXPECT_EQ(zombie->EquipWeapon(901, true), nullptr);
    EXPECT_EQ(zombie->EquipWeapon(-1, true), nullptr);
    EXPECT_TRUE(zombie->weapons.empty());
    EXPECT_TRUE(zombie->slotWeapons.empty());
}

}  // namespace
}  // namespace agenttest
