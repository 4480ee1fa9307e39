/*
 * Checks the life of an actor from its spawn to its return to the pool: its starting figures, who
 * counts as the hero, what a reused body keeps or loses, when its life runs out, and how ids and
 * resource names are formed. Enemy figures come from the troop record and the growth by map level
 * and wave, which the fixture fixes; friends take the hero's instead. ForceDestroy puts an actor
 * back, and the next spawn of its troop is expected to hand out the same object. The clock, the
 * hero handle, the id counter and the static data are shared between tests.
 */
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pool/SpawnPool.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/BattleReserve.h"
#include "game/battle/movement/Agents.h"
#include "game/core/BatchPool.h"
#include "game/core/GameEventManager.h"
#include "game/data/StaticDatas.h"
#include "game/battle/actor/AgentTestFixture.h"

namespace agenttest {
namespace {

// A battle in its fifth wave with an HP wave factor of 0.5 on the sample main map. Without a menu
// the map level is 1 with growth factors 1 (attack) and 5 (health); the wave multiplies health by
// 5 × 0.5 × ceil(2 × 4 / 5) + 1 = 6 and attack by 4 × 0.07 + 1 = 1.28.
class AgentCreationTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        world->CurrentWaveCount = 4;
        world->LastEnemyHPWaveFactor = 0.5f;
        world->BigMapInfo = GameDataManager::GetMapInfo(1);
        world->Hyper = MapHyper{};
        world->Hyper->TimeLimit = 600;
        // The two static factors outlive the test. They are saved before being overwritten, and
        // TearDown puts them back, or later suites would grow their enemies by these settings.
        section = StaticDatas::EnemyHeadHPSection;
        attackWave = StaticDatas::EnemyAttackWaveFactor;
        StaticDatas::EnemyHeadHPSection = 5;
        StaticDatas::EnemyAttackWaveFactor = 0.07f;
    }
    void TearDown() override {
        StaticDatas::EnemyHeadHPSection = section;
        StaticDatas::EnemyAttackWaveFactor = attackWave;
        AgentTest::TearDown();
    }
    int section = 0;
    float attackWave = 0;
};

TEST_F(AgentCreationTest, EnemiesGrowByKindWaveAndMapLevel) {
    struct Case {
        int troop;
        EnemyGrade grade;
        float maxHealth;
        float attack;
        float forceScale;
    };
    // Health is 20 × 5 × 6 = 600 for 1001, 360 for 1002 and 24000 for 1003. Attack is floored
    // after the wave factor: 6.4 to 6, 5.12 to 5 and 25.6 to 25.
    const Case cases[] = {
        {1001, EnemyGrade::Normal, 20 * 5 * 6, 6, 1},       // attack floor(5 × 1.28)
        {1002, EnemyGrade::Elite, 12 * 5 * 6, 5, 0.5f},     // floor(4 × 1.28); pushed at most half
        {1003, EnemyGrade::Boss, 800 * 5 * 6, 25, 0},       // floor(20 × 1.28); never pushed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.troop);
        Agent* agent = Spawn(c.troop, c.grade);
        ASSERT_TRUE(agent);
        EXPECT_EQ(agent->ClassId(), c.troop);
        EXPECT_TRUE(agent->IsEnemy());
        EXPECT_FALSE(agent->IsPlayer());
        EXPECT_FLOAT_EQ(agent->MaxHealth(), c.maxHealth);
        EXPECT_FLOAT_EQ(agent->Health, c.maxHealth);
        EXPECT_FLOAT_EQ(agent->Attack(), c.attack);
        EXPECT_FLOAT_EQ(agent->ForceScale(), c.forceScale);
        EXPECT_EQ(agent->AgentState(), AgentState::Spawn);
        EXPECT_EQ(agent->AgentAIState, AgentAIState::Idle);
        // The record's figures.
        EXPECT_FLOAT_EQ(agent->BodyRadius, 0.5f);
        EXPECT_FLOAT_EQ(agent->AttackMaxRadius, 0.3f);
        EXPECT_FLOAT_EQ(agent->AttackInterval, 1);
        ASSERT_TRUE(agent->StatsInfo);
        // StatsInfo keeps the record's own maxHp, 20 for troop 1001, while MaxHealth holds the
        // grown 600.
        EXPECT_EQ(agent->StatsInfo->maxHp, Troop(c.troop)->Info->maxHp);
    }
}

TEST_F(AgentCreationTest, TheHeroKeepsItsFiguresForLaterAndFriendsCopyTheHeros) {
    Agent* hero = SpawnHero();
    EXPECT_TRUE(hero->IsPlayer());
    EXPECT_TRUE(hero->IsFriend());
    EXPECT_FLOAT_EQ(hero->cacheMaxHealth, 0);
    EXPECT_FLOAT_EQ(hero->attack, 0);

    // The hero's health has grown before the troop comes.
    hero->SetMaxHealth(250);
    hero->attack = 30;
    // The friend takes the hero's figures at its spawn, so the hero has to be changed first. Grown
    // from its record like an enemy, it would have 600 health and 6 attack.
    Agent* troop = Spawn(1001, EnemyGrade::None, AgentUtils::GroupPlayerId);
    ASSERT_TRUE(troop);
    EXPECT_TRUE(troop->IsFriend());
    EXPECT_FALSE(troop->IsPlayer());
    EXPECT_FLOAT_EQ(troop->MaxHealth(), 250);
    EXPECT_FLOAT_EQ(troop->Attack(), 30);
}

// The hero test reads the world's hero handle: the held actor is the hero until it is destroyed or
// another is held; any other actor is the hero only by sharing the held one's id.
TEST_F(AgentCreationTest, TheHeroTestFollowsTheHeldHandle) {
    enum class Change { None, DestroyHero, DropHandle, HoldOther, OtherTakesHerosId };
    struct Case {
        const char* name;
        Change change;
        bool hero;
        bool other;
    };
    const Case cases[] = {
        {"held", Change::None, true, false},
        {"handle dropped", Change::DropHandle, false, false},
        {"another held", Change::HoldOther, false, true},
        {"another with the hero's id", Change::OtherTakesHerosId, true, true},
        {"destroyed", Change::DestroyHero, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Agent* hero = SpawnHero();
        Agent* other = Spawn(1001);
        ASSERT_TRUE(hero && other);
        switch (c.change) {
            case Change::None: break;
            // The hero is still asked below after this Destroy, so the questions stand before the
            // Step that ends the round.
            case Change::DestroyHero: engine::Object::Destroy(hero); break;
            case Change::DropHandle: GameWorld::CurrentPlayer.Reset(); break;
            case Change::HoldOther: GameWorld::CurrentPlayer = other; break;
            // The held actor passes by the handle and the other by the equal id, so both are the
            // hero here.
            case Change::OtherTakesHerosId: other->UniqueId = hero->UniqueId; break;
        }
        EXPECT_EQ(hero->IsPlayer(), c.hero);
        EXPECT_EQ(other->IsPlayer(), c.other);
        GameWorld::CurrentPlayer.Reset();
        runtime.Step(kFrame);
    }
}

TEST_F(AgentCreationTest, CustomStrengthUsesTheMapLevelExceptOnDefenseMaps) {
    // The custom factors, 2 for attack and 3 for health, take the place of the wave growth, while
    // the map level still counts: health 5 × 3 × 20 = 300, attack 1 × 2 × 5 = 10. On a defense map
    // the level drops out, giving 60 and 10; with an attack growth of 1, health alone shows the
    // difference.
    const AgentCustomData custom(2, 3);
    Agent* onMain = Spawn(1001, EnemyGrade::Normal, AgentUtils::GroupEnemyId, custom);
    EXPECT_FLOAT_EQ(onMain->MaxHealth(), 5 * 3 * 20);
    EXPECT_FLOAT_EQ(onMain->Attack(), 1 * 2 * 5);

    auto defense = std::make_shared<BigMapInfo>(*world->BigMapInfo);
    defense->Category = MapCategory::Defense;
    world->BigMapInfo = defense;
    Agent* onDefense = Spawn(1001, EnemyGrade::Normal, AgentUtils::GroupEnemyId, custom);
    EXPECT_FLOAT_EQ(onDefense->MaxHealth(), 3 * 20);
    EXPECT_FLOAT_EQ(onDefense->Attack(), 2 * 5);
}

TEST_F(AgentCreationTest, BodyScaleOnlyEverEnlargesTheCreationScale) {
    struct Case {
        float bodyScale;
        float expected;
    };
    for (const Case c : {Case{0.8f, 1}, Case{1, 1}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(c.bodyScale);
        auto troop = std::make_shared<TroopInfo>(*Troop(1001));
        troop->BodyScale = c.bodyScale;
        Agent* agent = Spawn(1001);
        // The spawn uses the unchanged record, and this second Init applies the altered one. A
        // scale of 0.8 leaves the creation scale of 1, while 1.5 replaces it.
        agent->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
        EXPECT_FLOAT_EQ(agent->transform()->localScale().x, c.expected);
        agent->ForceDestroy();
    }
}

TEST_F(AgentCreationTest, ForceDestroyReturnsToThePoolAndASpawnReusesItWithAFreshBatchId) {
    world->playStarted = true;
    struct Reports {
        int count = 0;
        void On() { ++count; }
    } reports;
    GameEventManager::AddEventListener(GameEvents::UpdateBattleInfo, &reports, &Reports::On);

    Agent* first = Spawn(1001);
    ASSERT_TRUE(first);
    const int objectId = first->gameObject()->GetInstanceID();
    const int uniqueId = first->UniqueId;
    const int batchUid = first->BatchUID;
    EXPECT_EQ(Agents::Get(first->gameObject()), first);
    EXPECT_EQ(BatchPool<Agent>::Get(first->BatchId()), first);

    first->Health = 3;
    first->ForceDestroy();
    // The repeat must do nothing, above all not report the death a second time.
    first->ForceDestroy();
    EXPECT_EQ(reports.count, 1);  // once per life
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->AgentState(), AgentState::Died);
    EXPECT_EQ(first->AgentAIState, AgentAIState::Died);
    EXPECT_TRUE(first->IsDeathThorough);
    EXPECT_EQ(Agents::Get(first->gameObject()), nullptr);
    EXPECT_EQ(BatchPool<Agent>::Get(first->BatchId()), nullptr);

    Agent* second = Spawn(1001);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->gameObject()->GetInstanceID(), objectId);
    EXPECT_EQ(second->UniqueId, uniqueId);  // given once per object
    // UniqueId stays with the object while BatchUID rises with the new life, so a BatchUID kept
    // from the last life no longer matches.
    EXPECT_GT(second->BatchUID, batchUid);
    EXPECT_FLOAT_EQ(second->Health, second->MaxHealth());
    EXPECT_EQ(second->AgentState(), AgentState::Spawn);
    EXPECT_FALSE(second->isDiedSent);
    EXPECT_FALSE(second->IsDeathThorough);
    second->ForceDestroy();
    EXPECT_EQ(reports.count, 2);
    // The listener is a local object and has to be removed before it goes out of scope.
    GameEventManager::RemoveAllEventListeners(&reports);
}

// A body made ahead for a troop and prepared while it sleeps lives its first lives (a spawn, frames,
// a death) as a body made ahead bare does: only what those lives allocate differs.
TEST_F(AgentCreationTest, APreparedBodyLivesItsFirstLivesAsABareOne) {
    world->playStarted = true;
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    // Writes an actor's state as one line, so that two runs can be compared as text; what is not
    // printed is not compared. UniqueId is left out, since it is given once per object and would
    // differ between the two bodies.
    const auto describe = [](const Agent& agent) {
        std::ostringstream out;
        const engine::Vector3 at = agent.FeetPosition();
        out << at.x << ',' << at.y << ',' << at.z << " health " << agent.Health << '/' << agent.MaxHealth()
            << " attack " << agent.Attack() << " state " << static_cast<int>(agent.AgentState()) << " anchors";
        for (const auto& [name, anchor] : agent.EPDic) out << ' ' << name << '=' << (anchor ? std::string(anchor->gameObject()->name) : std::string("-"));
        out << " effects " << agent.EADict.size() << " weapons " << agent.weapons.size() << " slots";
        for (const auto& slot : agent.slotWeapons) out << ' ' << (slot ? slot->ID : 0);
        if (const ActorBuffManager* buffs = agent.BuffManager()) {
            out << " buffs " << buffs->GetDamageReduction() << ' ' << buffs->GetDamagePower() << ' '
                << buffs->GetRevivals() << ' ' << buffs->IsInvincible();
        }
        // Each weapon as its life left it: where it hangs, what it aims at and how far its loop got.
        for (const auto& ref : agent.weapons) {
            const BulletAgent* weapon = ref.Get();
            if (!weapon) continue;
            const engine::Transform* hung = weapon->transform()->parent();
            const engine::Vector3 p = weapon->transform()->position();
            out << " weapon " << weapon->Id << ' ' << (weapon->Info ? weapon->Info->ID : 0) << " at " << p.x << ','
                << p.y << ',' << p.z << " under " << (hung ? std::string(hung->gameObject()->name) : std::string("-"))
                << " live " << weapon->isActiveAndEnabled() << " target " << static_cast<int>(weapon->targetType)
                << " row " << (weapon->data != nullptr) << " fired " << weapon->fireCounter << " clip "
                << weapon->clipCounter << " aims " << (weapon->currentTargets ? weapon->currentTargets->size() : 0u)
                << " children " << weapon->transform()->childCount();
        }
        return out.str();
    };
    // Runs three lives on one body made ahead, either prepared or merely reserved, and returns a
    // line for each. Both ways must leave exactly one body waiting, the one the spawns below are
    // to use.
    const auto lives = [&](bool prepared) {
        std::vector<std::string> seen;
        if (prepared) battlereserve::Troop(1001, 1);
        else pool->Reserve("Actors/Zombie", 1);
        EXPECT_EQ(pool->DespawnedCount("Actors/Zombie"), 1);
        const Agent* body = nullptr;
        const BulletAgent* weapon = nullptr;
        for (int life = 0; life < 3; ++life) {
            Agent* agent = Spawn(1001);
            // A failed spawn ends the loop with fewer lines, which the size check below catches;
            // two empty lists would otherwise compare as equal.
            if (!agent) break;
            // The body made ahead, every life, and its weapon made with it (ahead when prepared).
            if (body) {
                EXPECT_EQ(agent, body);
            }
            body = agent;
            EXPECT_FALSE(agent->weapons.empty());
            if (!agent->weapons.empty()) {
                // The weapon has to outlast its owner's deaths: from the second life on it must be
                // the same object as before.
                if (weapon) {
                    EXPECT_EQ(agent->weapons.front().Get(), weapon);
                }
                weapon = agent->weapons.front().Get();
            }
            StepFrames(20);
            seen.push_back(describe(*agent));
            agent->ForceDestroy();
        }
        // Clears the waiting body away, so the next run makes its own and again counts exactly
        // one.
        pool->RecycleDespawned();
        StepFrames(1);
        return seen;
    };
    const std::vector<std::string> bare = lives(false);
    ASSERT_EQ(bare.size(), 3u);
    EXPECT_EQ(lives(true), bare);
}

// A body's avatar controller held from its last life is the body's own, the first and only one of
// its kind, whatever happened to it between the lives.
TEST_F(AgentCreationTest, EachLifeHoldsTheBodysOwnAvatarController) {
    struct Case {
        const char* name;
        bool destroyController;  // between the lives
        bool copyLiveBody;       // the next life is a copy of the live body instead
    };
    for (const Case& c : {Case{"pooled again", false, false}, Case{"its controller destroyed", true, false},
                          Case{"a copy of a live body", false, true}}) {
        SCOPED_TRACE(c.name);
        Agent* first = Spawn(1001);
        ASSERT_TRUE(first && first->ChangeAgentController);
        Agent* next = nullptr;
        // The copy does not come from the pool, so it is initialised by hand. Its controller must
        // be its own and not that of the live body it was made from.
        if (c.copyLiveBody) {
            next = engine::Object::Instantiate(first->gameObject())->GetComponent<Agent>();
            ASSERT_TRUE(next);
            next->Init(Troop(1001), AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
        } else {
            first->ForceDestroy();
            // Removes the controller while the body waits, so the next life finds the one it held
            // gone and needs another.
            if (c.destroyController) engine::Object::DestroyImmediate(first->ChangeAgentController.Get());
            next = Spawn(1001);
            ASSERT_EQ(next, first);
        }
        const ChangeAgentController* held = next->ChangeAgentController.Get();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->gameObject(), next->gameObject());
        EXPECT_EQ(held, next->GetComponent<ChangeAgentController>());
        EXPECT_EQ(next->gameObject()->GetComponents<ChangeAgentController>().size(), 1u);
        if (next != first) engine::Object::DestroyImmediate(next->gameObject());
        first->ForceDestroy();
    }
}

TEST_F(AgentCreationTest, AMissingTemplateOrTroopSpawnsNothing) {
    EXPECT_EQ(Spawn(4242), nullptr);
    // An emptied pool has no template, so a known troop fails too, this time with an error in the
    // log.
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    EXPECT_EQ(Spawn(1001), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Spawn Actor Actors/Zombie not exist!"), 1);
}

TEST_F(AgentCreationTest, LifeExpiresOnTheFirstUpdatePastItInBattleTime) {
    // A life of 0 or less does not run out. With 10, counted from the spawn at 100, time 110 is
    // exactly at the limit and the actor still lives; 110.5 is past it. The clock is therefore set
    // before the spawn.
    for (const float life : {0.0f, -1.0f, 10.0f}) {
        SCOPED_TRACE(life);
        GameWorld::GameTime = 100;
        Agent* agent = Spawn(1001);
        agent->Life = life;
        GameWorld::GameTime = 110;
        agent->UpdateLife();
        EXPECT_TRUE(agent->IsAliving());
        GameWorld::GameTime = 110.5f;
        agent->UpdateLife();
        EXPECT_EQ(agent->IsAliving(), life <= 0);
        if (agent->IsAliving()) agent->ForceDestroy();
    }
}

TEST(AgentUniqueIdTest, RestoredIdsMoveTheCounterPastThemOnlyWhileThereIsRoom) {
    engine::LogCapture logs;
    AgentUtils::ResetUniqueId();
    // Taking 5 moves the counter past it; 3 is already below the counter and changes nothing, so
    // the next id is 6.
    EXPECT_EQ(AgentUtils::CustomUniqueId(5), 5);
    EXPECT_EQ(AgentUtils::CustomUniqueId(3), 3);
    EXPECT_EQ(AgentUtils::NextUniqueId(), 6);
    EXPECT_EQ(AgentUtils::NextUniqueId(), 7);

    // A tampered save with the largest id cannot push the counter into overflow.
    constexpr int top = std::numeric_limits<int>::max();
    EXPECT_EQ(AgentUtils::CustomUniqueId(top), top);
    EXPECT_EQ(AgentUtils::NextUniqueId(), 8);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "leaves no id after it"), 1);

    // One below the top still leaves room for one id. After that the counter repeats the top id
    // and logs an error, so ids are no longer unique from there on.
    AgentUtils::CustomUniqueId(top - 1);
    EXPECT_EQ(AgentUtils::NextUniqueId(), top);
    EXPECT_EQ(AgentUtils::NextUniqueId(), top);  // stays, never wraps to negative ids
    EXPECT_GE(logs.Count(engine::LogLevel::Error, "exhausted"), 1);
    // Later suites in this process go on from fresh ids.
    AgentUtils::ResetUniqueId();
    // The reset alone would hand out low ids again; taking 1000000 makes the next one 1000001.
    AgentUtils::CustomUniqueId(1000000);
}

TEST(AgentResourceNameTest, IdPrefixesNamesThatLackIt) {
    struct Case {
        int id;
        const char* name;
        const char* expected;
    };
    // A name that already begins with its id is kept. Otherwise the id and an underscore go in
    // front, and slashes and spaces become underscores; an empty name leaves just "7_".
    const Case cases[] = {
        {12, "12_Knight", "12_Knight"},
        {12, "Knight", "12_Knight"},
        {7, "Heroes/Dark Knight", "7_Heroes_Dark_Knight"},
        {7, "", "7_"},
    };
    for (const Case& c : cases) EXPECT_EQ(AgentUtils::GetAgentResourceName(c.id, c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace agenttest
