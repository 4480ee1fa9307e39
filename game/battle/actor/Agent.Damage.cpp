// Damage intake of an actor: the bullet and plain forms of OnHurt with shields, reductions, one-hit
// kills and reflection; healing; knockback and freeze; the attack value the formula reads.

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/DamageRoll.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/ShakeManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/defense/ResourceMachine.h"
#include "game/defense/WobblingStack.h"
#include "game/meta/roles/TroopSystem.h"

namespace {

// A shield handler may take its shield off the list, so each walk goes over a copy.
template <class Visit>
void ForEachShield(const Agent& agent, Visit visit) {
    if (agent.shields.empty()) return;
    const std::vector<ShieldRef> shields = agent.shields;
    for (const ShieldRef& ref : shields) {
        if (IShield* shield = ref.Get()) visit(*shield);
    }
}

// False when a shield blocks the hit; `clamp` becomes the largest cap asked for (-1 for none).
// Out of line: most actors carry no shield, and their hits should not pay for the walk's set-up.
[[gnu::noinline]] bool PassShields(const Agent& agent, Agent* attacker, IBullet* bullet, int& clamp) {
    clamp = -1;
    bool blocked = false;
    ForEachShield(agent, [&](IShield& shield) {
        if (blocked) return;
        const int answer = shield.OnShieldHandler(attacker, bullet);
        if (answer == 0) {
            blocked = true;
        } else {
            clamp = std::max(clamp, answer);
        }
    });
    return !blocked;
}

// The target's IsPlayer, answered off an attacker that is the hero by its handle: the hero's
// UniqueId is then the attacker's, without resolving the hero through the object table.
[[gnu::always_inline]] inline bool IsHeroBeside(const Agent& agent, const Agent* attacker) {
    const engine::ObjectHandle hero = BattleHero::handle.handle();
    if (attacker && attacker != &agent && hero.slot != 0 && hero == attacker->handle()) {
        return engine::IsAlive(attacker) && attacker->UniqueId == agent.UniqueId;
    }
    return agent.IsPlayer();
}

// The common start of both forms of a hit: friends' short protection, the shields and a living
// target. Stamps the hit time when the hit goes on. `isHero` is the target's IsPlayer, asked by the caller.
[[gnu::always_inline]] inline bool AcceptHit(Agent& agent, bool isHero, Agent* attacker, IBullet* bullet, int& clamp) {
    if ((isHero || agent.IsFriend()) && !agent.IsDamageable()) return false;
    clamp = -1;
    if (!agent.shields.empty() && !PassShields(agent, attacker, bullet, clamp)) return false;
    if (agent.Health <= 0) return false;
    agent.lastHurtTime = engine::Time::time();
    return true;
}

// The hero's own reductions from the battle's role and artifact influences; 0 for anyone else.
float HeroDamageReduction(bool hero, const GameWorld* world) {
    if (!world || !hero) return 0;
    return world->ActorInfoProperty.DamageReduction + world->ArtifactProperty.DamageReduction;
}

float HeroDamageReductionAbs(bool hero, const GameWorld* world) {
    if (!world || !hero) return 0;
    return world->ActorInfoProperty.DamageReductionAbs + world->ArtifactProperty.DamageReductionAbs;
}

// The attacker's one-hit kill; elites and bosses are spared. Inline: almost no attacker has one.
[[gnu::always_inline]] inline bool RollsOneHitKill(const Agent& agent, const Agent* attacker) {
    const ActorBuffManager* buffs = attacker ? attacker->BuffManager() : nullptr;
    if (!buffs || buffs->GetOneHitKillProb() <= 0) return false;
    if (agent.IsElite() || agent.IsBoss()) return false;
    return engine::Random::value() <= buffs->GetOneHitKillProb();
}

[[gnu::noinline]] void ReflectDamage(Agent& agent, Agent& attacker, const ActorBuffManager& buffs,
                                     engine::Vector3 hitPoint, engine::Vector3 hitForce) {
    // Sent with isIgnoreReflect, so two reflecting actors do not answer each other.
    attacker.OnHurt(&agent, buffs.GetReflectDamage() * attacker.MaxHealth(), hitPoint, -hitForce, true, true);
}

// Inline up to the reflecting buff, which almost no actor has.
[[gnu::always_inline]] inline void Reflect(Agent& agent, Agent* attacker, engine::Vector3 hitPoint,
                                           engine::Vector3 hitForce) {
    const ActorBuffManager* buffs = agent.BuffManager();
    if (!attacker || !buffs || buffs->GetReflectDamage() <= 0) return;
    ReflectDamage(agent, *attacker, *buffs, hitPoint, hitForce);
}

// OnBuffHit, not called when each of its triggers would return at once: most hits, as most actors
// carry no buff and most bullets pass on no ids.
[[gnu::always_inline]] inline void RaiseBuffHit(Agent& agent, Agent* attacker, float damage, engine::Vector3 hitPos,
                                                IBullet* bullet) {
    const std::vector<int>* buffIds = bullet && bullet->BuffIds ? &*bullet->BuffIds : nullptr;
    const ActorBuffManager* own = agent.BuffManager();
    const ActorBuffManager* theirs = attacker ? attacker->BuffManager() : nullptr;
    if ((!own || own->IgnoresTrigger(buffIds)) && (!theirs || theirs->IgnoresTrigger(buffIds))) return;
    agent.OnBuffHit(attacker, damage, hitPos, bullet);
}

// The hero's talent that survives a deadly hit, and the world boss that cannot die of damage.
// Inline: for most hits both tests fail at their first read. True when it raised an event, whose
// handlers may have run anything.
[[gnu::always_inline]] inline bool ApplyKeepAliveRules(Agent& agent, GameWorld* world) {
    if (!world) return false;
    // The health first: most hits leave the target alive, and the hero test is the dearer read.
    if (agent.Health <= 0 && agent.IsPlayer() && world->ImmuneDeadTimes < world->TalentProperty.ImmuneDeadTimes) {
        agent.Health = 1;
        ++world->ImmuneDeadTimes;
        agent.SetInvincibleDuration(agent.InvincibleDuration() + 2);
    }
    if ((agent.IsElite() || agent.IsBoss()) && world->IsWorldBossBattle()) {
        agent.Health = 1;
        EventDispatcher::TriggerEvent(Texts::EventOnWorldBossBeHurt);
        return true;
    }
    return false;
}

// Most actors carry no event triggers: the walk is then skipped without a call.
void RaiseEventTriggers(Agent& agent, IBullet* bullet, BulletEventPlace place, Agent* attacker, float damage) {
    if (!agent.bulletEventTriggers.empty()) agent.DoAgentEventTriggers(bullet, place, attacker, damage);
}

[[gnu::noinline]] void AddDamageBy(Agent& agent, const Agent& attacker, float damage) {
    if (!agent.DamageByAgentDict) agent.DamageByAgentDict.emplace();
    (*agent.DamageByAgentDict)[attacker.BatchUID] += damage;
}

// Inline up to the target choice, which almost no actor makes by damage.
[[gnu::always_inline]] inline void RecordDamageBy(Agent& agent, const Agent* attacker, float damage) {
    // FindTargetType's read, without its call.
    const TroopInfo* info = agent.Info().get();
    if (!attacker || !info || info->FindTargetType != FindTargetType::MaxDamage) return;
    AddDamageBy(agent, *attacker, damage);
}

// The condition counts of damage the hero deals to a non-friend by a bullet.
void CountHeroDamageDealt(const Agent& agent, bool attackerIsHero, float damage) {
    if (agent.IsFriend() || !attackerIsHero) return;
    BattleConditions::CountDamageDealt(damage);
}

void CountHeroTakenDamage(bool isHero, float damage) {
    if (isHero) BattleConditions::Count(SurvivalCompleteType::TakeDamage, -1, damage, QuestsOperator::Add);
}

void ReportBossHealth(const Agent& agent) {
    if (agent.IsBoss()) EventDispatcher::TriggerEvent(Texts::EventUpdateBossHpProgress, agent.Health / agent.MaxHealth());
}

// Growth of a world boss's attack: once per whole elapsed cycle of the running battle's map.
float WorldBossAttackGrowth() {
    const GameWorld* world = GameWorld::Instance();
    if (!world || !world->IsWorldBossBattle()) return 1;
    const BigMapInfo& map = *world->BigMapInfo;
    // A map without a cycle does not grow; dividing by it would make the attack infinite.
    if (!(map.BossAtkGrowCycle > 0)) return 1;
    return std::pow(map.BossAtkGrowFactor, std::floor(world->BattleDuration / map.BossAtkGrowCycle));
}

}  // namespace

float Agent::MaxHealth() const {
    GameWorld* world = GameWorld::Instance();
    if (!IsFriend() || cacheMaxHealth > 0 || !world) return cacheMaxHealth;
    if (!_info) return 0;
    const TalentInfluenceData& talents = world->TalentProperty;
    const EquipInfluenceData& equips = world->EquipProperty;
    const EquipInfluenceData& actor = world->ActorInfoProperty;
    const int base = TroopSystem::GetTroopCoreHp(_info.get()) + talents.DefaultHp + actor.Hp;
    const float equipment = (1 + talents.EquipPropertyFactor) * static_cast<float>(equips.Hp);
    const float factor = 1 + equips.HpFactor + actor.HpFactor + talents.DefaultHpPercent;
    const float maxHpPower = StatsInfo ? StatsInfo->maxHpPower : 0.0f;
    const float level = IsPlayer() ? 1.0f : static_cast<float>(StatsInfo ? StatsInfo->level : 1);
    return healthFactor * ((equipment + static_cast<float>(base)) * factor * (1 + maxHpPower)) * level +
           static_cast<float>(actor.AdditionalHp);
}

float Agent::Attack() const {
    const ::ActorBuffManager* buffs = BuffManager();
    float value = attack * (1 + (buffs ? buffs->GetActorAttackFactor() : 0.0f));
    if (IsBoss() || IsElite()) value *= WorldBossAttackGrowth();
    return value;
}

bool Agent::IsInvincible() const {
    const ::ActorBuffManager* buffs = BuffManager();
    return (_info && _info->IsInvincible) || (buffs && buffs->IsInvincible());
}

bool Agent::IsDamageable() const {
    if (IsInvincible() || InvincibleDuration() > 0) return false;
    return engine::Time::time() - lastHurtTime > HurtInvincibleDuration;
}

int Agent::OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
                  bool /*isFirstTarget*/, const std::vector<int>* buffIds, bool /*isTool*/) {
    // The friendly-fire rule and the formula both read the attacker.
    if (!attacker) return 0;
    // Until the reductions, only a shield's answer or a critical hit's buffs run other code; without
    // them the gate's answer to "is this the hero" still holds there.
    const bool hadShields = !shields.empty();
    const bool isHero = IsHeroBeside(*this, attacker);
    int clamp = -1;
    if (!AcceptHit(*this, isHero, attacker, bullet, clamp)) return 0;

    GameWorld* world = GameWorld::Instance();
    bool isCrit = false;
    int damage = 0;
    if (attacker->GroupId == GroupId) {
        // A bullet of one's own side grazes for a point but never takes the last one.
        if (Health > 1) Health -= 1;
    } else if (bullet) {
        // GetDamageByAttacker's body, in place: every hit runs it.
        const int raw = DamageRolls::DamageRoll(world, *attacker, this, bullet->Power, bullet->CritMul, bullet->CritChance,
                                                isCrit, clamp, buffIds);
        const ::ActorBuffManager* buffs = BuffManager();
        float fraction = buffs ? buffs->GetBulletDamageReduction() + buffs->GetDamageReduction() : 0.0f;
        const bool hero = world && (hadShields || isCrit ? IsHeroBeside(*this, attacker) : isHero);
        fraction += HeroDamageReduction(hero, world);
        if (buffs) fraction += buffs->GetDamagePower();
        const float reductionAbs = HeroDamageReductionAbs(hero, world);
        if (fraction <= 0 && reductionAbs == 0 && raw >= 0 && raw <= DamageRolls::kExactInFloat) {
            // Nothing taken off, and the roll survives the trip through float whole.
            damage = raw;
        } else {
            damage = engine::Mathf::FloorToInt((1 - engine::Mathf::Clamp01(fraction)) * static_cast<float>(raw));
            damage = engine::Mathf::CeilToInt(std::max(0.0f, static_cast<float>(damage) - reductionAbs));
        }
        if (RollsOneHitKill(*this, attacker)) damage = engine::Mathf::CeilToInt(Health);
        if (damage > 0) {
            Health -= static_cast<float>(damage);
            bullet->OnFeedback(this, damage, Health <= 0);
        }
        SetDangerDuration(0.2f);
        if (world) world->SpawnHitNumber(this, hitPoint, damage);
        if (damage > 0) {
            RaiseEventTriggers(*this, bullet, BulletEventPlace::Hurt, attacker, static_cast<float>(damage));
            ForEachShield(*this, [&](IShield& shield) { shield.OnHurtHandler(attacker, static_cast<float>(damage), bullet); });
            Reflect(*this, attacker, hitPoint, hitForce);
        }
    }

    const float taken = static_cast<float>(damage);
    RaiseEventTriggers(*this, bullet, BulletEventPlace::Hit, attacker, taken);
    ForEachShield(*this, [&](IShield& shield) { shield.OnHitHandler(attacker, taken, bullet); });
    RaiseBuffHit(*this, attacker, taken, hitPoint, bullet);
    // Asked once for the record and the counts: only the world boss's event can run code between them.
    const bool attackerIsHero = attacker->IsPlayer();
    if (world && attackerIsHero && bullet && !bullet->IsClearArea) {
        world->TotalPlayerDamage += damage;
        if (world->BattleRecord) world->BattleRecord->UpdateDamage(damage, bullet->Info ? bullet->Info->ID : 0);
    }
    const bool raised = ApplyKeepAliveRules(*this, world);
    CountHeroDamageDealt(*this, raised ? attacker->IsPlayer() : attackerIsHero, taken);
    SpawnEventSystem::OnActorHurt(this);

    if (Health <= 0) {
        IsDroppingOff = !isDrop;
        OnDied(attacker, hitForce, taken);
        if (isCrit && !IsFriend() && attacker->IsPlayer()) {
            BattleConditions::Count(SurvivalCompleteType::CritKill, -1, 1, QuestsOperator::Add);
        }
    } else {
        // Named for critical hits, but raised on every hit the actor survives; the data relies on that.
        RaiseEventTriggers(*this, bullet, BulletEventPlace::Crit, attacker, taken);
    }
    // Without a knockback only the killing blow throws: most hits skip the call.
    const float knockback = bullet ? bullet->Knockback : 0.0f;
    if (knockback > 0 || agentState_ == ::AgentState::Died) CheckKnockback(knockback, hitForce);
    ReportBossHealth(*this);
    CountHeroTakenDamage(IsHeroBeside(*this, attacker), taken);
    RecordDamageBy(*this, attacker, taken);
    return damage;
}

int Agent::OnHurt(Agent* attacker, float damage, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
                  bool isIgnoreReflect) {
    int clamp = -1;
    if (!AcceptHit(*this, IsPlayer(), attacker, nullptr, clamp)) return 0;

    GameWorld* world = GameWorld::Instance();
    const ::ActorBuffManager* buffs = BuffManager();
    float fraction = buffs ? buffs->GetDamageReduction() : 0.0f;
    const bool hero = world && IsPlayer();
    fraction += HeroDamageReduction(hero, world);
    if (buffs) fraction += buffs->GetDamagePower();
    const int reduced = engine::Mathf::FloorToInt((1 - engine::Mathf::Clamp01(fraction)) * damage);
    const float left = std::max(0.0f, static_cast<float>(reduced) - HeroDamageReductionAbs(hero, world));
    // Armour never takes the whole of a hit that survived the reductions.
    float taken = std::max(left > 0 ? 1.0f : 0.0f, left - static_cast<float>(StatsInfo ? StatsInfo->armor : 0));
    if (clamp >= 1) taken = std::clamp(taken, 0.0f, static_cast<float>(clamp));
    if (RollsOneHitKill(*this, attacker)) taken = Health;

    if (taken > 0) {
        Health -= taken;
        if (world) world->SpawnHitNumber(this, hitPoint, engine::Mathf::FloorToInt(taken));
        if (IsPlayer()) {
            ShakeManager::LightShake();
        } else {
            SetDangerDuration(0.2f);
        }
        RaiseEventTriggers(*this, nullptr, BulletEventPlace::Hurt, attacker, taken);
        ForEachShield(*this, [&](IShield& shield) { shield.OnHurtHandler(attacker, taken, nullptr); });
        if (!isIgnoreReflect) Reflect(*this, attacker, hitPoint, hitForce);
    }
    RaiseEventTriggers(*this, nullptr, BulletEventPlace::Hit, attacker, taken);
    ForEachShield(*this, [&](IShield& shield) { shield.OnHitHandler(attacker, taken, nullptr); });
    RaiseBuffHit(*this, attacker, taken, hitPoint, nullptr);
    if (world && attacker && attacker->IsPlayer()) {
        world->TotalPlayerDamage += taken;
        if (world->BattleRecord) world->BattleRecord->UpdateDamage(taken, -1);
    }
    ApplyKeepAliveRules(*this, world);
    SpawnEventSystem::OnActorHurt(this);

    if (Health <= 0) {
        if (IsPlayer()) ShakeManager::HeavyShake();
        IsDroppingOff = !isDrop;
        OnDied(attacker, hitForce, taken);
    }
    CheckKnockback(0, hitForce);
    ReportBossHealth(*this);
    CountHeroTakenDamage(IsPlayer(), taken);
    RecordDamageBy(*this, attacker, taken);
    return static_cast<int>(taken);
}

float Agent::OnHeal(float recoverHp, bool triggerEvent) {
    ::ActorBuffManager* buffs = BuffManager();
    float amount = (1 + (buffs ? buffs->GetRecoverHpFactor() : 0.0f)) * recoverHp;
    const GameWorld* world = GameWorld::Instance();
    if (world && IsPlayer()) {
        amount *= 1 + world->EquipProperty.RecoverHPFactor + world->ArtifactProperty.RecoverHPFactor;
    }
    const int heal = engine::Mathf::CeilToInt(amount);
    const float before = Health;
    Health = std::clamp(Health + static_cast<float>(heal), 0.0f, std::max(0.0f, MaxHealth()));
    const float gained = Health - before;
    if (IsPlayer()) {
        EventDispatcher::TriggerEvent(Texts::EventOnAddPlayerHp, heal);
        if (GameWorld* battle = GameWorld::Instance(); battle && battle->BattleRecord) {
            battle->BattleRecord->UpdateHealth(static_cast<float>(heal));
        }
    }
    ReportBossHealth(*this);
    if (triggerEvent) DoAgentEventTriggers(nullptr, BulletEventPlace::Heal, nullptr, static_cast<float>(heal));
    if (buffs) buffs->TriggerBuff(BuffTriggerEvent::OnHeal, nullptr, this, static_cast<float>(heal), BodyPosition(), false);
    if (IsPlayer()) {
        BattleConditions::Count(SurvivalCompleteType::EffectiveHeal, -1, gained, QuestsOperator::Add);
    }
    return Health - before;
}

void Agent::CheckKnockback(float knockback, engine::Vector3 hitForce) {
    if (!StatsInfo || StatsInfo->moveSpeed <= 0) return;
    if (knockback > 0) {
        ToKnockback(hitForce * (StaticDatas::PlayerForceFactor + knockback));
    } else if (agentState_ == ::AgentState::Died) {
        // The killing blow always throws the body.
        ToKnockback(hitForce * StaticDatas::PlayerForceFactor);
    }
}

void Agent::ToKnockback(engine::Vector3 hitForce) {
    if (IsIgnoreKnockback || IsBuilding() || IsBoss()) return;
    if (agentState_ != ::AgentState::Died) PlayAnim(hitAnim, 0);
    MovementVelocity = engine::Vector3(hitForce.x, 0, hitForce.z);
    PushForceDuration = 0;
    PushForce = engine::Vector3::zero;
    if (!IsDestroyed && MoveAgent) MoveAgent->SetNavigationEnabled(false);
    MovementType = ::MovementType::Knockback;
}

void Agent::ToFreeze(bool active) {
    if (!active) return;
    StopAnim();
    if (!IsDestroyed && MoveAgent) MoveAgent->SetNavigationEnabled(false);
}

void Agent::OnBuffHit(Agent* attacker, float damage, engine::Vector3 hitPos, IBullet* bullet) {
    const std::vector<int>* buffIds = bullet && bullet->BuffIds ? &*bullet->BuffIds : nullptr;
    if (::ActorBuffManager* buffs = BuffManager()) {
        buffs->TriggerBuff(BuffTriggerEvent::OnHit, buffIds, attacker, damage, hitPos, false);
        if (bullet) buffs->TriggerBuff(BuffTriggerEvent::OnBulletHit, buffIds, attacker, damage, hitPos, false);
    }
    if (attacker) {
        if (::ActorBuffManager* attackerBuffs = attacker->BuffManager()) {
            attackerBuffs->TriggerBuff(BuffTriggerEvent::OnHitOther, buffIds, attacker, damage, hitPos, false);
        }
    }
}

WobblingStack* Agent::Stack() const {
    const AgentController* controller = Controller();
    return controller ? controller->stack.Get() : nullptr;
}

int Agent::StackCapacity() const {
    const AgentController* controller = Controller();
    return controller ? controller->Capacity : 0;
}

bool Agent::IsStackFull() const {
    const int capacity = StackCapacity();
    const WobblingStack* stack = Stack();
    return capacity >= 1 && stack && stack->Count >= capacity;
}

int Agent::GetFactoryStockCount() const {
    const ::ResourceMachine* machine = ResourceMachine.Get();
    const ObjectPile* pile = machine ? machine->objectPile.Get() : nullptr;
    return pile ? pile->Count : 0;
}
