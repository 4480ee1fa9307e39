/*
 * Runs the hero's rules as a fixed sequence of steps under Update, which passes the hero down
 * while the steps look up the world themselves. Contact checks do not hurt the hero directly: they
 * fill damageCommandBuffer, which Update drains at its end. Enemies to recycle are gathered in
 * agentsToDestroyBuffer and destroyed after each registry walk. Drops wait in gameDropInfos until
 * GenerateDroppedItems swaps them into spawningDrops_, and expStorageProp carries the exp storage
 * prop over from frame to frame.
 */
#include "game/battle/movement/PlayerUpdateManager.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/Unit.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/ToolInfo.h"
#include "game/data/ToolSystem.h"

namespace {

using engine::Vector3;

// Contact and recycling are measured on the ground plane, so a difference in height does not
// count.
Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

// The liveness test stands first because the other calls need an existing agent. A skipped enemy
// neither hurts by contact nor is recycled.
bool Skipped(const Agent* enemy) {
    return !engine::IsAlive(enemy) || enemy->IsMoveRestricted() || enemy->IsSpawning() || !enemy->IsAliving();
}

bool IsHopeless(const GameWorld& world) {
    return world.BigMapInfo && world.BigMapInfo->Category == MapCategory::Hopeless;
}

}  // namespace

PlayerUpdateManager::PlayerUpdateManager()
    : damageCommandBuffer([](int slot) -> Agent* {
          const AgentManager* manager = AgentManager::Instance();
          return manager ? manager->GetAgent(slot) : nullptr;
      }) {
    agentsToDestroyBuffer.reserve(64);
}

void PlayerUpdateManager::AddGameDropInfo(GameDropInfo dropInfo) { gameDropInfos.push_back(std::move(dropInfo)); }

void PlayerUpdateManager::ReserveDrops(int count) {
    if (count <= 0) return;
    gameDropInfos.reserve(static_cast<std::size_t>(count));
    // The two lists trade places on each spawn, so both need the room; reserving one would lose it
    // to the other at the next swap.
    spawningDrops_.reserve(static_cast<std::size_t>(count));
}

void PlayerUpdateManager::Update(float deltaTime) {
    GameWorld* world = GameWorld::Instance();
    Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!world || !engine::IsAlive(hero) || !world->IsBattleStarted) return;
    // Counts on while the hero is down, since only the steps below ask whether he is alive.
    battleDuration += deltaTime;
    if (hero->IsAliving()) {
        UpdatePlayerMovement(*hero);
        // During a level-up check or a scripted act the hero still walks, but the other rules
        // wait, and queued drops stay queued.
        if (!hero->IsLevelUpChecking && !world->IsActing) {
            UpdatePlayerHealth(*hero);
            CheckEnemyDamage(*hero);
            CheckToolDamageForUnits(*hero, deltaTime);
            UpdatePropPickup(*hero);
            UpdateAutoPickup();
            GenerateDroppedItems(*hero);
            UpdateQuestProgress(*hero);
        }
    }
    // Stats and the drain run for a fallen hero too. The drain comes last so that contact damage
    // queued above is carried out in this same frame.
    UpdatePlayerStats(*hero);
    damageCommandBuffer.ExecuteCommands();
}

// ---- Walking and regeneration ----

void PlayerUpdateManager::UpdatePlayerMovement(Agent& hero) {
    AgentController* controller = hero.Controller();
    GameWorld* world = GameWorld::Instance();
    if (!controller || !world) return;
    // The direction is set before the move, so the step uses this frame's joystick.
    controller->SetMoveDir(world->TouchJoystickDir);
    controller->MoveUpdate();
}

void PlayerUpdateManager::UpdatePlayerHealth(Agent& hero) {
    const float now = GameWorld::GameTime;
    if (now - lastRecoverHPTime < RecoverInterval || !hero.StatsInfo) return;
    // With 200 maximum health, regen 0.01 and regenPower 0.5 this gives 3. Smaller positive
    // amounts are raised to 1 below, and fractions are cut off.
    const float amount = hero.MaxHealth() * hero.StatsInfo->regen * (hero.StatsInfo->regenPower + 1);
    // The stamp stays, so a regeneration gained later heals at once.
    if (!(amount > 0)) return;
    lastRecoverHPTime = now;
    const float before = hero.Health;
    hero.OnHeal(std::floor(std::max(1.0f, amount)), true);
    // Quests count the health really gained, not the amount offered, so a hero already at full
    // health reports nothing.
    const int healed = static_cast<int>(std::floor(hero.Health - before));
    if (healed <= 0) return;
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::HealthRecover, -1, healed, QuestsOperator::Max, true);
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::TotalHealthRecover, -1, healed, QuestsOperator::Max,
                                         true);
}

// ---- Contact damage and recycling ----

void PlayerUpdateManager::CheckEnemyDamage(Agent& hero) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !hero.IsDamageable() || (world->BigMapInfo && world->BigMapInfo->IsDefenseMode)) return;
    const bool hopeless = IsHopeless(*world);
    // On normal maps the recycling distance grows with the camera distance, as more of the field
    // is in view; hopeless maps use a fixed one.
    const float radius =
        hopeless ? StaticDatas::HopelessEnemyRecycleBackDis : StaticDatas::EnemyRecycleRadius * world->CameraDistanceMul();
    if (hopeless) {
        CheckHopelessMapDamageForAgents(hero, world->currentAgentEnemies, radius);
        // Extra enemies may be twice as far away before they are recycled.
        CheckHopelessMapDamageForAgents(hero, world->extraAgentEnemies, 2 * radius);
    } else {
        CheckNormalMapDamageForAgents(hero, world->currentAgentEnemies, radius);
        CheckNormalMapDamageForAgents(hero, world->extraAgentEnemies, 2 * radius);
    }
}

void PlayerUpdateManager::QueueContact(Agent& hero, Agent& enemy, Vector3 away) {
    // An enemy without stats hits with its plain attack.
    const float power = enemy.StatsInfo ? enemy.StatsInfo->power : 1.0f;
    // Both callers pass a vector pointing from the enemy towards what it touched: the hero's feet,
    // or the defensive line on hopeless maps.
    damageCommandBuffer.AddCommand(DamageCommand::Create(enemy, hero, enemy.Attack() * power, hero.BodyPosition(),
                                                         away.normalized(), false, true));
    hero.SetDangerDuration(0.2f);
}

void PlayerUpdateManager::CheckNormalMapDamageForAgents(Agent& hero, const AgentUtils::AgentRegistry& enemies,
                                                        float recycleRadius) {
    // The buffer is shared by all registry walks, so each starts it empty.
    agentsToDestroyBuffer.clear();
    const Vector3 heroFeet = hero.FeetPosition();
    for (const auto& [id, ref] : enemies) {
        Agent* enemy = ref.Get();
        if (Skipped(enemy)) continue;
        const Vector3 d = Flat(heroFeet - enemy->FeetPosition());
        // Body radii of 0.5 and 0.5 plus the gap of 0.2 make a reach of 1.2. Squares are compared,
        // here against 1.44, which spares a root per enemy.
        const float reach = hero.BodyRadius + enemy->BodyRadius + ContactGap;
        const float squared = d.sqrMagnitude();
        if (squared < reach * reach) {
            // Contact is asked first, so a touching enemy is not recycled in the same walk.
            // Bosses, elites and observed actors stay however far off they are.
            QueueContact(hero, *enemy, d);
        } else if (squared >= recycleRadius * recycleRadius && !enemy->IsBoss() && !enemy->IsElite() &&
                   !enemy->IsObserveActors) {
            agentsToDestroyBuffer.emplace_back(enemy);
        }
    }
    DestroyListed();
}

// Here enemies attack the defensive line, not the hero's body: distance runs to the nearest point
// of the line's collider, yet the damage still goes to the hero.
void PlayerUpdateManager::CheckHopelessMapDamageForAgents(Agent& hero, const AgentUtils::AgentRegistry& enemies,
                                                          float recycleRadius) {
    GameWorld* world = GameWorld::Instance();
    const engine::Transform* line = world ? world->DefensiveLine.Get() : nullptr;
    engine::BoxCollider* lineCollider = world ? world->DefensiveLineCollider.Get() : nullptr;
    // A hopeless map without its line has nothing to touch or to pass.
    if (!line || !lineCollider) return;
    const Vector3 linePosition = line->position();
    const Vector3 lineForward = line->forward();
    agentsToDestroyBuffer.clear();
    for (const auto& [id, ref] : enemies) {
        Agent* enemy = ref.Get();
        if (Skipped(enemy)) continue;
        const Vector3 feet = enemy->FeetPosition();
        const Vector3 d = Flat(lineCollider->ClosestPoint(feet) - feet);
        const float distance = d.magnitude();
        // An enemy of radius 0.5 whose feet are 0.6 from the line leaves 0.1, less than the gap of
        // 0.2, and touches.
        if (distance - enemy->BodyRadius < ContactGap) {
            QueueContact(hero, *enemy, d);
        } else if (!enemy->IsBoss() && !enemy->IsElite() && distance >= recycleRadius &&
                   Vector3::Dot((feet - linePosition).normalized(), lineForward) < 0) {
            // The negative dot product means the enemy is behind the line. One still in front is
            // kept at any distance, as it has yet to arrive.
            agentsToDestroyBuffer.emplace_back(enemy);
        }
    }
    DestroyListed();
}

void PlayerUpdateManager::DestroyListed() {
    // Destroying changes the registries being walked: only after the walk.
    for (const engine::Ref<Agent>& listed : agentsToDestroyBuffer) {
        // Each reference is resolved again at this point, because destroying one agent may have
        // ended another on the list.
        if (Agent* enemy = listed.Get()) enemy->ForceDestroy();
    }
    agentsToDestroyBuffer.clear();
}

// ---- Tools ----

void PlayerUpdateManager::CheckToolDamageForUnits(Agent& hero, float deltaTime) {
    if (!hero.IsAliving() || !hero.IsUseTool) return;
    const std::shared_ptr<ToolInfo> tool = ToolSystem::GetToolInfo(hero.UseToolStackType);
    if (!tool) return;
    const float elapsed = hero.UseToolElapse;
    // UseToolDuration grows through the whole use, while UseToolElapse runs within one swing and
    // starts over at each interval.
    hero.UseToolDuration += deltaTime;
    const float next = elapsed + deltaTime;
    if (next < tool->AttackInterval) {
        // The swing begins on the first frame that moves the clock off zero. The 0 < next test
        // keeps a frame of zero length from starting it again and again.
        if (elapsed <= 0 && 0 < next) hero.DoUseTool();
        // The delay falls inside one frame's span: with a delay of 0.4, the frame from 0.35 to
        // 0.45 strikes and the next, from 0.45, does not.
        if (elapsed <= tool->HurtDelay && tool->HurtDelay < next) UseToolAttackForUnits(hero);
        hero.UseToolElapse = next;
    } else {
        // The frame that reaches the interval just resets the clock; the next swing starts on the
        // following frame.
        hero.UseToolElapse = 0;
    }
}

void PlayerUpdateManager::UseToolAttackForUnits(Agent& hero) {
    const std::shared_ptr<ToolInfo> tool = ToolSystem::GetToolInfo(hero.UseToolStackType);
    if (!tool) return;
    const Vector3 feet = hero.FeetPosition();
    const Vector3 forward = hero.transform()->forward();
    const auto hurt = [&hero](Unit& unit) {
        // The force points from the unit towards the hero.
        const Vector3 force = (hero.BodyPosition() - unit.BodyPosition()).normalized();
        unit.OnHurt(&hero, nullptr, unit.BodyPosition(), force, true, false, nullptr, true);
    };
    // A closest-mode tool strikes at most one unit per swing; the other mode strikes each living
    // unit found in front within range.
    if (ToolSystem::GetAttackMode(hero.UseToolStackType) == ToolAttackMode::Closest) {
        Unit* closest = AgentUtils::FindClosestUnitEnemyInFront(feet, forward, tool->AttackRange, hero.UseToolStackType);
        if (closest && closest->IsAliving()) hurt(*closest);
        return;
    }
    // Hurting does not change the list the query filled; it is the shared scratch list, so walk it
    // before any other unit query.
    for (Unit* unit : AgentUtils::FindUnitEnemiesInFrontRange(feet, forward, tool->AttackRange, hero.UseToolStackType)) {
        if (unit && unit->IsAliving()) hurt(*unit);
    }
}

// ---- Pickups ----

void PlayerUpdateManager::UpdatePropPickup(Agent& hero) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    // Without stats the magnet counts as 1, leaving the base pickup radius.
    const float magnet = hero.StatsInfo ? hero.StatsInfo->magnet : 1.0f;
    world->DoPlayerPick(magnet * StaticDatas::PlayerMagnetToRadius, -1);
}

void PlayerUpdateManager::UpdateAutoPickup() {
    if (GameWorld* world = GameWorld::Instance()) world->DoPlayerAutoPick();
}

// ---- Drops ----

void PlayerUpdateManager::GenerateDroppedItems(Agent& hero) {
    if (gameDropInfos.empty()) return;
    bool storing = false;
    const float now = engine::Time::time();
    SurvivalPropBase* storage = expStorageProp.Get();
    // The storage prop is given up when it is missing, no longer alive or farther from the hero
    // than the visible radius, compared as squares.
    const bool storageGone = !storage || !storage->IsAliving() ||
                             (storage->transform()->position() - hero.FeetPosition()).sqrMagnitude() >
                                 StaticDatas::PlayerVisibleRadius * StaticDatas::PlayerVisibleRadius;
    // Counting the live exp props is limited to once per ExpStorageCheckInterval, and is not done
    // at all while a usable storage prop lies near.
    if (now - lastExpStorageCheckTime >= ExpStorageCheckInterval && storageGone) {
        lastExpStorageCheckTime = now;
        const std::map<int, float>* live = SurvivalPropBase::GetPropsFromCache(PropAction::EXP);
        const std::size_t count = live ? live->size() : 0;
        expStorageProp.Reset();
        // Reaching the limit makes the next exp drop of this batch the new storage prop.
        storing = static_cast<int>(count) >= StaticDatas::MaxExpPropCount;
    }
    // Drops queued while these spawn wait for the next frame; both lists keep their room.
    spawningDrops_.swap(gameDropInfos);
    gameDropInfos.clear();
    SpawnDrops(storing);
    spawningDrops_.clear();
}

void PlayerUpdateManager::SpawnDrops(bool storing) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    for (const GameDropInfo& drop : spawningDrops_) {
        // One broken drop is logged and skipped; the drops behind it still spawn.
        try {
            if (!drop.Info) {
                engine::Debug::LogError("GenerateDroppedItems: a queued drop has no prop row; skipped");
                continue;
            }
            const PropInfo& info = *drop.Info;
            // The first exp drop of a storing batch turns into the storage prop; later ones add
            // their value to it.
            if (info.Action == PropAction::EXP && storing) {
                std::shared_ptr<PropInfo> row;
                if (GameDataManager::PropInfoDict) {
                    const auto found = GameDataManager::PropInfoDict->find(ExpStoragePropId);
                    if (found != GameDataManager::PropInfoDict->end()) row = found->second;
                }
                if (!row) {
                    engine::Debug::LogError("GenerateDroppedItems: no exp storage prop row " +
                                            std::to_string(ExpStoragePropId) + "; the exp drops as it is");
                    world->DropProp(drop.Position, info, drop.HaveTip, drop.Master);
                    continue;
                }
                // Works on a clone, because the row in the dictionary is shared and must not take
                // on this drop's value.
                PropInfo stored = row->Clone();
                // The new storage prop starts with the value of the drop it replaces, so no exp is
                // lost.
                stored.Params = std::vector<int>{world->DropValue(info)};
                stored.IsResultAtDrop = false;
                SurvivalPropBase* prop = world->DropProp(drop.Position, stored, drop.HaveTip, drop.Master);
                expStorageProp = prop;
                // Later exp drops go into this prop only when it came to be.
                storing = false;
                if (!prop) engine::Debug::LogWarning("GenerateDroppedItems: the exp storage prop did not drop");
                continue;
            }
            if (info.Action == PropAction::EXP) {
                // Only a storage prop that still lies there takes exp: one picked up since the last
                // check would swallow it.
                if (SurvivalPropBase* storage = expStorageProp.Get(); storage && storage->IsAliving()) {
                    std::optional<std::vector<int>>& params = storage->Info->Params;
                    // Gives the addition below an element to work on when the prop has no
                    // parameters yet.
                    if (!params || params->empty()) params = std::vector<int>{0};
                    // A storage prop holding 30 that takes a drop worth 5 holds 35, and no new
                    // prop appears.
                    params->front() += world->DropValue(info);
                    continue;
                }
            }
            // Reached by drops other than exp, and by exp when no living storage prop exists.
            world->DropProp(drop.Position, info, drop.HaveTip, drop.Master);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("GenerateDroppedItems: a drop failed: ") + error.what());
        }
    }
}

// ---- Quests, conditions and stats ----

void PlayerUpdateManager::UpdateQuestProgress(Agent& hero) {
    const int seconds = static_cast<int>(std::floor(battleDuration));
    // Reports once per full minute: second 120 gives 2, and lastSeconds silences the other frames
    // of that second. As lastSeconds starts at -1, second 0 reports 0 minutes.
    if (seconds != lastSeconds && seconds % 60 == 0) {
        lastSeconds = seconds;
        SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Live, hero.MainWeaponId, seconds / 60,
                                             QuestsOperator::Max, true);
    }
    const float maxHealth = hero.MaxHealth();
    // Health 45 of 60 gives 75; a maximum of zero gives 0 instead of a division by zero.
    const int percent = maxHealth > 0 ? static_cast<int>(std::floor(hero.Health / maxHealth * 100)) : 0;
    BattleConditions::Count(SurvivalCompleteType::HealthPercent, -1, percent, QuestsOperator::Max);
}

void PlayerUpdateManager::UpdatePlayerStats(Agent& hero) {
    GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, &hero);
}
