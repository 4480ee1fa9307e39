// An actor's weapon and equipment slots: passives that fill and upgrade a slot, the first-choice
// factor, loading weapon objects, the fire rotation and removal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/TestRows.h"
#include "engine/math/Random.h"
#include "engine/platform/Resources.h"
#include "game/core/BattleContext.h"

namespace agenttest {
namespace {

// Checks how an actor gains, raises, rotates, reuses and loses its equipment. Actors are spawned
// from the shared tables, emptied with UnequipWeapons where a known start is needed, and then
// driven through EquipWeapon, UpdateFireWeapon or UnequipWeapon. The actor's weapons list holds
// the scene objects and its slotWeapons list the matching records, while passives sit in
// slotEquips, so the checks read these lists along with the actor's stats. The later tests compare
// a reused or prepared weapon with one made at that moment, stepping the same frames for both.
// Several tests change static state such as the equipment table, the playing time or the resource
// root, so set-up has to come before the spawn or equip that reads it.
class AgentWeaponsTest : public AgentTest {
protected:
    // A table record from its JSON text.
    void AddEquip(std::string_view json) {
        // The table keeps the shared record itself under its own ID, so a later change made
        // through the table is a change to this same object, and a row already under that ID is
        // replaced.
        auto record = battletest::EquipRow(json);
        (*GameDataManager::NormalEquipInfoDict)[record->ID] = record;
    }
    // A weapon object carried by `agent`, with its own record.
    BulletAgent* AddWeapon(Agent* agent, int id, FireState state = FireState::Ready, int clip = 1) {
        // This goes round EquipWeapon: no table row, template or fire point is involved, which
        // lets a test choose the fire state and clip count exactly. The record carries nothing but
        // its ID, so a test that needs times sets them on Info afterwards.
        engine::GameObject* object = Child(agent->gameObject(), "Weapon" + std::to_string(id));
        auto* weapon = object->AddComponent<BulletAgent>();
        weapon->Info = std::make_shared<EquipInfo>();
        weapon->Info->ID = id;
        weapon->Owner = agent;
        weapon->Holder = agent;
        weapon->FireState = state;
        weapon->clipCounter = clip;
        // Both lists are filled together, and the slot shares the weapon's own record.
        // UnequipWeapon looks at the slot as well as the weapon, so an entry in one list alone
        // would not behave as an equipped weapon.
        agent->weapons.emplace_back(weapon);
        agent->slotWeapons.push_back(weapon->Info);
        return weapon;
    }
    // At level 1 the power is 1. The first entry of levels is the step to level 2, so one raise
    // gives 1 + 2 = 3; the step of 4 is not reached by these tests.
    static constexpr const char* Passive =
        R"({"ID": 900, "level": 1, "weaponType": "Equip", "power": 1, "levels": [{"power": 2}, {"power": 4}]})";
};

// EquipWeapon returns null when it fills a new slot and the slot's record when it raises one that
// is already held. That difference is how the test tells the two paths apart.
TEST_F(AgentWeaponsTest, SamePassiveTwiceFillsOneSlotThenUpgradesIt) {
    AddEquip(Passive);
    Agent* hero = SpawnHero();
    // Read before the first equip, so that the difference taken at the end covers both additions
    // and nothing the hero had already.
    const float power = hero->StatsInfo->power;
    EXPECT_EQ(hero->EquipWeapon(900, true), nullptr);
    ASSERT_EQ(hero->slotEquips.size(), 1u);
    std::shared_ptr<EquipInfo> upgraded = hero->EquipWeapon(900, true);
    ASSERT_EQ(hero->slotEquips.size(), 1u);
    EXPECT_EQ(upgraded, hero->slotEquips[0]);
    EXPECT_EQ(upgraded->level, 2);
    // The raise added the step to the record and to the stats.
    EXPECT_FLOAT_EQ(upgraded->power, 3);
    // Each addition to the stats is scaled by the same factor f: the first equip adds f * 1 and
    // the raise adds f * 2, the step alone. Adding the raised total of 3 again would give f * 4
    // instead of f * 3.
    const float f = AgentUtils::SkillLevelFactor(true, 0);
    EXPECT_NEAR(hero->StatsInfo->power - power, f * 1 + f * 2, 1e-5f);
    // The table row is untouched.
    EXPECT_FLOAT_EQ(GameDataManager::NormalEquipInfoDict->at(900)->power, 1);
}

// The passive's base power is 1, so the gain in the stats equals the level factor itself. With a
// sum of 0.2 the factor takes the 0.2 in; with -0.1 it is worked out as if the sum were 0, so a
// negative sum does not weaken the passive.
TEST_F(AgentWeaponsTest, FirstChoiceFactorCountsOnlyWhenPositive) {
    AddEquip(Passive);
    for (float sum : {-0.1f, 0.2f}) {
        world->EquipProperty.FirstSelectedPassiveSkillFactor = sum;
        Agent* hero = SpawnHero();
        // Each round starts from empty slots, which makes the passive equipped next the first one
        // chosen, and the power is read after this so that the removal does not enter the
        // difference.
        hero->UnequipWeapons();
        const float power = hero->StatsInfo->power;
        hero->EquipWeapon(900, true);
        ASSERT_TRUE(hero->slotEquips[0]->IsFirstSelectedPassiveSkill);
        EXPECT_NEAR(hero->StatsInfo->power - power, AgentUtils::SkillLevelFactor(true, sum > 0 ? sum : 0), 1e-5f)
            << sum;
    }
}

// The index moves one place on from a spent weapon and the weapon it lands on is told to reload,
// unless that weapon is firing. From 0 it goes to 1; from 2, the last of three, it wraps to 0.
TEST_F(AgentWeaponsTest, FireRotationPassesOverSpentWeaponsAndWraps) {
    struct Case {
        int from;
        int to;
        FireState b;
        FireState expectedB;
    };
    // The third case lands on the first weapon, so the second one is not touched and stays Ready.
    // In the first two the second weapon is the one landed on: Ready turns to Reload, Firing stays
    // as it is.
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
        // The third weapon is never landed on in these cases, so it must keep its state. A change
        // here would mean that the update touched more than the chosen weapon.
        EXPECT_EQ(cw->FireState, FireState::Fired);
        zombie->ForceDestroy();
    }
}

// A lone weapon that passes the turn on is chosen again: spent, not yet started, stopped or fired on
// death, it still reloads unless it is firing, and the index, even a stale one, comes back to it.
TEST_F(AgentWeaponsTest, LoneWeaponIsChosenAgainWhateverPassesItOn) {
    struct Case {
        const char* name;
        FireState state;
        int clip;
        std::function<void(BulletAgent&)> set;
        FireState expected;
    };
    // The cases are set around this time: a StartTime of 20 has not come yet at 10, and a StopTime
    // of 5 has already passed.
    GameWorld::PlayingTime = 10;
    const Case cases[] = {
        {"ready", FireState::Ready, 1, [](BulletAgent&) {}, FireState::Reload},
        {"spent", FireState::Fired, 0, [](BulletAgent&) {}, FireState::Reload},
        {"not started", FireState::Ready, 1, [](BulletAgent& w) { w.Info->StartTime = 20; }, FireState::Reload},
        {"stopped", FireState::Fired, 1, [](BulletAgent& w) { w.Info->StopTime = 5; }, FireState::Reload},
        {"fires on death", FireState::Ready, 1, [](BulletAgent& w) { w.isTriggerOnDied = true; }, FireState::Reload},
        {"firing, not started", FireState::Firing, 1, [](BulletAgent& w) { w.Info->StartTime = 20; },
         FireState::Firing},
        {"reloading", FireState::Reload, 0, [](BulletAgent&) {}, FireState::Reload},
    };
    for (const Case& c : cases) {
        Agent* zombie = Spawn(1001);
        ASSERT_NE(zombie, nullptr);
        zombie->UnequipWeapons();
        BulletAgent* weapon = AddWeapon(zombie, 1, c.state, c.clip);
        c.set(*weapon);
        // The list holds one weapon, so 3 lies beyond its end. The update has to bring the index
        // back into the list before using it, and the result is 0 in each case.
        zombie->fireWeaponIdx = 3;
        zombie->UpdateFireWeapon();
        EXPECT_EQ(zombie->fireWeaponIdx, 0) << c.name;
        EXPECT_EQ(weapon->FireState, c.expected) << c.name;
        zombie->ForceDestroy();
    }
    // A destroyed lone weapon is passed over without a fault.
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    BulletAgent* gone = AddWeapon(zombie, 1);
    // The object goes at once, but its entry stays in the weapons list as a reference that reads
    // as null. The update therefore has to test the entry before it touches the weapon.
    engine::Object::DestroyImmediate(gone->gameObject());
    zombie->UpdateFireWeapon();
    EXPECT_EQ(zombie->fireWeaponIdx, 0);
    zombie->ForceDestroy();
}

TEST_F(AgentWeaponsTest, ParallelSkillsFreeOneWaitingWeaponPerUpdate) {
    // The row is copied before ParallelSkill is set, so the shared original stays unchanged and
    // the table points at the copy. This comes before the spawn, since the actor takes its troop
    // data from the table then.
    auto troop = std::make_shared<TroopInfo>(*GameDataManager::TroopInfoDic->at(1001));
    troop->ParallelSkill = true;
    (*GameDataManager::TroopInfoDic)[1001] = troop;
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    // This weapon already has leave to fire, so it must not use up the update's one grant. The
    // grant goes to the first weapon still waiting, at index 1, and the one after it keeps
    // waiting.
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
    // Reloading does not depend on who got the grant: the weapon allowed earlier and the one just
    // allowed both reload, while the firing one is left to finish although it is still waiting for
    // its leave.
    EXPECT_EQ(first->FireState, FireState::Reload);
    EXPECT_EQ(second->FireState, FireState::Firing);
}

TEST_F(AgentWeaponsTest, UnequipKeepsTheRotationInsideTheList) {
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    AddWeapon(zombie, 1);
    BulletAgent* last = AddWeapon(zombie, 2);
    zombie->MainWeapon = last;
    // The index points at the last weapon, the one about to go. Removing it leaves one entry, for
    // which 1 would be out of range, so the removal has to set the index back to 0 and also clear
    // MainWeapon.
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
    // One more update shows that the index left behind is usable: the remaining weapon is chosen
    // and goes from Ready to Reload.
    zombie->UpdateFireWeapon();
    EXPECT_EQ(zombie->weapons[0]->FireState, FireState::Reload);
}

TEST_F(AgentWeaponsTest, SameWeaponTwiceLoadsOneThenRaisesItsOwnRecord) {
    Agent* hero = SpawnHero();
    hero->UnequipWeapons();
    const std::shared_ptr<EquipInfo> row = GameDataManager::NormalEquipInfoDict->at(100);
    const float rowPower = row->power;
    EXPECT_EQ(hero->EquipWeapon(100, true), nullptr);
    ASSERT_EQ(hero->weapons.size(), 1u);
    const std::shared_ptr<EquipInfo> held = hero->weapons[0]->Info;
    ASSERT_NE(held, nullptr);
    // The held record must be a copy. If the weapon shared the table row, the raise below would
    // change the row too, and whoever equipped weapon 100 next would start from the raised values.
    EXPECT_NE(held, row);
    EXPECT_EQ(hero->EquipWeapon(100, true), held);
    ASSERT_EQ(hero->weapons.size(), 1u);
    EXPECT_EQ(held->level, 2);
    // The raise to level 2 adds 5 power to the weapon's own record, while the row keeps both its
    // level 1 and its first power.
    EXPECT_FLOAT_EQ(held->power, rowPower + 5);
    EXPECT_EQ(row->level, 1);
    EXPECT_FLOAT_EQ(row->power, rowPower);
}

TEST_F(AgentWeaponsTest, WeaponLoadsFromItsTemplateWithItsFirePoint) {
    Agent* hero = SpawnHero();
    hero->UnequipWeapons();
    hero->EquipWeapon(100, true);
    ASSERT_EQ(hero->weapons.size(), 1u);
    EXPECT_EQ(hero->slotWeapons.size(), 1u);
    BulletAgent* weapon = hero->weapons[0].Get();
    EXPECT_EQ(weapon->Holder.Get(), hero);
    // The weapon's fire point is also registered as an anchor on the actor under the weapon's ID,
    // so both ways of reaching it must give the same transform. The check after this one rules out
    // that they agree merely by both being null.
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
    // A weapon whose template cannot be loaded must not leave its record behind, or the slots and
    // weapon objects would no longer match.
    EXPECT_TRUE(zombie->slotWeapons.empty());
    // The missing template is named once, however many actors ask for it.
    Agent* other = Spawn(1001);
    other->UnequipWeapons();
    EXPECT_EQ(other->EquipWeapon(901, true), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Weapon 901 has no template at Weapons/NoSuchWeapon"), 1);
}

// Each spawn asks for its weapon's template: one found nowhere is searched for once a battle, so a
// template that appears meanwhile is seen only in the next.
TEST_F(AgentWeaponsTest, AWeaponTemplateFoundNowhereIsSearchedForOnceABattle) {
    AddEquip(R"({"ID": 902, "weaponType": "Weapon", "prefabName": "Weapons/LateWeapon"})");
    Agent* zombie = Spawn(1001);
    zombie->UnequipWeapons();
    // The root is static and outlives the test, so it is kept here and put back at the end. The
    // zombie is spawned before the switch, while the shipped resources can still be reached.
    const std::filesystem::path shipped = engine::Resources::root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "agent-weapon-misses";
    // A folder left by a run that broke off could already hold the template, and then the first
    // search would succeed.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Weapons");
    engine::Resources::SetRoot(root);
    // A new owner object stands for a new battle. The remembered miss lasts as long as this owner,
    // and replacing it further down is what allows a second search.
    BattleContext::Owner = engine::GameObject::Create("battle");

    zombie->EquipWeapon(902, true);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the next equip could look for it.
    std::ofstream(root / "Weapons/LateWeapon.prefab") << R"({"name": "LateWeapon"})";
    zombie->EquipWeapon(902, true);
    EXPECT_TRUE(zombie->weapons.empty()) << "searched again in the same battle";

    BattleContext::Owner = engine::GameObject::Create("next battle");
    zombie->EquipWeapon(902, true);
    EXPECT_EQ(zombie->weapons.size(), 1u);

    BattleContext::Owner = {};
    engine::Resources::SetRoot(shipped);
    std::filesystem::remove_all(root);
}

// A pooled body's next life takes its parked weapon again. Whatever the last life left in it must
// read as in a weapon made new for the same spawn, then and after the same frames of its loop.
TEST_F(AgentWeaponsTest, ReusedWeaponReadsAsANewOneFromLifeToLife) {
    Agent* first = Spawn(1001);
    ASSERT_EQ(first->weapons.size(), 1u);
    // A Ref reads as null once its object is destroyed, so it can follow the weapon beyond the
    // actor's life without dangling.
    const engine::Ref<BulletAgent> kept = first->weapons[0];
    StepFrames(90);
    IDamageable* stale = first;

    struct Field {
        const char* name;
        std::function<void(BulletAgent&)> spoil;
        std::function<bool(const BulletAgent&, const BulletAgent&)> same;
    };
// One row gives a field's name, a way to spoil it and a way to compare it. The value is a macro
// argument, so commas in it must stand inside parentheses, as in the vector rows; a bare braced
// list would be split into several arguments.
#define SC_FIELD(member, value) \
    Field { #member, [&](BulletAgent& w) { w.member = value; }, [](const BulletAgent& a, const BulletAgent& b) { return a.member == b.member; } }
    // The last rows are written by hand because their fields are not compared directly: the loop
    // through IsLoopRunning, the cached targets by their number and the first target through its
    // accessor. Rows are spoiled in order, so FirstTarget replaces the three stale targets set
    // earlier with two.
    const Field fields[] = {
        SC_FIELD(FireState, FireState::Firing),
        SC_FIELD(ParallelFireState, ParallelFireState::ParallelCanFire),
        SC_FIELD(IsAutoFire, false),
        SC_FIELD(IsRealMainWeapon, true),
        SC_FIELD(clipCounter, 7),
        SC_FIELD(firePreviewCounter, 3),
        SC_FIELD(fireCounter, 11),
        SC_FIELD(isReloading, true),
        SC_FIELD(isInfoChanged, true),
        SC_FIELD(IsHideWeapon, true),
        SC_FIELD(waitToDestroy, true),
        SC_FIELD(lastBulletAngle, 45.0f),
        SC_FIELD(angle, 2.0f),
        SC_FIELD(currentDir, engine::Vector3::left),
        SC_FIELD(targetOffset, engine::Vector3::one),
        SC_FIELD(startPos, engine::Vector3::one),
        SC_FIELD(isReceivedFireEvent, true),
        SC_FIELD(isFireCDStarted, true),
        SC_FIELD(fireCD, 4.0f),
        SC_FIELD(fireCDCounter, 2.0f),
        SC_FIELD(targetType, TargetType::Random),
        SC_FIELD(startupTime, 99.0f),
        SC_FIELD(currentTargets, std::vector<IDamageable*>(3, stale)),
        SC_FIELD(currentBodyPositions, std::vector<engine::Vector3>(3, engine::Vector3::one)),
        SC_FIELD(originRotations, std::vector<engine::Quaternion>(3, engine::Quaternion::Euler(0, 90, 0))),
        SC_FIELD(currentSpawnAnchos, std::vector<engine::Vector3>(2, engine::Vector3::one)),
        SC_FIELD(timing.count, 99),
        SC_FIELD(timing.reloadTime, 9.0f),
        Field{"running", [](BulletAgent& w) { w.running = true; },
              [](const BulletAgent& a, const BulletAgent& b) { return a.IsLoopRunning() == b.IsLoopRunning(); }},
        Field{"cacheTargets", [&](BulletAgent& w) { w.cacheTargets.emplace_back(first); },
              [](const BulletAgent& a, const BulletAgent& b) { return a.cacheTargets.size() == b.cacheTargets.size(); }},
        Field{"FirstTarget", [&](BulletAgent& w) { w.currentTargets.emplace(2, stale); },
              [](const BulletAgent& a, const BulletAgent& b) { return a.FirstTarget() == b.FirstTarget(); }},
    };
#undef SC_FIELD
    for (const Field& field : fields) field.spoil(*kept);
    // The life also switched off, moved and turned a part of the weapon object.
    engine::Transform* firePoint = kept->transform()->Find("FirePoint");
    ASSERT_NE(firePoint, nullptr);
    firePoint->gameObject()->SetActive(false);
    firePoint->SetLocalPosition({5, 5, 5});
    firePoint->SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    first->ForceDestroy();
    StepFrames(1);

    // The order matters: the pool has one body to give back, so the first spawn gets it with its
    // parked weapon and the second has to be made new. Swapped, the comparison would run the wrong
    // way round.
    Agent* again = Spawn(1001);
    Agent* fresh = Spawn(1001);
    ASSERT_EQ(again, first) << "the pool hands the same body out again";
    ASSERT_EQ(again->weapons.size(), 1u);
    ASSERT_EQ(fresh->weapons.size(), 1u);
    ASSERT_EQ(again->weapons[0].Get(), kept.Get()) << "the parked weapon is taken again";
    const BulletAgent& reused = *kept;
    const BulletAgent& made = *fresh->weapons[0];
    ASSERT_NE(&reused, &made);
    // With 0 frames the two are compared just as spawned; after 90 more, a leftover that shows
    // itself only once the loop has run would come out as a difference.
    for (const int frames : {0, 90}) {
        SCOPED_TRACE(frames);
        StepFrames(frames);
        for (const Field& field : fields) EXPECT_TRUE(field.same(reused, made)) << field.name;
        EXPECT_EQ(reused.Owner.Get(), again);
        EXPECT_EQ(reused.Holder.Get(), again);
        EXPECT_EQ(reused.Info, again->slotWeapons[0]);
        EXPECT_EQ(reused.transform()->parent(), again->transform());
        EXPECT_EQ(reused.transform()->localPosition(), made.transform()->localPosition());
        EXPECT_EQ(reused.firePoint.Get(), firePoint);
        EXPECT_TRUE(firePoint->gameObject()->activeSelf());
        EXPECT_EQ(firePoint->localPosition(), made.firePoint->localPosition());
        // The four parts are compared exactly. A rotation put back by turning the part the other
        // way could differ by rounding and would fail here.
        const engine::Quaternion turned = firePoint->localRotation(), unturned = made.firePoint->localRotation();
        EXPECT_TRUE(turned.x == unturned.x && turned.y == unturned.y && turned.z == unturned.z && turned.w == unturned.w)
            << "the part's rotation is the template's, bit for bit";
    }
    EXPECT_TRUE(reused.IsLoopRunning()) << "the loop starts again with the new life";
}

// The hero's weapons are made ahead at the battle's start and parked asleep. One chosen later must
// read as a weapon made at the choice: its record copied from the row as it stands then, its parts,
// place and renderers, its loop then and after the same frames of fire; and making them ahead draws
// no chance. A passive's record made ahead reads the same way.
TEST_F(AgentWeaponsTest, AHeroWeaponMadeAheadReadsAsOneMadeAtTheChoice) {
    AddEquip(Passive);
    Agent* fresh = SpawnHero();
    fresh->UnequipWeapons();
    Agent* hero = SpawnHero();
    hero->UnequipWeapons();
    // The same seed is set twice, once for a plain draw and once ahead of the preparation. If
    // preparing took even one number, the next draw would be the second of the sequence and not
    // match the first.
    engine::Random::InitState(7);
    const float firstDraw = engine::Random::value();
    engine::Random::InitState(7);
    hero->PrepareHeroWeapons({100, 900});
    EXPECT_EQ(engine::Random::value(), firstDraw) << "making the weapons ahead drew a chance";
    StepFrames(30);
    // The row changes between the battle's start and the choice: the choice reads it as it is then.
    const std::shared_ptr<EquipInfo> row = GameDataManager::NormalEquipInfoDict->at(100);
    row->power += 3;
    const float rowPower = row->power;
    GameDataManager::NormalEquipInfoDict->at(900)->power += 3;
    // Instance IDs grow as objects are created, so this marker splits them: the prepared weapon
    // has a lower ID, the one made at the choice a higher one. Without that, a hero that ignored
    // its prepared weapon would still pass the comparisons.
    const engine::GameObject* marker = engine::GameObject::Create("chosen now");
    Spawn(1001)->transform()->SetPosition({0, 0, 4});
    hero->EquipWeapon(100, true);
    fresh->EquipWeapon(100, true);
    ASSERT_EQ(hero->weapons.size(), 1u);
    ASSERT_EQ(fresh->weapons.size(), 1u);
    const BulletAgent& taken = *hero->weapons[0];
    const BulletAgent& made = *fresh->weapons[0];
    ASSERT_LT(taken.GetInstanceID(), marker->GetInstanceID()) << "the weapon made ahead is taken";
    ASSERT_GT(made.GetInstanceID(), marker->GetInstanceID());

    const auto sameRecord = [&](const EquipInfo& a, const EquipInfo& b) {
        EXPECT_EQ(a.ID, b.ID);
        EXPECT_EQ(a.level, b.level);
        EXPECT_FLOAT_EQ(a.power, b.power);
        EXPECT_FLOAT_EQ(a.cooldown, b.cooldown);
        EXPECT_EQ(a.amount, b.amount);
        EXPECT_EQ(a.IsFirstSelectedPassiveSkill, b.IsFirstSelectedPassiveSkill);
        EXPECT_EQ(a.IsLastSelectedPassiveSkill, b.IsLastSelectedPassiveSkill);
    };
    ASSERT_TRUE(taken.Info && made.Info);
    EXPECT_NE(taken.Info, row);
    // The row was raised by 3 after the preparation, so a record copied at that time and not
    // refreshed would be 3 short here.
    EXPECT_FLOAT_EQ(taken.Info->power, rowPower);
    sameRecord(*taken.Info, *made.Info);
    EXPECT_EQ(hero->slotWeapons[0], taken.Info);
    const float heroPower = hero->StatsInfo->power;
    hero->EquipWeapon(900, true);
    fresh->EquipWeapon(900, true);
    ASSERT_EQ(hero->slotEquips.size(), 1u);
    ASSERT_EQ(fresh->slotEquips.size(), 1u);
    EXPECT_NE(hero->slotEquips[0], GameDataManager::NormalEquipInfoDict->at(900));
    sameRecord(*hero->slotEquips[0], *fresh->slotEquips[0]);
    EXPECT_TRUE(hero->slotEquips[0]->IsFirstSelectedPassiveSkill);
    // The passive's row now stands at 1 + 3 = 4, so the hero gains four times the level factor,
    // not the single one that the row gave when the record was prepared.
    EXPECT_NEAR(hero->StatsInfo->power - heroPower,
                AgentUtils::SkillLevelFactor(true, 0) * GameDataManager::NormalEquipInfoDict->at(900)->power, 1e-5f);
    for (const int frames : {0, 90}) {
        SCOPED_TRACE(frames);
        StepFrames(frames);
        EXPECT_TRUE(taken.gameObject()->activeInHierarchy());
        EXPECT_EQ(taken.Owner.Get(), hero);
        EXPECT_EQ(taken.Holder.Get(), hero);
        EXPECT_EQ(taken.transform()->parent(), hero->transform());
        EXPECT_EQ(made.transform()->parent(), fresh->transform());
        EXPECT_EQ(taken.transform()->localPosition(), made.transform()->localPosition());
        EXPECT_EQ(taken.transform()->localScale(), made.transform()->localScale());
        ASSERT_TRUE(taken.firePoint && made.firePoint);
        EXPECT_EQ(taken.firePoint->parent(), taken.transform()) << "its own fire point";
        EXPECT_EQ(taken.firePoint->localPosition(), made.firePoint->localPosition());
        ASSERT_TRUE(taken.renderers && made.renderers);
        EXPECT_EQ(taken.renderers->size(), made.renderers->size());
        EXPECT_EQ(taken.Data(), made.Data());
        EXPECT_EQ(taken.FireState, made.FireState);
        EXPECT_EQ(taken.ClipCount(), made.ClipCount());
        EXPECT_EQ(taken.fireCounter, made.fireCounter);
        EXPECT_EQ(taken.timing.count, made.timing.count);
        EXPECT_EQ(taken.startupTime, made.startupTime);
        EXPECT_EQ(taken.IsLoopRunning(), made.IsLoopRunning());
    }
    EXPECT_TRUE(taken.IsLoopRunning());
    // Raised later, the taken record is the hero's own: the row stays as it was.
    hero->EquipWeapon(100, true);
    fresh->EquipWeapon(100, true);
    sameRecord(*taken.Info, *made.Info);
    EXPECT_EQ(taken.Info->level, 2);
    EXPECT_EQ(row->level, 1);
    EXPECT_FLOAT_EQ(row->power, rowPower);
}

// The target arrays a life's aiming filled go with the life, all five, whether the weapon is parked
// with its body or stopped first; the next life aims with arrays as new.
TEST_F(AgentWeaponsTest, ArraysOfALifeThatAimedAreGoneInTheNext) {
    // The hero gives the zombie's weapon something to aim at; the arrays are filled by aiming, and
    // the check after the 90 frames makes sure that this really happened.
    SpawnHero();
    Agent* first = Spawn(1001);
    ASSERT_EQ(first->weapons.size(), 1u);
    const engine::Ref<BulletAgent> kept = first->weapons[0];
    StepFrames(90);
    ASSERT_TRUE(kept->originRotations && kept->currentBodyPositions && kept->currentFeetPositions &&
                kept->currentTargets && kept->originPositions)
        << "the loop aimed in this life";
    const auto none = [](const BulletAgent& w) {
        return !w.originRotations && !w.currentBodyPositions && !w.currentFeetPositions && !w.currentTargets &&
               !w.originPositions && w.FirstTarget() == nullptr;
    };
    first->ForceDestroy();
    // Checked before any frame passes: the arrays must go while the body is being parked, not when
    // it is taken out again, since they hold raw pointers to targets that may not last as long.
    EXPECT_TRUE(none(*kept)) << "parked";
    StepFrames(1);
    Agent* again = Spawn(1001);
    ASSERT_EQ(again, first);
    ASSERT_EQ(again->weapons.size(), 1u);
    ASSERT_EQ(again->weapons[0].Get(), kept.Get());
    EXPECT_TRUE(none(*kept)) << "taken again";
}

// A body handed to another troop takes none of its old weapons; they go.
TEST_F(AgentWeaponsTest, ParkedWeaponsNotTakenAgainAreDestroyed) {
    Agent* zombie = Spawn(1001);
    ASSERT_EQ(zombie->weapons.size(), 1u);
    const engine::Ref<BulletAgent> kept = zombie->weapons[0];
    zombie->ForceDestroy();
    StepFrames(1);
    ASSERT_TRUE(kept) << "parked, not destroyed";
    EXPECT_FALSE(kept->gameObject()->activeInHierarchy());
    // The same body without weapons in its record this time.
    auto troop = std::make_shared<TroopInfo>(*GameDataManager::TroopInfoDic->at(1001));
    troop->WeaponIds.clear();
    (*GameDataManager::TroopInfoDic)[1001] = troop;
    Agent* again = Spawn(1001);
    ASSERT_EQ(again, zombie);
    EXPECT_TRUE(again->weapons.empty());
    // The weapon is looked at after a further frame, by which time it must be destroyed and the
    // Ref to it must read as null.
    StepFrames(1);
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace agenttest
