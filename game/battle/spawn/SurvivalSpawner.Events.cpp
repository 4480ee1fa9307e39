// The scripted events of the wave rows: their due executions (formations of actors, camera,
// effects, teleport, cut-in), the enemy warning and their completion.

#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/platform/Resources.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/EffectHandler.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventData.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/TroopInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

namespace {

bool NamesActors(const SpawnEvent& event) { return event.ActorId > 0 || !event.ActorIds.empty(); }

// An execution is still to come: k = 0 .. RepeatCount of them (one when RepeatCount is 0, none when
// it is negative).
bool ExecutionDue(const SpawnEvent& event, const SpawnEventData& data) {
    if (event.RepeatCount >= 1) return data.ExecuteCount <= event.RepeatCount;
    if (event.RepeatCount == 0) return data.ExecuteCount == 0;
    return false;
}

const TroopInfo* FindTroop(int id) {
    if (!GameDataManager::TroopInfoDic) return nullptr;
    const auto found = GameDataManager::TroopInfoDic->find(id);
    return found == GameDataManager::TroopInfoDic->end() ? nullptr : found->second.get();
}

// The row's multipliers for the actors of its events; none when neither is set.
AgentCustomData RowCustomData(const AgentSpawnInfo* row) {
    // One multiplier above 0 is enough to send both along, so the other may travel as 0.
    if (!row || !(row->AttackPower > 0 || row->HPPower > 0)) return {};
    return AgentCustomData(row->AttackPower, row->HPPower);
}

}  // namespace

// Runs the due events of the row and then the global ones, dropping those ExecuteEvents reports as
// done. The empty test is made once per call, so the global events still get their turn in the
// call that removes the row's last event.
void SurvivalSpawner::TryDoEvents(float cycleSeconds) {
    const GameWorld* world = GameWorld::Instance();
    if (MenuContext::GetState() != GameState::Playing || !world || world->IsSuspended) return;
    // The battle-wide events run only beside a row's own.
    if (spawnEvents.empty()) return;
    const float elapsed = cycleSeconds * 1000.0f;
    for (auto* list : {&spawnEvents, &globalSpawnEvents}) {
        for (std::size_t i = 0; i < list->size();) {
            // The copied pointer keeps the event alive through its own run. After an erase the
            // index stays put, because the next event has moved into the freed slot.
            const std::shared_ptr<SpawnEvent> event = (*list)[i];
            if (!event || ExecuteEvents(elapsed, *event)) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
}

bool SurvivalSpawner::ExecuteEvents(float elapsedMs, SpawnEvent& event) {
    SpawnEventData* data = SpawnEventSystem::GetSpawnEventData(event.Idx);
    // RepeatTime accumulates the intervals, so the due time is counted in milliseconds from the
    // start of the cycle, not from the previous execution.
    const float due = static_cast<float>(event.Delay + (data ? data->RepeatTime : 0));
    const bool waitsAll = currentAgentSpawnInfo && currentAgentSpawnInfo->IsWaitSpawnAllFinished;
    // The warning goes out once until firstSpawnEventTips is reset, for a group of six or more,
    // from 3000 ms ahead: with due at 10000 it fires at the first call from 7000 on. It is tested
    // before the returns below, which would otherwise skip it.
    if (!waitsAll && !firstSpawnEventTips && event.Amount >= 6 && NamesActors(event) && elapsedMs + 3000 >= due) {
        firstSpawnEventTips = true;
        EventDispatcher::TriggerEvent(Texts::EventShowEnemyWarning);
    }
    // An event the engine does not watch has nothing to run and nothing to wait for.
    if (!data || SpawnEventSystem::WatchedSpawnEvents()[static_cast<std::size_t>(event.Idx)].get() != &event) {
        return true;
    }
    if (elapsedMs < due) return false;
    DoSpawnEvent(event, *data);
    return IsSpawnEventFinished(event, *data);
}

void SurvivalSpawner::DoSpawnEvent(SpawnEvent& event, SpawnEventData& data) {
    // An event still waiting for its triggers passes here untouched and stays in the list. As its
    // due time has already gone by, it executes on the first call after it starts Doing.
    if (data.EventState != SpawnEventState::Doing) return;
    // The next due time is set before the count goes up. With Delay 500, Interval 1000,
    // RepeatCount 2 and RepeatTime starting at 0, executions fall due at 500, 1500 and 2500; the
    // last finds ExecuteCount at 2 and adds no interval.
    if (data.ExecuteCount < event.RepeatCount) data.RepeatTime += event.Interval;
    if (ExecutionDue(event, data)) {
        data.ExecuteCount += 1;
        GameWorld* world = GameWorld::Instance();
        const Agent* player = Hero();
        const engine::Vector3 feet = player ? player->FeetPosition() : engine::Vector3::zero;

        const int amount = SpawnLimits::ClampAmount(event.Amount, "A spawn event");
        if (NamesActors(event) && amount > 0) {
            engine::Vector3 centre;
            engine::Vector3 target;
            engine::Quaternion facing = engine::Quaternion::identity;
            if (!event.SpawnPoints.empty()) {
                centre = event.SpawnPoints[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(event.SpawnPoints.size())))];
                target = feet;
            } else {
                const ::MapGenerator* ground = world ? world->MapGenerator.Get() : nullptr;
                const engine::Vector3 zone = ground ? ground->ToVaildBossZone(feet, engine::Vector3(10, 10, 10)) : feet;
                const float radius = SpawnDistance();
                const int start = engine::Random::Range(0, 8);
                engine::Vector3 direction = engine::Vector3::forward;
                for (int k = 0; k < 8; ++k) {
                    // Tries eight directions 45 degrees apart from a random first one: start 6
                    // gives 270, 315, 0, 45 and so on. If none lands on valid ground, the last one
                    // tried is used; without a ground the first is taken.
                    const float yaw = static_cast<float>((start + k) % 8) * 45.0f;
                    direction = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up) * engine::Vector3::forward;
                    if (!ground || ground->IsVaildPosition(zone + direction * radius)) break;
                }
                centre = zone + direction * radius;
                // The target lies beyond the zone on the far side, so the line to it crosses the
                // zone: with radius 20 the group starts 20 out and heads for a point 60 out on the
                // opposite side.
                target = zone - direction * (3.0f * radius);
                facing = engine::Quaternion::LookRotation(zone - centre);
            }
            // The list is made once and kept over repeats, so actors of earlier executions are
            // still waited for.
            if (event.IsObserveActors && !data.AliveActorUniqueIds) data.AliveActorUniqueIds.emplace();
            const AgentCustomData custom = RowCustomData(currentAgentSpawnInfo.get());
            const int actorId =
                event.ActorIds.empty()
                    ? event.ActorId
                    : event.ActorIds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(event.ActorIds.size())))];
            const TroopInfo* troop = FindTroop(actorId);
            if (!troop) {
                engine::Debug::LogError(Format("SpawnEvent wave:{0} spawnEvent:{1} actorId:{2} not found",
                                               currentCycleCount, event.Idx, actorId));
            } else {
                // Without a RowSize the block is about square: 10 actors give ceil(3.16) = 4
                // columns, in rows of 4, 4 and 2. The amount is above 0 here, so width is at least
                // 1 and can divide.
                const int width = event.RowSize >= 1
                                      ? event.RowSize
                                      : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(amount))));
                const float body = troop->BodyRadius;
                const int group =
                    event.RelationType == RelationType::Friend ? AgentUtils::GroupFriendId : AgentUtils::GroupEnemyId;
                for (int i = 0; i < amount; ++i) {
                    const int row = i / width;
                    const int column = i - width * row;
                    // Columns sit one BodyRadius apart and rows two, trailing behind the front.
                    // With width 4, i = 5 is row 1, column 1, so local is (-1, 0, -2) times the
                    // radius. The same offset is added to the target, which keeps the formation's
                    // shape at its destination.
                    const engine::Vector3 local(body * static_cast<float>(column - width / 2), 0,
                                                -2.0f * body * static_cast<float>(row));
                    const engine::Vector3 offset = facing * local;
                    // The id is taken before the actor exists, so the event can wait for it while
                    // the request is still queued.
                    const int uniqueId = AgentUtils::NextUniqueId();
                    // A full queue drops the rest, so no observed actor is waited for that never comes.
                    const bool queued = AddEnemyToWorldQueue(actorId, centre + offset, facing, group, event.EnemyGrade,
                                                             target + offset, event.MoveType, event.ActorLife,
                                                             event.SpeedMul, true, uniqueId, custom, i == 0,
                                                             event.IsObserveActors);
                    if (!queued) {
                        break;
                    }
                    if (event.IsObserveActors) SpawnEventSystem::AddActorUniqueIdToData(uniqueId, data);
                }
            }
        }

        // Camera, except on hopeless maps.
        Cam_Follow* camera = Cam_Follow::Instance();
        if (MenuContext::Category() != MapCategory::Hopeless && world && camera) {
            if (event.CameraMul > 0) camera->CameraDistanceMul = event.CameraMul;
            // The zero vector means no change, here and for the angle. An offset of (0, 12, -9)
            // gives height 12 and distance 9; its x counts only in the immediate move below.
            if (!(event.AssignCameraOffset == engine::Vector3::zero)) {
                camera->settings[0].distance = -event.AssignCameraOffset.z;
                camera->settings[0].height = event.AssignCameraOffset.y;
                if (event.SyncCameraNow) {
                    if (const engine::Transform* followed = camera->target.Get()) {
                        camera->transform()->SetPosition(followed->position() + event.AssignCameraOffset);
                    }
                }
            }
            if (!(event.AssignCameraAngle == engine::Vector3::zero)) {
                if (engine::Camera* eye = camera->currentCamera.Get()) {
                    eye->transform()->SetLocalEulerAngles(event.AssignCameraAngle);
                }
            }
        }

        // Scene effects, each put on the anchor its handler names.
        Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
        for (const std::string& path : event.SpawnEffectPaths) {
            engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
            if (!prefab || !manager) continue;
            engine::GameObject* effect =
                manager->GameFxSpawner(prefab, engine::Vector3::zero, engine::Quaternion::identity);
            if (!effect || !world) continue;
            EffectHandler* handler = effect->GetComponent<EffectHandler>();
            if (!handler) continue;
            char* end = nullptr;
            const long anchorId = std::strtol(handler->EP.c_str(), &end, 10);
            // The whole text has to be a number: "12" passes, "12a" stops at the a. Empty text
            // needs its own test, since strtol then leaves end on the terminator.
            if (handler->EP.empty() || *end != '\0') continue;
            const auto anchor = world->AnchorPointDicById.find(static_cast<int>(anchorId));
            if (anchor == world->AnchorPointDicById.end() || !anchor->second) continue;
            handler->Init(anchor->second.Get(), handler->Life, true);
            world->SceneEffects.emplace_back(effect);
        }

        // Teleport.
        if (event.TransportPlayerToAnchor > 0 && world) {
            const auto anchor = world->AnchorPointDicById.find(event.TransportPlayerToAnchor);
            Agent* hero = GameWorld::CurrentPlayer.Get();
            if (anchor != world->AnchorPointDicById.end() && anchor->second && hero) {
                hero->transform()->SetPosition(anchor->second->position());
                EventDispatcher::TriggerEvent(Texts::EventTouchJoystickRecenter);
            }
        }

        // Cut-in.
        if (event.ActingTime > 0 && world) GameWorld::Instance()->EnterActing(event.ActingTime);
    }

    // Completion, once no execution is due and every observed actor has died.
    if (ExecutionDue(event, data)) return;
    if (event.IsObserveActors && data.AliveActorUniqueIds) {
        std::vector<int>& alive = *data.AliveActorUniqueIds;
        // Walking backwards keeps the indexes still to visit valid while entries are erased.
        for (std::size_t i = alive.size(); i-- > 0;) {
            if (SpawnEventSystem::IsActorDead(alive[i])) alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!alive.empty()) return;
    }
    // An event with Completions is left to finish by the counts that SpawnEventSystem::Check takes
    // in.
    if (event.Completions.empty()) SpawnEventSystem::TriggerCompleteEvent(event);
}

bool SurvivalSpawner::IsSpawnEventFinished(const SpawnEvent& event, const SpawnEventData& data) {
    // Finished by its completions, an event runs no further executions: it leaves the list.
    if (data.EventState == SpawnEventState::Finished) return true;
    // With RepeatCount 2 and ExecuteCount 2 the third execution is still to come, so the event
    // stays; at 3 its state decides.
    if (event.RepeatCount != 0 && event.RepeatCount >= data.ExecuteCount) return false;
    return SpawnEventSystem::IsSpawnEventFinished(event);
}
