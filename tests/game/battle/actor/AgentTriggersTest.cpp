// The actor's event triggers and bullet buffs on a scripted battle clock: standing bullets, the two
// lists, the reset place, radius checks with their order of Inside and Outside, and the buffs a hit
// leaves on the actor.

#include <nlohmann/json.hpp>

#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentRadiusChecker.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PropInfo.h"

namespace agenttest {
namespace {

using Game::Weapon::BulletEntity;
using Game::Weapon::BulletEventTrigger;
using engine::Vector3;

class AgentTriggersTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        GameWorld::GameTime = 0;
        if (!GameDataManager::BulletEventTriggerDict) GameDataManager::BulletEventTriggerDict.emplace();
        // Every firing drops a prop at its target's feet: the order of the drops is the order of the firings.
        GameDataManager::PropInfoDict.emplace();
        auto prop = std::make_shared<PropInfo>();
        prop->Id = 501;
        (*GameDataManager::PropInfoDict)[501] = prop;
        GameWorld::SpawnProp = [this](Vector3 at, const PropInfo&, bool, IPropMaster*) -> SurvivalPropBase* {
            drops.push_back(at);
            return nullptr;
        };
    }
    void TearDown() override {
        GameWorld::SpawnProp = nullptr;
        AgentTest::TearDown();
    }

    void AddTrigger(int id, std::string json) {
        auto row = std::make_shared<DataBulletEventTrigger>();
        nlohmann::json text = nlohmann::json::parse(json);
        text["Id"] = id;
        json_record::detail::ReadValue(text, *row);
        (*GameDataManager::BulletEventTriggerDict)[id] = row;
    }
    Agent* At(int troop, Vector3 position, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = Spawn(troop, EnemyGrade::Normal, groupId);
        agent->transform()->SetPosition(position);
        agent->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        return agent;
    }
    // The actor's trigger update at battle time `at`.
    static void UpdateAt(Agent& agent, float at) {
        GameWorld::GameTime = at;
        agent.DoUpdateEventTriggers();
    }
    std::vector<Vector3> drops;
};

// ---- Lists and standing bullets ----

TEST_F(AgentTriggersTest, ATriggerWithoutWeaponOrBulletIdsGetsAStandingHarmlessBulletThatFollowsAndGoesWithIt) {
    struct Case {
        const char* row;
        bool standing;
        bool updateList;
    } cases[] = {
        {R"({"triggerPlace": "Update"})", true, true},
        {R"({"triggerPlace": "Hurt"})", true, false},
        {R"({"triggerPlace": "Update", "WeaponIds": [7]})", false, true},
        {R"({"triggerPlace": "Damage", "BulletIds": [40]})", false, false},
    };
    Agent* zombie = At(1001, {0, 0, 0});
    int id = 9100;
    for (const Case& c : cases) {
        AddTrigger(++id, c.row);
        zombie->AddEventTrigger(id);
        const Agent::TriggerList& list = c.updateList ? zombie->UpdateTriggers() : zombie->bulletEventTriggers;
        ASSERT_EQ(list.size(), 1u) << c.row;
        EXPECT_TRUE((c.updateList ? zombie->bulletEventTriggers : zombie->UpdateTriggers()).empty()) << c.row;
        BulletEntity* bullet = zombie->DictBullets().count(id) ? zombie->DictBullets()[id].Get() : nullptr;
        ASSERT_EQ(bullet != nullptr, c.standing) << c.row;
        if (bullet) {
            // The bullets' own frames leave a standing bullet alone.
            Game::Core::BattleManager manager;
            for (int frame = 0; frame < 30; ++frame) {
                runtime.Step(kFrame);
                manager.OnUpdate();
            }
            ASSERT_TRUE(zombie->DictBullets()[id]) << c.row;
            EXPECT_TRUE(bullet->IsForever());
            EXPECT_TRUE(bullet->IsNotDamage());
            EXPECT_FLOAT_EQ(bullet->Data->destroyDistance, -1);
            zombie->transform()->SetPosition({3, 0, 4});
            UpdateAt(*zombie, 0.5f);
            EXPECT_EQ(bullet->Position(), Vector3(3, 0, 4)) << c.row;
            // Carried further than a record's distance limit from where it started: it has none.
            zombie->transform()->SetPosition({60, 0, 0});
            UpdateAt(*zombie, 0.5f);
            ASSERT_EQ(bullet->Position(), Vector3(60, 0, 0)) << c.row;
            runtime.Step(kFrame);
            bullet->OnUpdate();
            EXPECT_FALSE(bullet->waitToDestroy()) << c.row;
        }
        zombie->RemoveEventTriggers(id);
        EXPECT_TRUE(zombie->UpdateTriggers().empty() && zombie->bulletEventTriggers.empty()) << c.row;
        EXPECT_TRUE(zombie->DictBullets().empty()) << c.row;
        if (bullet) {
            EXPECT_TRUE(bullet->waitToDestroy()) << "the standing bullet goes with its trigger";
        }
        zombie->transform()->SetPosition({0, 0, 0});
    }
}

TEST_F(AgentTriggersTest, StandingBulletsArePooledEntities) {
    AddTrigger(9201, R"({"triggerPlace": "Update"})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->AddEventTrigger(9201);
    zombie->RemoveEventTriggers(9201);
    Game::Core::BattleManager manager;
    manager.OnUpdate();  // the ended bullet gives its entity back
    const std::size_t made = BulletEntity::MadeCount();
    for (int i = 0; i < 3; ++i) {
        zombie->AddEventTrigger(9201);
        zombie->RemoveEventTriggers(9201);
        manager.OnUpdate();
    }
    EXPECT_EQ(BulletEntity::MadeCount(), made);
}

TEST_F(AgentTriggersTest, OneIdAddedTwiceMakesTwoTriggersAndOneChecker) {
    AddTrigger(9301, R"({"triggerPlace": "Inside", "triggerClassIds": [1001], "Radius": 3})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->AddEventTrigger(9301);
    zombie->AddEventTrigger(9301);
    EXPECT_EQ(zombie->bulletEventTriggers.size(), 2u);
    ASSERT_TRUE(zombie->AgentInOutChecks());
    ASSERT_EQ(zombie->AgentInOutChecks()->size(), 1u);
    EXPECT_FLOAT_EQ(zombie->AgentInOutChecks()->front()->checkRadius, 3);
    zombie->RemoveEventTriggers(9301);
    EXPECT_TRUE(zombie->bulletEventTriggers.empty());
    EXPECT_TRUE(zombie->AgentInOutChecks()->empty());
}

TEST_F(AgentTriggersTest, AnUnconfiguredIdIsLoggedAndChangesNothing) {
    Agent* zombie = At(1001, {0, 0, 0});
    const std::size_t updates = zombie->UpdateTriggers().size();
    const std::size_t events = zombie->bulletEventTriggers.size();
    zombie->AddEventTrigger(424242);
    zombie->RemoveEventTriggers(424242);
    zombie->UpdateEventTriggers({424242});
    EXPECT_EQ(zombie->UpdateTriggers().size(), updates);
    EXPECT_EQ(zombie->bulletEventTriggers.size(), events);
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "424242"), 1);
}

TEST_F(AgentTriggersTest, ReplacingTheSetKeepsListedIdsAndLeavesTheCallersListAlone) {
    AddTrigger(9401, R"({"triggerPlace": "Update"})");
    AddTrigger(9402, R"({"triggerPlace": "Hurt"})");
    AddTrigger(9403, R"({"triggerPlace": "Damage"})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9401);
    zombie->AddEventTrigger(9402);
    const BulletEventTrigger* kept = zombie->UpdateTriggers()[0].get();
    const std::vector<int> wanted = {9401, 9403};
    zombie->UpdateEventTriggers(wanted);
    EXPECT_EQ(wanted, (std::vector<int>{9401, 9403}));
    ASSERT_EQ(zombie->UpdateTriggers().size(), 1u);
    EXPECT_EQ(zombie->UpdateTriggers()[0].get(), kept) << "a listed trigger stays as it was";
    ASSERT_EQ(zombie->bulletEventTriggers.size(), 1u);
    EXPECT_EQ(zombie->bulletEventTriggers[0]->Id, 9403);
}

TEST_F(AgentTriggersTest, ATriggerBuffAddsItsTriggerAndTakesItAwayWhenItEnds) {
    AddTrigger(9451, R"({"triggerPlace": "Update"})");
    auto data = std::make_shared<BuffData>();
    data->Id = 9452;
    data->AffectType = BuffType::EventTrigger;
    data->AffectValue = 9451;
    data->Duration = -1;
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OtherBuffTrigger};
    if (!GameDataManager::BuffDataDic) GameDataManager::BuffDataDic.emplace();
    (*GameDataManager::BuffDataDic)[9452] = data;
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    ASSERT_NE(zombie->BuffManager(), nullptr);
    const std::vector<int> ids{9452};
    zombie->BuffManager()->TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &ids, nullptr, 0, {}, true);
    ASSERT_EQ(zombie->UpdateTriggers().size(), 1u);
    ASSERT_EQ(zombie->DictBullets().size(), 1u);
    zombie->BuffManager()->RemoveRunningBuff(9452);
    EXPECT_TRUE(zombie->UpdateTriggers().empty());
    EXPECT_TRUE(zombie->DictBullets().empty());
}

// ---- Reset place ----

TEST_F(AgentTriggersTest, AHurtResetTakesPlainHitsOfOneOrMoreAndOnlyTheTriggersOwnBullet) {
    AddTrigger(9501, R"({"triggerPlace": "Damage", "resetPlace": "Hurt", "triggerAmount": 0})");
    enum class Hit { Plain, PlainZero, OtherBullet, OwnBullet };
    struct Case {
        Hit hit;
        bool removed;
    } cases[] = {{Hit::Plain, true}, {Hit::PlainZero, false}, {Hit::OtherBullet, false}, {Hit::OwnBullet, true}};
    for (const Case& c : cases) {
        Agent* zombie = At(1001, {0, 0, 0});
        zombie->ClearEventTriggers();
        zombie->AddEventTrigger(9501);
        ASSERT_EQ(zombie->bulletEventTriggers.size(), 1u);
        std::shared_ptr<BulletEventTrigger> trigger = zombie->bulletEventTriggers[0];
        trigger->TriggeredCount = 3;
        BulletEntity* bullet = nullptr;
        if (c.hit == Hit::OtherBullet || c.hit == Hit::OwnBullet) {
            bullet = BulletEntity::Create();
            bullet->Awake(nullptr, {}, engine::Quaternion::identity, nullptr);
            bullet->Reset();
            if (c.hit == Hit::OwnBullet) bullet->SourceTrigger = trigger;
        }
        switch (c.hit) {
            case Hit::Plain: zombie->OnHurt(nullptr, 5.0f, {}, {}, true, true); break;
            case Hit::PlainZero: zombie->OnHurt(nullptr, 0.0f, {}, {}, true, true); break;
            // What the bullet form of OnHurt raises once damage was dealt.
            default: zombie->DoAgentEventTriggers(bullet, BulletEventPlace::Hurt, nullptr, 5); break;
        }
        EXPECT_EQ(zombie->bulletEventTriggers.empty(), c.removed) << static_cast<int>(c.hit);
        EXPECT_EQ(trigger->TriggeredCount, c.removed ? 0 : 3) << static_cast<int>(c.hit);
        if (bullet) {
            bullet->SourceTrigger = nullptr;
            bullet->OnDestroy();
        }
    }
}

TEST_F(AgentTriggersTest, UpdateTriggersSeeOnlyTheBulletsOfTheWeaponsTheyName) {
    AddTrigger(9601, R"({"triggerPlace": "Update", "resetPlace": "Damage", "WeaponIds": [7], "triggerAmount": 0})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9601);
    std::shared_ptr<BulletEventTrigger> trigger = zombie->UpdateTriggers()[0];
    for (int weapon : {8, 7}) {
        trigger->TriggeredCount = 2;
        BulletEntity* bullet = BulletEntity::Create();
        bullet->Awake(nullptr, {}, engine::Quaternion::identity, nullptr);
        bullet->Reset();
        auto record = std::make_shared<EquipInfo>();
        record->ID = weapon;
        bullet->Info = record;
        bullet->SourceTrigger = trigger;
        zombie->DoBulletEventTriggers(*bullet, BulletEventPlace::Damage, nullptr, 0, 1, 1);
        EXPECT_EQ(trigger->TriggeredCount, weapon == 7 ? 0 : 2) << "weapon " << weapon;
        bullet->SourceTrigger = nullptr;
        bullet->OnDestroy();
    }
}

// ---- Radius checks ----

class AgentRadiusCheckTest : public AgentTriggersTest {
protected:
    Agent* owner = nullptr;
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
    for (float at = 0.15f; at < 2.0f; at += 0.15f) UpdateAt(*owner, at);
    EXPECT_TRUE(drops.empty());
    UpdateAt(*owner, 2.1f);
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(AgentRadiusCheckTest, EntriesInTheOrderFoundAndALeaveBeforeAnEntry) {
    Watch(R"({"triggerPlace": 12288, "buffPlace": "Inside", "triggerAmount": 0, "eventType": "SpawnProp", "SpawnPropIds": [501],
              "triggerClassIds": [1001], "Radius": 5})");
    Agent* first = At(1001, {0, 0, 2});
    Agent* second = At(1001, {0, 0, 3});
    At(1001, {0, 0, 9});                                   // too far
    At(1001, {0, 0, 1}, AgentUtils::GroupPlayerId)->SetAgentState(AgentState::Died);  // never counts
    UpdateAt(*owner, 0.2f);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 2));
    EXPECT_EQ(drops[1], Vector3(0, 0, 3));
    UpdateAt(*owner, 0.4f);
    EXPECT_EQ(drops.size(), 2u) << "no second entry while they stay";

    drops.clear();
    first->transform()->SetPosition({0, 0, 20});
    Agent* third = At(1001, {0, 0, 4});
    UpdateAt(*owner, 0.6f);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 20)) << "the leave first";
    EXPECT_EQ(drops[1], third->FeetPosition());
    (void)second;
}

TEST_F(AgentRadiusCheckTest, ALeaveThatResetsTheTriggerStopsTheEntriesOfThatCheck) {
    Watch(R"({"triggerPlace": 12288, "resetPlace": "Outside", "triggerAmount": 0, "eventType": "SpawnProp",
              "SpawnPropIds": [501], "triggerClassIds": [1001], "Radius": 5})");
    Agent* leaving = At(1001, {0, 0, 2});
    UpdateAt(*owner, 0.2f);
    drops.clear();
    leaving->transform()->SetPosition({0, 0, 20});
    At(1001, {0, 0, 4});
    UpdateAt(*owner, 0.4f);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], Vector3(0, 0, 20));
}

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
    for (float at = 0.4f; at < 1.0f; at += 0.2f) UpdateAt(*owner, at);
    EXPECT_TRUE(drops.empty()) << "without class ids nobody counts";
}

// ---- Bullet buffs ----

std::shared_ptr<BulletBuffData> Buff(BulletBuffType type, float power, BulletBuffAction action, float duration = 10,
                                     int value = 0) {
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
    const engine::Transform* shown = zombie->BuffDict()[BulletBuffType::Freeze][0].BuffEffectInst.Get();
    ASSERT_NE(shown, nullptr);
    zombie->BuffDict()[BulletBuffType::Freeze][0].BuffElaspe = 1.5f;
    zombie->freezeDuration = 0.5f;
    zombie->OnBuff(freeze, nullptr, nullptr);
    ASSERT_EQ(zombie->BuffDict()[BulletBuffType::Freeze].size(), 1u);
    EXPECT_FLOAT_EQ(zombie->BuffDict()[BulletBuffType::Freeze][0].BuffElaspe, 0);
    EXPECT_EQ(zombie->BuffDict()[BulletBuffType::Freeze][0].BuffEffectInst.Get(), shown) << "no second effect";
    EXPECT_FLOAT_EQ(zombie->freezeDuration, 0.5f) << "the arrival does not set the freeze";
}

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
    if (zombie->StatsInfo) zombie->StatsInfo->armor = 0;
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 10, 4), nullptr, nullptr);
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 10, 6), nullptr, nullptr);
    struct Step {
        float at;
        float lost;
    } steps[] = {{0.1f, 0}, {0.2f, 0}, {0.35f, 10}, {0.5f, 10}, {0.6f, 10}, {0.7f, 20}, {1.1f, 30}};
    for (const Step& s : steps) {
        GameWorld::GameTime = s.at;
        zombie->DoUpdateBuff();
        EXPECT_FLOAT_EQ(1000 - zombie->Health, s.lost) << "at " << s.at;
    }
}

TEST_F(AgentTriggersTest, AnEndedDamageOverTimeHitsNoMore) {
    AddTrigger(9851, R"({"triggerPlace": "Hit", "triggerAmount": 0})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9851);
    const std::shared_ptr<BulletEventTrigger> hits = zombie->bulletEventTriggers[0];
    zombie->OnBuff(Buff(BulletBuffType::DOT, 0, BulletBuffAction::Add, 0.5f, 4), nullptr, nullptr);
    for (int frame = 1; frame <= 60; ++frame) {
        GameWorld::GameTime = frame * 0.05f;
        runtime.Step(0.05f);  // the actor's own frame runs its buffs
    }
    EXPECT_TRUE(zombie->BuffDict()[BulletBuffType::DOT].empty());
    EXPECT_GE(hits->TriggeredCount, 1) << "it hit while it ran";
    const int whileRunning = hits->TriggeredCount;
    for (int frame = 61; frame <= 120; ++frame) {
        GameWorld::GameTime = frame * 0.05f;
        runtime.Step(0.05f);  // the actor's own frame runs its buffs
    }
    EXPECT_EQ(hits->TriggeredCount, whileRunning);
}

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
        world->BigMapInfo = std::make_shared<BigMapInfo>();
        world->BigMapInfo->Category = c.worldBoss ? MapCategory::WorldBoss : MapCategory::Main;
        Agent* actor = Spawn(1001, c.grade);
        actor->OnBuff(Buff(c.type, 0.3f, BulletBuffAction::Add), nullptr, nullptr);
        EXPECT_EQ(actor->BuffDict().count(c.type) && !actor->BuffDict()[c.type].empty(), c.taken)
            << static_cast<int>(c.grade) << " " << c.worldBoss << " " << static_cast<int>(c.type);
    }
    world->BigMapInfo = nullptr;
}

TEST_F(AgentTriggersTest, AFreezeEndsThroughTheBuffUpdate) {
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->OnBuff(Buff(BulletBuffType::Freeze, 0, BulletBuffAction::Add, 0.5f), nullptr, nullptr);
    EXPECT_TRUE(zombie->IsFreeze());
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
