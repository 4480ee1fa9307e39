#pragma once
// The damage tests' fixture: actors with plain stat blocks on the sample troops (1 hero, 1001 zombie,
// 1002 fast zombie, 1003 boss), a seeded random stream, a bullet and a shield that record what reaches them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Time.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/defense/WobblingStack.h"

namespace agenttest {

struct TestBullet : IBullet {
    struct Feedback {
        int damage;
        bool killed;
    };
    std::vector<Feedback> feedback;
    void OnFeedback(Agent*, int damage, bool killed) override { feedback.push_back({damage, killed}); }
};

class TestShield : public engine::MonoBehaviour, public IShield {
public:
    int answer = -1;
    std::vector<float> hurt;
    std::vector<float> hit;
    int OnShieldHandler(Agent*, IBullet*) override { return answer; }
    void OnHurtHandler(Agent*, float damage, IBullet*) override { hurt.push_back(damage); }
    void OnHitHandler(Agent*, float damage, IBullet*) override { hit.push_back(damage); }
};

// Counts the battle's health events.
struct EventLog {
    int worldBossHurt = 0;
    std::vector<int> heroHeals;
    void OnWorldBossBeHurt() { ++worldBossHurt; }
    void OnAddPlayerHp(int heal) { heroHeals.push_back(heal); }
};

class DamageTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        engine::Random::InitState(7);
        map = std::make_shared<BigMapInfo>(*GameDataManager::GetMapInfo(1));
        world->BigMapInfo = map;
        EventDispatcher::AddEventListener(Texts::EventOnWorldBossBeHurt, &events, &EventLog::OnWorldBossBeHurt);
        EventDispatcher::AddEventListener(Texts::EventOnAddPlayerHp, &events, &EventLog::OnAddPlayerHp);
    }

    void TearDown() override {
        EventDispatcher::RemoveAllEventListeners(&events);
        for (int id : addedBuffIds) GameDataManager::BuffDataDic->erase(id);
        AgentTest::TearDown();
    }

    // An actor with a plain stat block (power 1, no armour, no criticals) at the given health.
    Agent* Actor(int troop, EnemyGrade grade, float health, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = troop == HeroTroopId ? SpawnHero() : Spawn(troop, grade, groupId);
        ::StatsInfo stats;
        stats.moveSpeed = 2;
        agent->StatsInfo = stats;
        agent->SetMaxHealth(health);
        agent->Health = health;
        Ready(agent);
        return agent;
    }
    Agent* Hero(float health = 1000) { return Actor(HeroTroopId, EnemyGrade::None, health, AgentUtils::GroupPlayerId); }
    Agent* Zombie(float health = 1000, EnemyGrade grade = EnemyGrade::Normal) { return Actor(1001, grade, health); }
    Agent* Boss(float health = 1000) { return Actor(1003, EnemyGrade::Boss, health); }

    // Past the short protection after the last hit.
    static void Ready(Agent* agent) {
        agent->lastHurtTime = engine::Time::time() - 1;
        agent->SetInvincibleDuration(0);
    }

    // A running value buff of `value` on the actor, as of its manager's next refresh (done here).
    void GiveBuff(Agent* agent, BuffType type, float value) {
        const int id = 90000 + static_cast<int>(addedBuffIds.size());
        auto data = std::make_shared<BuffData>();
        data->Id = id;
        data->AffectType = type;
        data->AffectPercent = value;
        data->Duration = -1;
        data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OtherBuffTrigger};
        GameDataManager::BuffDataDic->emplace(id, data);
        addedBuffIds.push_back(id);
        ::ActorBuffManager& buffs = Buffs(agent);
        const std::vector<int> ids{id};
        buffs.TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &ids, agent, 0, agent->BodyPosition(), true);
        buffs.OnUpdate();
    }

    static ::ActorBuffManager& Buffs(Agent* agent) {
        if (!agent->BuffManager()) {
            agent->ActorBuffManager = std::make_shared<::ActorBuffManager>();
            agent->ActorBuffManager->Init(agent);
        }
        return *agent->BuffManager();
    }

    // A bullet whose every hit is critical with the given multiplier: from an attacker of attack 0
    // (roll 1) it does exactly `damage` before armour.
    static TestBullet FixedBullet(float damage) {
        TestBullet bullet;
        bullet.CritChance = 2;
        bullet.CritMul = damage;
        return bullet;
    }

    int Hit(Agent* target, Agent* attacker, TestBullet& bullet, engine::Vector3 force = engine::Vector3::zero) {
        return target->OnHurt(attacker, &bullet, target->BodyPosition(), force, true, true, nullptr, false);
    }

    std::shared_ptr<BigMapInfo> map;
    EventLog events;
    std::vector<int> addedBuffIds;
};

}  // namespace agenttest
