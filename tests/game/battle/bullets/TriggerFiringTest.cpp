/*
 * Checks when a bullet event trigger fires, is refused or merely counts, and which listeners an
 * event reaches. Most tests build a trigger from a JSON row and call Raise at chosen battle times,
 * then compare the returned result with TriggeredCount. Others go through DoEventTriggers,
 * DamageAgent or DoAgentEventTrigger to follow an event to the bullet's own triggers, its owner's
 * or a shielded actor's. Triggers keep their count, last time and last position between calls, so
 * the order of the raises matters and table rows start with a new trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BulletWorld.h"
#include "game/battle/bullets/BulletEventTrigger.h"

namespace bullettest {
namespace {

using Game::Weapon::BulletEventTrigger;
using engine::Vector3;

class TriggerFiringTest : public BulletWorldTest {
protected:
    BulletEntity* bullet = nullptr;

    void SetUp() override {
        BulletWorldTest::SetUp();
        // A bullet that lasts forever, so that battle times can be chosen freely.
        AddRow(R"({"Id": 40, "Prefab": "Weapons/Bullets/PistolBullet", "isForever": true})");
        bullet = Fire(40);
        ASSERT_NE(bullet, nullptr);
    }

    static std::shared_ptr<BulletEventTrigger> Trigger(std::string_view json) {
        return BulletEntity::ToEventTrigger(nullptr, TriggerRow(json));
    }
    // The event at battle time `at`, elapsed measured from 0.
    bool Raise(BulletEventTrigger& trigger, float at, BulletEventPlace place = BulletEventPlace::Update,
               IDamageable* target = nullptr) {
        // The clock and the elapsed time get the same value, so delays and intervals are judged
        // against the same moment.
        GameWorld::GameTime = at;
        return BulletEntity::DoEventTrigger(*bullet, place, target, at, 1, trigger);
    }
};

// The first act comes when the delay of 1 is over, the next ones 2 apart: 1, 3 and 5. The 70
// frames end at 6.9, just short of the act due at 7.
TEST_F(TriggerFiringTest, DelayThenAtMostOncePerInterval) {
    auto trigger = Trigger(R"({"triggerPlace": "Update", "triggerInterval": 2, "delayTime": 1, "triggerAmount": 0})");
    std::vector<float> acted;
    for (int frame = 0; frame < 70; ++frame) {
        const float at = frame * 0.1f;
        if (Raise(*trigger, at)) acted.push_back(at);
    }
    ASSERT_EQ(acted.size(), 3u);
    EXPECT_NEAR(acted[0], 1.0f, 1e-4f);
    EXPECT_NEAR(acted[1], 3.0f, 1e-4f);
    EXPECT_NEAR(acted[2], 5.0f, 1e-4f);
    // By 7.1 the interval is over as well, so the wrong place is what refuses this one.
    EXPECT_FALSE(Raise(*trigger, 7.1f, BulletEventPlace::Damage));
}

TEST_F(TriggerFiringTest, ALostDrawStillCountsTowardsTheAmount) {
    // The same seed twice: once to see the draws, once to fire.
    int seed = 1;
    std::vector<bool> wins;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        wins.clear();
        for (int i = 0; i < 4; ++i) wins.push_back(engine::Random::value() <= 0.25f);
        // Wants a seed with at least one lost draw among the four, or the test would show nothing
        // about losing.
        if (std::count(wins.begin(), wins.end(), false) >= 1) break;
    }
    // Winds the generator back so that the trigger meets the very draws noted in wins. This works
    // as long as nothing else draws in between.
    engine::Random::InitState(seed);
    auto trigger = Trigger(R"({"triggerInterval": 1, "triggerAmount": 4, "TriggerProb": 0.25})");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Raise(*trigger, 10.0f + i), wins[i]) << i;
        // Refused before any draw is made; a draw here would shift the later ones away from wins.
        EXPECT_FALSE(Raise(*trigger, 10.5f + i)) << "within the interval";
    }
    // Won or lost, all four draws count, which uses up the triggerAmount of 4. The raise at 30 is
    // then refused and leaves the count alone.
    EXPECT_EQ(trigger->TriggeredCount, 4);
    EXPECT_TRUE(trigger->isTriggered());
    EXPECT_FALSE(Raise(*trigger, 30));
    EXPECT_EQ(trigger->TriggeredCount, 4);
}

// For a frame value n of 1 or more the first act is at passing n and the next ones follow n + 1
// apart: with 2 that is 2, 5, 8, 11. Both 0 and -1 act at every passing.
TEST_F(TriggerFiringTest, TriggerFrameActsAtEveryNPlusOnethPassing) {
    struct Case {
        int frame;
        std::vector<int> acting;
    } cases[] = {
        {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, {1, 3, 5, 7, 9, 11}},
        {2, {2, 5, 8, 11}},
        {3, {3, 7, 11}},
    };
    for (const Case& c : cases) {
        auto trigger = Trigger(R"({"triggerAmount": 0, "triggerFrame": )" + std::to_string(c.frame) + "}");
        std::vector<int> acting;
        for (int passing = 1; passing <= 12; ++passing) {
            if (Raise(*trigger, static_cast<float>(passing))) acting.push_back(passing);
        }
        EXPECT_EQ(acting, c.acting) << c.frame;
    }
}

// The first raise acts with no earlier move to measure. The move of 2 is below 3, so it does not
// act, but the count and the time still go up.
TEST_F(TriggerFiringTest, TooShortAMoveCountsButDoesNotAct) {
    auto trigger = Trigger(R"({"triggerAmount": 0, "triggerDistance": 3})");
    bullet->SetPosition(Vector3());
    EXPECT_TRUE(Raise(*trigger, 1));
    bullet->SetPosition(Vector3(2, 0, 0));
    EXPECT_FALSE(Raise(*trigger, 2));
    EXPECT_EQ(trigger->TriggeredCount, 2);
    EXPECT_FLOAT_EQ(trigger->TriggeredTime, 2);
    // This is 1.5 from the last place but 3.5 from where the trigger last acted. It acts, so a
    // move that is too short must leave LastPosition alone.
    bullet->SetPosition(Vector3(3.5f, 0, 0));
    EXPECT_TRUE(Raise(*trigger, 3));
    EXPECT_EQ(trigger->LastPosition, Vector3(3.5f, 0, 0));
}

// The key has a cool-down of 5 and the first trigger starts it at 10. At 14.9 the second one is
// still held, and at 15 it is free. A key without an entry in GlobalCD holds nothing back and gets
// no time recorded.
TEST_F(TriggerFiringTest, ASharedKeyHoldsEveryTriggerOfItForItsCoolDown) {
    // The world object keeps the last trigger time of each key, so it has to exist before the
    // first raise.
    GameWorld* world = engine::GameObject::Create("world")->AddComponent<GameWorld>();
    GameDataManager::GlobalCD.emplace();
    (*GameDataManager::GlobalCD)["bomb"] = 5;
    auto first = Trigger(R"({"triggerAmount": 0, "GlobalCDKey": "bomb"})");
    auto second = Trigger(R"({"triggerAmount": 0, "GlobalCDKey": "bomb"})");
    auto unlisted = Trigger(R"({"triggerAmount": 0, "GlobalCDKey": "other"})");
    EXPECT_TRUE(Raise(*first, 10));
    EXPECT_FLOAT_EQ(world->GetGlobalCDTriggerTime("bomb"), 10);
    EXPECT_FALSE(Raise(*second, 14.9f));
    EXPECT_EQ(second->TriggeredCount, 0) << "a held trigger does not count";
    EXPECT_TRUE(Raise(*second, 15));
    EXPECT_TRUE(Raise(*unlisted, 15.1f));
    EXPECT_TRUE(Raise(*unlisted, 15.2f));
    EXPECT_TRUE(world->GlobalCDTriggerTime.find("other") == world->GlobalCDTriggerTime.end());
}

// Four targets cover both groups with and without a grade. With triggerFriend, a member of the
// owner's group passes whatever its grade: the friendly Normal gets by a Boss-only rule. An enemy
// gains nothing from the flag and is still judged by its grade.
TEST_F(TriggerFiringTest, TargetRulesOfGradeFriendTroopAndClass) {
    Dummy* enemy = MakeDummy(Vector3(0, 0, 5));
    enemy->EnemyGrade = EnemyGrade::Normal;
    Dummy* friendly = MakeDummy(Vector3(0, 0, 6));
    friendly->GroupId = owner->GroupId;
    friendly->EnemyGrade = EnemyGrade::Normal;
    Dummy* unit = MakeDummy(Vector3(0, 0, 7));
    unit->EnemyGrade = EnemyGrade::None;
    Dummy* friendlyUnit = MakeDummy(Vector3(0, 0, 8));
    friendlyUnit->GroupId = owner->GroupId;
    friendlyUnit->EnemyGrade = EnemyGrade::None;
    struct Case {
        const char* row;
        Dummy* target;
        bool fires;
    } cases[] = {
        {R"({"triggerPlace": "Damage"})", enemy, true},
        // Grade None shares no bit even with All; only the friend rule lets it through.
        {R"({"triggerPlace": "Damage"})", unit, false},
        {R"({"triggerPlace": "Damage", "triggerFriend": true})", unit, false},
        {R"({"triggerPlace": "Damage", "triggerFriend": true})", friendlyUnit, true},
        {R"({"triggerPlace": "Damage", "triggerGrades": ["Boss"]})", enemy, false},
        {R"({"triggerPlace": "Damage", "triggerGrades": ["Boss"]})", unit, false},
        {R"({"triggerPlace": "Damage", "triggerGrades": ["Boss"], "triggerFriend": true})", friendly, true},
        {R"({"triggerPlace": "Damage", "triggerGrades": ["Boss"], "triggerFriend": true})", enemy, false},
        {R"({"triggerPlace": "Damage", "triggerGrades": ["Normal", "Boss"]})", enemy, true},
        {R"({"triggerPlace": "Damage", "triggerTroopType": "Tower"})", enemy, false},
        {R"({"triggerPlace": "Damage", "triggerClassIds": [3]})", enemy, false},
        {R"({"triggerPlace": "Damage", "triggerClassIds": [0, 3]})", enemy, true},
    };
    for (const Case& c : cases) {
        auto trigger = Trigger(c.row);
        EXPECT_EQ(Raise(*trigger, 1, BulletEventPlace::Damage, c.target), c.fires) << c.row;
        // A trigger refused by a target rule does not count, unlike one that loses its draw or has
        // moved too little.
        EXPECT_EQ(trigger->TriggeredCount, c.fires ? 1 : 0) << c.row;
    }
    // Without a target the target rules are skipped.
    EXPECT_TRUE(Raise(*Trigger(R"({"triggerPlace": "Damage", "triggerTroopType": "Tower"})"), 1, BulletEventPlace::Damage));
}

// The owner's two lists are both filled, and an Update raised on the bullet moves neither. The
// Damage event reaches the listener, while the trigger in the update list stays at 0.
TEST_F(TriggerFiringTest, UpdateNeverReachesTheOwnerAndDamageDoes) {
    auto listener = Trigger(R"({"triggerPlace": 5, "triggerAmount": 0})");
    auto updateOnly = Trigger(R"({"triggerPlace": "Update", "triggerAmount": 0})");
    owner->bulletEventTriggers = {listener};
    owner->UpdateTriggers() = {updateOnly};
    Dummy* enemy = MakeDummy(Vector3(0, 0, 5));
    GameWorld::GameTime = 1;
    bullet->DoEventTriggers(BulletEventPlace::Update, nullptr, 0);
    EXPECT_EQ(listener->TriggeredCount, 0);
    bullet->DoEventTriggers(BulletEventPlace::Damage, enemy, 10);
    EXPECT_EQ(listener->TriggeredCount, 1);
    EXPECT_EQ(updateOnly->TriggeredCount, 0);
    owner->bulletEventTriggers.clear();
    owner->UpdateTriggers().clear();
}

// A hit's damage and kill reach the bullet's own triggers and its owner's at whichever of the two
// places they listen; the kill only when the hit ends the target.
TEST_F(TriggerFiringTest, AHitsDamageAndKillReachEachListener) {
    struct Mortal : Dummy {
        bool dies = false;
        int OnHurt(Agent* attacker, IBullet* from, Vector3 point, Vector3 force, bool isDrop, bool isFirstTarget,
                   const std::vector<int>* buffIds, bool isTool) override {
            // Dies before the base call, so the target is already dead when OnHurt returns to the
            // bullet that hit it.
            if (dies) alive = false;
            return Dummy::OnHurt(attacker, from, point, force, isDrop, isFirstTarget, buffIds, isTool);
        }
    };
    // A row sets at most one of the two listeners, so a count can be put down to one side. The
    // last row has none and checks that a killing hit lands all the same.
    struct Case {
        const char* own;    // the bullet's trigger place, or none
        const char* owner;  // the owner's, or none
        bool dies;
        int fired;
    } cases[] = {
        {"Damage", nullptr, false, 1}, {"Kill", nullptr, false, 0}, {"Kill", nullptr, true, 1},
        {nullptr, "Damage", false, 1}, {nullptr, "Kill", false, 0}, {nullptr, "Kill", true, 1},
        {nullptr, nullptr, true, 0},
    };
    // Each case adds a row under a new id, from 61 to 67, so no bullet picks up the triggers of an
    // earlier case.
    int id = 60;
    for (const Case& c : cases) {
        const std::string place = c.own ? c.own : c.owner ? c.owner : "None";
        const std::string what = std::string(c.own ? "own " : "owner's ") + place + (c.dies ? ", killing" : "");
        std::shared_ptr<BulletEventTrigger> listener;
        if (c.owner) owner->bulletEventTriggers = {listener = Trigger(R"({"triggerPlace": ")" + place + R"("})")};
        std::string row = R"({"Id": )" + std::to_string(++id) + R"(, "Prefab": "Weapons/Bullets/PistolBullet")";
        if (c.own) row += R"(, "eventTriggers": [{"Id": 1, "triggerPlace": ")" + place + R"("}])";
        AddRow(row + "}");
        BulletEntity* shot = Fire(id);
        ASSERT_NE(shot, nullptr) << what;
        // Taken from the fired bullet's data, because that is the object whose count goes up.
        if (c.own) listener = shot->Hot().Data->eventTriggers[0];
        Mortal* target = Body("mortal", Vector3(0, 0, 5), 0.5f, GameHelper::ActorLayer)->AddComponent<Mortal>();
        target->UniqueId = 900 + id;
        target->dies = c.dies;
        GameWorld::GameTime = 1;
        shot->DamageAgent(target, Vector3(0, 0, 5), Vector3::forward, false);
        EXPECT_EQ(target->hits.size(), 1u) << what;
        if (listener) {
            EXPECT_EQ(listener->TriggeredCount, c.fired) << what;
        }
        // Owner and world are shared by the cases. The old listener is dropped and the old target
        // switched off, as the next target is put in the same spot.
        owner->bulletEventTriggers.clear();
        target->gameObject()->SetActive(false);
    }
}

// Having acted once, the trigger waits for its waitPlace, so the second raise is refused and not
// counted. Reset ends the wait and also takes back the flying state that the trigger had put on
// the owner.
TEST_F(TriggerFiringTest, AWaitAndTheFlyingStateLastUntilReset) {
    auto trigger = Trigger(R"({"triggerAmount": 0, "waitPlace": "Hurt", "IsFlying": true})");
    EXPECT_TRUE(Raise(*trigger, 1));
    EXPECT_TRUE(owner->IsTriggeredFlying);
    EXPECT_FALSE(Raise(*trigger, 2));
    EXPECT_EQ(trigger->TriggeredCount, 1);
    trigger->Reset(owner);
    EXPECT_FALSE(owner->IsTriggeredFlying);
    EXPECT_TRUE(Raise(*trigger, 3));
}

// The second argument is the bullet behind the event, or null. IsBulletTrigger refuses both null
// and an equip bullet, while IsTakeEquipTrigger accepts the equip bullet. With a start of 10 and a
// delay of 2, time 11 is too early and 12 is just enough.
TEST_F(TriggerFiringTest, ShieldTriggersOfTheShieldedActorsEvents) {
    BulletEntity* equip = Fire(40);
    // Fired from the same row as the fixture's bullet, so this flag is what sets it apart.
    equip->IsEquipTrigger = true;
    struct Case {
        const char* row;
        IBullet* from;
        BulletEventPlace place;
        float at;
        int count;
    } cases[] = {
        {R"({"triggerPlace": "Hurt"})", nullptr, BulletEventPlace::Hurt, 20, 1},
        {R"({"triggerPlace": "Hurt", "IsBulletTrigger": true})", nullptr, BulletEventPlace::Hurt, 20, 0},
        {R"({"triggerPlace": "Hurt", "IsBulletTrigger": true})", equip, BulletEventPlace::Hurt, 20, 0},
        {R"({"triggerPlace": "Hurt", "IsTakeEquipTrigger": true})", equip, BulletEventPlace::Hurt, 20, 1},
        {R"({"triggerPlace": "Hurt"})", nullptr, BulletEventPlace::Hit, 20, 0},
        // The delay counts from the trigger's start, 10.
        {R"({"triggerPlace": "Hit", "delayTime": 2})", nullptr, BulletEventPlace::Hit, 11, 0},
        {R"({"triggerPlace": "Hit", "delayTime": 2})", nullptr, BulletEventPlace::Hit, 12, 1},
    };
    for (const Case& c : cases) {
        auto trigger = Trigger(c.row);
        trigger->StartTime = 10;
        GameWorld::GameTime = c.at;
        BulletEntity::DoAgentEventTrigger(*bullet, c.from, c.place, *trigger);
        EXPECT_EQ(trigger->TriggeredCount, c.count) << c.row << " at " << c.at;
    }
}

// Of the two ids 77 has a row and 78 has none, so one trigger is attached. It lands on the target
// hit, not on the bullet or its owner.
TEST_F(TriggerFiringTest, AttachedTriggerIdsGoToTheTargetActor) {
    GameDataManager::BulletEventTriggerDict.emplace();
    auto row = std::make_shared<DataBulletEventTrigger>();
    row->Id = 77;
    row->triggerPlace = BulletEventPlace::Hurt;
    (*GameDataManager::BulletEventTriggerDict)[77] = row;
    Agent* enemy = MakeEnemy(Vector3(0, 0, 5));
    auto trigger = Trigger(R"({"triggerPlace": "Damage", "AttachTriggerIds": [77, 78]})");
    EXPECT_TRUE(Raise(*trigger, 4, BulletEventPlace::Damage, enemy));
    ASSERT_EQ(enemy->bulletEventTriggers.size(), 1u) << "an id without a row attaches nothing";
    EXPECT_EQ(enemy->bulletEventTriggers[0]->Id, 77);
    // The attached trigger starts at the time of the event, 4, so a delay of its own would count
    // from the moment it was attached.
    EXPECT_FLOAT_EQ(enemy->bulletEventTriggers[0]->StartTime, 4);
}

}  // namespace
}  // namespace bullettest
