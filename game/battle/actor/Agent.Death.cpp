// Death of an actor: death buffs, the death routine over several frames, the one report to the
// battle, revival after a real-time delay, the props the hero picks up and the hero's level-ups.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/MathUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"

namespace {

// Experience the hero needs for its next battle level.
int NextLevelExp(const Agent& hero) {
    // An actor without stats counts as level 1, which needs exactly the base amount. With a base
    // of 10 and a growth of 5, level 3 needs 10 + 5 * 2 = 20.
    const int level = hero.StatsInfo ? hero.StatsInfo->level : 1;
    return StaticDatas::PlayerLevelUpBaseExp + StaticDatas::PlayerLevelUpGrowExp * (level - 1);
}

void SpawnTimedEffect(const engine::Ref<engine::GameObject>& effect, Agent& agent, engine::Quaternion rotation) {
    if (effect) AgentUtils::instantiate(effect.Get(), agent.FeetPosition(), rotation, 3, &agent, nullptr);
}

// The death's effects and flattening; the short routine of an inactive actor plays no effect key.
void DeathOpening(Agent& agent, bool playFxKey) {
    SpawnTimedEffect(agent.DieEffect, agent, agent.Orientation());
    if (playFxKey) agent.PlayFx("Dead");
    Agent::PlaySoundFx(agent.DieSound);
    SpawnTimedEffect(agent.FragEffect, agent, agent.Orientation());
    if (agent.isDieToThin) {
        const engine::Vector3 scale = agent.transform()->localScale();
        // Only the height is flattened, to a fixed 0.1; width and depth keep their scale.
        agent.transform()->SetLocalScale(engine::Vector3(scale.x, 0.1f, scale.z));
    }
}

// Prop parameters come from the tables; a short list reads as 0 rather than past its end.
int Param(const PropInfo& info, std::size_t index) {
    return info.Params && index < info.Params->size() ? (*info.Params)[index] : 0;
}

std::size_t ParamCount(const PropInfo& info) { return info.Params ? info.Params->size() : 0; }

// Runs the death actions of the weapons that have one and switches the others off; returns the
// longest time the death should wait for them.
float RunDeathWeapons(Agent& agent) {
    float longest = 0;
    for (const engine::Ref<BulletAgent>& weapon : agent.weapons) {
        if (!weapon) continue;
        if (weapon->isTriggerOnDied) {
            // The waits overlap instead of adding up: weapons asking for 0.5 and 2 seconds give 2.
            longest = std::max(longest, weapon->OnDied());
        } else {
            weapon->gameObject()->SetActive(false);
        }
    }
    return longest;
}

// Completes RunDeathWeapons, which leaves the weapons with a death action active so that they can
// act. Call it once their time is over.
void SwitchOffDeathWeapons(Agent& agent) {
    for (const engine::Ref<BulletAgent>& weapon : agent.weapons) {
        if (weapon && weapon->isTriggerOnDied) weapon->gameObject()->SetActive(false);
    }
}

void SetLayerBelow(engine::Transform* transform, int fromLayer, int toLayer) {
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        if (child->gameObject()->layer == fromLayer) child->gameObject()->layer = toLayer;
        // Descends into every child, even one whose own layer did not match, so a matching part
        // nested under another layer is still found.
        SetLayerBelow(child, fromLayer, toLayer);
    }
}

}  // namespace

// Runs the synchronous part of a death, then hands over to a routine. The attacker may be null or
// already gone; it then counts as no attacker and gets no kill buffs.
void Agent::OnDied(Agent* attacker, engine::Vector3 /*hitForce*/, float damage) {
    if (engine::IsAlive(attacker)) {
        if (::ActorBuffManager* buffs = attacker->BuffManager()) {
            buffs->TriggerBuff(BuffTriggerEvent::OnKillOther, nullptr, attacker, damage, FeetPosition(), false);
            if (IsElite()) buffs->TriggerBuff(BuffTriggerEvent::OnKillElite, nullptr, attacker, damage, FeetPosition(), false);
            if (IsBoss()) buffs->TriggerBuff(BuffTriggerEvent::OnKillBoss, nullptr, attacker, damage, FeetPosition(), false);
        }
    } else {
        attacker = nullptr;
    }
    if (IsPlayer()) {
        // Recorded for each death of the hero, including one that a revival follows.
        if (GameWorld* world = GameWorld::Instance(); world && world->BattleRecord) world->BattleRecord->UpdatePlayerDead();
    }
    // Read before the OnDead buffs run, so a change they make to the number of revivals does not
    // affect this death.
    const int allowed = AllowedRevivals();
    if (::ActorBuffManager* buffs = BuffManager()) {
        buffs->TriggerBuff(BuffTriggerEvent::OnDead, nullptr, this, damage, FeetPosition(), false);
    }
    // The state changes here and not in the routine, because OnHurt calls CheckKnockback right
    // after OnDied and throws the body only if it is already in the Died state. ForceDead also
    // relies on it to ignore an actor that is dying.
    ToState(::AgentState::Died);
    ToState(::AgentAIState::Died);
    StopWeapons();
    // With two revivals allowed, deaths at Revivals 0 and 1 are followed by a revival, and the
    // third death, at 2, is final.
    const bool revivable = Revivals < allowed;
    if (gameObject()->activeInHierarchy()) {
        StartRoutine(die(engine::Ref<Agent>(attacker), revivable));
    } else {
        StartRoutine(ForceDie(engine::Ref<Agent>(attacker), revivable));
    }
}

// The visible death. The hero only turns into a corpse, while others also fade out. A revivable
// actor leaves through ReviveAfterDeath before OnDiedSend, so the battle hears only of final
// deaths.
engine::Routine Agent::die(engine::Ref<Agent> attacker, bool revivable) {
    DeathOpening(*this, true);
    if (!_info || !_info->IgnoreDeadAnim) PlayAnim("Dead", 0);
    const float weaponsDuration = RunDeathWeapons(*this);
    if (weaponsDuration > 0) co_await engine::WaitForSeconds(weaponsDuration);
    SwitchOffDeathWeapons(*this);
    co_await engine::WaitForEndOfFrame();
    ToCorpse();

    bool despawn = false;
    if (IsPlayer()) {
        MarkDestroyed();
        if (revivable) {
            ReviveAfterDeath();
            co_return;
        }
    } else {
        if (_info && _info->SkipMaterialAnim) {
            UpdateDissolveProgress(0);
            UpdateAlphaProgress(0);
        } else {
            float progress = 1;
            // Fades by frame time from 1 to about 0.2, which takes roughly 0.8 seconds whatever
            // the frame rate. The clamp keeps a long last frame from passing a negative value.
            while (progress > 0.2f) {
                progress -= engine::Time::deltaTime();
                UpdateDissolveProgress(engine::Mathf::Clamp01(progress));
                UpdateAlphaProgress(engine::Mathf::Clamp01(progress));
                co_await engine::WaitForEndOfFrame();
            }
        }
        UpdateStealth(0);
        MarkDestroyed();
        if (IsRepairable() && !revivable) {
            // A repairable actor is kept as an inactive object instead of being despawned, and its
            // buffs are reset below.
            gameObject()->SetActive(false);
        } else if (!revivable) {
            despawn = true;
        }
        if (IsRepairable() || revivable) ResetBuffs();
        if (revivable) {
            ReviveAfterDeath();
            co_return;
        }
    }

    OnDiedSend(attacker.Get());
    // The report goes out a frame before the actor is destroyed, so its handlers still meet a
    // whole object.
    co_await engine::WaitForEndOfFrame();
    // Also returns the shadow, unequips and leaves the master.
    if (despawn) DoDestroy();
}

// The short death for an actor that is inactive in the hierarchy: no wait for the weapons and no
// gradual fade. Unlike die, it destroys every non-hero that has no revival left, repairable or
// not.
engine::Routine Agent::ForceDie(engine::Ref<Agent> attacker, bool revivable) {
    DeathOpening(*this, false);
    PlayAnim("Dead", 0);
    RunDeathWeapons(*this);
    SwitchOffDeathWeapons(*this);
    ToCorpse();
    bool despawn = false;
    if (IsPlayer()) {
        MarkDestroyed();
        if (revivable) {
            ReviveAfterDeath();
            co_return;
        }
    } else {
        // The values the fade would lead to are set in one go.
        UpdateDissolveProgress(0);
        UpdateAlphaProgress(0);
        UpdateStealth(0);
        MarkDestroyed();
        if (revivable) {
            ReviveAfterDeath();
            co_return;
        }
        despawn = true;
    }
    OnDiedSend(attacker.Get());
    co_await engine::WaitForEndOfFrame();
    if (despawn) ForceDestroy();
}

// Clears the freeze, danger and stealth timers first, so they end even if the project has no
// "Corpse" layer. A negative index means that the layer is missing, and the layers are then left
// alone.
void Agent::ToCorpse() {
    freezeDuration = 0;
    SetDangerDuration(0);
    stealthDuration = 0;
    const int corpse = engine::LayerMask::NameToLayer("Corpse");
    if (corpse < 0) return;
    gameObject()->layer = corpse;
    const int bodyPart = engine::LayerMask::NameToLayer("BodyPart");
    if (bodyPart >= 0) SetLayerBelow(transform(), bodyPart, corpse);
}

void Agent::MarkDestroyed() {
    // The wave spawner takes the actor out of the crowd movement.
    if (GameWorld* world = GameWorld::Instance()) {
        if (SurvivalSpawner* spawner = world->agentSpawner.Get()) spawner->OnActorDestroy(this);
    }
    IsDestroyed = true;
}

// The use is counted now, not when the actor stands up, so OnDied compares against the right
// number next time. With a maximum health of 200 and a revivalHpPower of 0.5, the actor returns
// with 100 after one second.
void Agent::ReviveAfterDeath() {
    Revivals += 1;
    const float power = StatsInfo ? StatsInfo->revivalHpPower : 0.0f;
    OnBuffRelive(MaxHealth() * power, false, 1);
}

void Agent::OnDiedSend(Agent* attacker) {
    (void)attacker;
    // One report per life: Relive clears the flag, so a revived actor can be reported again when
    // it next dies.
    if (isDiedSent) return;
    isDiedSent = true;
    // If this actor is the form another one has changed into, the change ends with it. The
    // reference is dropped so that the controller isn't asked twice.
    if (::ChangeAgentController* master = MasterChangeAgentController.Get(); master && master->ChangeAgent.Get() == this) {
        master->ExitChangeAgent(true, true);
        MasterChangeAgentController.Reset();
    }
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    if (!IsFriend()) {
        world->TotalKillCount += 1;
        if (_info) world->KillCountDic[_info->Id] += 1;
        if (world->BattleRecord) world->BattleRecord->UpdateEnemyKilled(ClassId());
    }
    world->OnAgentDied(this, false);
}

// Kills without going through OnHurt, so shields, invincibility and reductions have no say. The
// remaining health is passed on as the damage, and with no attacker no kill buffs fire. Revivals
// still apply, as OnDied decides on them.
void Agent::ForceDead() {
    if (AgentState() == ::AgentState::Died) return;
    const float damage = Health;
    Health = 0;
    IsDroppingOff = true;
    OnDied(nullptr, engine::Vector3::zero, damage);
    if (IsBoss()) EventDispatcher::TriggerEvent(Texts::EventUpdateBossHpProgress, Health / MaxHealth());
}

int Agent::GetRevivals() const {
    const ::ActorBuffManager* buffs = BuffManager();
    return buffs ? buffs->GetRevivals() : 0;
}

// Without stats the answer is 0, even if buffs grant revivals.
int Agent::AllowedRevivals() const { return StatsInfo ? StatsInfo->revivals + GetRevivals() : 0; }

void Agent::ClampRevivals() {
    // Lowers the used count when the allowance shrinks: with 2 used and 1 now allowed it becomes
    // 1, so a revival gained later is usable at once.
    if (Revivals >= 1) Revivals = std::min(Revivals, AllowedRevivals());
}

void Agent::OnBuffRelive(float health, bool isRemovedFromList, float delay) {
    // At most one revival is pending; a newer request replaces the older one, with its own health
    // and delay.
    if (reliveRoutine) StopRoutine(reliveRoutine);
    reliveRoutine = StartRoutine(DelayBuffRelive(health, isRemovedFromList, delay));
}

engine::Routine Agent::DelayBuffRelive(float health, bool isRemovedFromList, float delay) {
    // Counts real time, so a slowed or stopped game clock does not stretch the delay.
    co_await engine::WaitForSecondsRealtime(delay);
    // A revival that falls due during a pause waits for the game to go on.
    const auto paused = [] {
        const GameWorld* world = GameWorld::Instance();
        return world && world->IsSuspended && MenuContext::IsPresent() && MenuContext::State() == GameState::Playing;
    };
    while (paused()) co_await engine::WaitForNextFrame();
    // If a battle exists but is no longer running, the revival is dropped, not postponed.
    if (!GameWorld::Instance() || GameWorld::IsRunning()) GameWorld::DoAgentRelive(this, health, isRemovedFromList);
    reliveRoutine = {};
}

// Undoes the death: states, dissolve, layer and weapons return, and the report flag is cleared.
// The health is set as given, with no clamp to the maximum here.
void Agent::Relive(float health) {
    ToState(::AgentState::Idle);
    stateDuration = 0;
    isDiedSent = false;
    ToState(::AgentAIState::Idle);
    IsDeathThorough = false;
    UpdateHighlightColor(0);
    UpdateDissolveProgress(1);
    Health = health;
    SetInvincibleDuration(StaticDatas::ReliveInvincibleDuration);
    gameObject()->layer = GameHelper::ActorLayer;
    SpawnTimedEffect(ReliveEffect, *this, engine::Quaternion::identity);
    RelivePrepare();
    if (IsPlayer() && animator) {
        animator->Play("Relive");
    } else {
        PlayAnim("Relive", 0);
    }
    // Shields from the previous life are dropped before the weapons restart and the OnRelive buffs
    // fire, so a shield those add is kept.
    shields.clear();
    for (const engine::Ref<BulletAgent>& weapon : weapons) {
        if (!weapon) continue;
        // RunDeathWeapons and SwitchOffDeathWeapons together switched every weapon off, so each
        // one has to be switched on again.
        weapon->gameObject()->SetActive(true);
        weapon->Restart();
    }
    if (IsBoss()) EventDispatcher::TriggerEvent(Texts::EventUpdateBossHpProgress, Health / MaxHealth());
    if (::ActorBuffManager* buffs = BuffManager()) {
        buffs->TriggerBuff(BuffTriggerEvent::OnRelive, nullptr, this, 0, FeetPosition(), false);
    }
    IsDestroyed = false;
    ReliveCount += 1;
}

void Agent::RelivePrepare() { PlayFx("Relive"); }

// Applies a prop to the living hero; any other picker is ignored and not counted. Each action
// breaks out of the switch, so the pick is recorded at the end even for an action not handled
// here.
void Agent::OnDropPicked(const PropInfo& info, int result) {
    if (!IsPlayer() || !IsAliving()) return;
    GameWorld* world = GameWorld::Instance();
    switch (info.Action) {
        case PropAction::EXP: {
            int value = result;
            // When the amount was fixed at the drop, it arrives in result and the parameters are
            // not read.
            if (!info.IsResultAtDrop) {
                value = Param(info, 0);
                const int step = Param(info, 1);
                // A step of 0 would divide by zero; such a row keeps the plain value.
                if (ParamCount(info) == 2 && step > 0) {
                    const int spawned = world ? world->LevelSpawnCount : 0;
                    // The value grows with the spawn count: with a step of 5 and 11 spawns,
                    // ceil(12 / 5) = 3, so a value of 10 becomes 30.
                    value *= static_cast<int>(std::ceil(static_cast<float>(spawned + 1) / static_cast<float>(step)));
                }
            }
            const float growth = StatsInfo ? StatsInfo->growth : 1.0f;
            // Growth affects the experience but not the condition count: a value of 10 with a
            // growth of 1.25 gives floor(12.5) = 12 experience and counts as 10.
            CheckLevelUp(static_cast<int>(std::floor(growth * static_cast<float>(value))));
            BattleConditions::Count(SurvivalCompleteType::PickExp, -1, static_cast<float>(value), QuestsOperator::Add);
            break;
        }
        case PropAction::Coin: {
            const float greed = StatsInfo ? StatsInfo->greed : 0.0f;
            // The bonuses add up before multiplying, and the result is rounded down: a greed of
            // 0.5 and no CountFactor turn 5 coins into 7.
            const int coins = static_cast<int>(std::floor((greed + 1 + info.CountFactor) * static_cast<float>(Param(info, 0))));
            if (world) world->AddLevelCacheCoin(coins);
            BattleConditions::Count(SurvivalCompleteType::PickCoin, -1, static_cast<float>(coins), QuestsOperator::Add);
            break;
        }
        case PropAction::Luck:
            if (StatsInfo) StatsInfo->luck += MathUtils::PercentParamToFloat * static_cast<float>(Param(info, 0));
            break;
        case PropAction::CoinPower:
            if (StatsInfo) StatsInfo->greed += MathUtils::PercentParamToFloat * static_cast<float>(Param(info, 0));
            break;
        case PropAction::HP: {
            const float factor = world ? world->TalentProperty.PropRecoverHPFactor : 0.0f;
            const int extra = world ? world->TalentProperty.PropRecoverHP : 0;
            // The flat talent bonus is added first and so is multiplied too: 20 plus 5 extra at a
            // factor of 0.2 gives 30. OnHeal then applies its own factors and cap, while the
            // pick-up buff gets this earlier amount.
            const float amount = (factor + 1 + info.CountFactor) * static_cast<float>(Param(info, 0) + extra);
            OnHeal(amount, true);
            if (::ActorBuffManager* buffs = BuffManager()) {
                buffs->TriggerBuff(BuffTriggerEvent::OnPickUpHp, nullptr, this, amount, BodyPosition(), false);
            }
            break;
        }
        case PropAction::Chest:
            if (world) world->Chests.push_back(info.Clone());
            BattleConditions::Count(SurvivalCompleteType::PickChest, -1, 1, QuestsOperator::Add);
            break;
        case PropAction::Equip:
            if (world) world->LevelDropEquipCount += 1;
            break;
        case PropAction::Material:
            if (world) world->LevelDropMaterialCount += 1;
            break;
        case PropAction::Buff:
            if (::ActorBuffManager* buffs = BuffManager(); buffs && info.Params) {
                buffs->TriggerBuff(BuffTriggerEvent::AtOnce, &*info.Params, this, 0, BodyPosition(), false);
            }
            break;
        case PropAction::LevelUp:
            // Adds one point more than is missing. With 100 needed and 30 held, 71 are added, and
            // 1 is left after the level-up.
            CheckLevelUp(NextLevelExp(*this) - Exp + 1);
            break;
        case PropAction::Freeze:
            if (world) world->DoPlayerFreeze(static_cast<float>(Param(info, 0)), static_cast<float>(Param(info, 1)));
            break;
        case PropAction::Damage:
            if (world) {
                // False only when there are exactly three parameters and the third isn't 1; a
                // shorter list means true.
                const bool isDrop = !(ParamCount(info) == 3 && Param(info, 2) != 1);
                world->DoPlayerDamage(static_cast<float>(Param(info, 0)), static_cast<float>(Param(info, 1)), isDrop);
            }
            break;
        case PropAction::Carrier:
            if (info.Params && !info.Params->empty() && GameDataManager::MountInfoDict) {
                const auto found = GameDataManager::MountInfoDict->find((*info.Params)[0]);
                if (found != GameDataManager::MountInfoDict->end()) {
                    StartRoutine(DoBindCarrier(std::make_shared<EquipInfo>(found->second->Clone())));
                }
            }
            break;
        case PropAction::Magnet:
            if (world) world->DoPlayerPick(static_cast<float>(Param(info, 0)), Param(info, 1));
            break;
        case PropAction::Blocks: {
            // The block goes back down beside the picker; x is drawn before z.
            const float x = engine::Random::Range(-0.5f, 0.5f);
            const float z = engine::Random::Range(-0.5f, 0.5f);
            GameWorld::DoDropProp(BodyPosition() + Forward() * BodyRadius + engine::Vector3(x, 0, z), info, false, nullptr);
            break;
        }
        case PropAction::Confuse:
            if (world) world->DoPlayerConfuse(static_cast<float>(Param(info, 0)), static_cast<float>(Param(info, 1)));
            break;
        default:
            break;
    }
    if (world && world->BattleRecord) world->BattleRecord->UpdatePickCount(info.Id);
}

void Agent::CheckLevelUp(int exp) {
    Exp += exp;
    const GameWorld* world = GameWorld::Instance();
    // A running check needs no second routine, since its loop reads Exp again and picks up the new
    // points. In a suspended battle the points stay in Exp until a later call starts the check.
    if (IsLevelUpChecking || Exp < NextLevelExp(*this) || (world && world->IsSuspended)) {
        GameEventManager::TriggerEvent(GameEvents::LevelUpInfo);
        return;
    }
    StartRoutine(DoCheckLevelUp());
}

engine::Routine Agent::DoCheckLevelUp() {
    IsLevelUpChecking = true;
    while (IsAliving() && StatsInfo && Exp >= NextLevelExp(*this)) {
        // The cost is taken before the level rises, as it depends on the level. With a base of 10
        // and a growth of 5, 27 points at level 1 pay 10 and then 15, ending at level 3 with 2
        // left.
        Exp -= NextLevelExp(*this);
        StatsInfo->level += 1;
        if (SoulInfo && SoulInfo->IsSoulUpgradeable() && SoulInfo->levels && !SoulInfo->levels->empty()) {
            const int factor = SoulInfo->levelUpFactor;
            const int level = StatsInfo->level;
            // Uses the level just reached. A factor of -1 accepts every level and 3 accepts levels
            // 3, 6 and 9; 0 is handled apart because the remainder by zero is undefined.
            const bool accepts = factor == -1 || (factor == 0 ? level == 0 : level % factor == 0);
            if (accepts) {
                AgentUtils::ApplyToStats(*StatsInfo, IsPlayer(), SoulInfo->levels->front(), 0);
                SoulInfo->level += 1;
            }
        }
        GameWorld* world = GameWorld::Instance();
        if (world && world->TalentProperty.RecoverHpOnLevelUp > 0) {
            OnHeal(MaxHealth() * world->TalentProperty.RecoverHpOnLevelUp, true);
        }
        if (world) world->NeedToLevelUp = true;
        SpawnTimedEffect(LevelUpEffect, *this, engine::Quaternion::identity);
        co_await engine::WaitForSeconds(0.1f);
        // The world is fetched again because the battle may have ended during the wait, which
        // would leave the earlier pointer dangling.
        world = GameWorld::Instance();
        if (world && world->IsActing) co_await engine::WaitForNextFrame();
    }
    IsLevelUpChecking = false;
}
