#include <string>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"

namespace {

// Actors kept as avatars are pooled under "Avatars/" and their resource name; others by their path.
std::string TemplateName(const TroopInfo& troop) {
    const std::size_t slash = troop.Prefab.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : troop.Prefab.substr(0, slash + 1);
    if (!folder.empty() && folder != Texts::AvatarPath) return troop.Prefab;
    const std::string file = slash == std::string::npos ? troop.Prefab : troop.Prefab.substr(slash + 1);
    return Texts::AvatarPath + AgentUtils::GetAgentResourceName(troop.Id, file);
}

}  // namespace

Agent* GameWorld::AddAgentToWorld(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId,
                                  EnemyGrade grade, bool isExtra, int masterUniqueId, int uniqueId,
                                  AgentCustomData customData) {
    std::shared_ptr<const TroopInfo> troop;
    if (GameDataManager::TroopInfoDic) {
        const auto found = GameDataManager::TroopInfoDic->find(actorId);
        if (found != GameDataManager::TroopInfoDic->end()) troop = found->second;
    }
    if (!troop) {
        engine::Debug::LogError("Spawn Actor " + std::to_string(actorId) + " has no troop record");
        return nullptr;
    }

    // Placement on the tiled map comes with the map generator.
    position.y += troop->FlightHeight;
    rotation = engine::Quaternion::Euler(0, rotation.eulerAngles().y, 0);

    const std::string name = TemplateName(*troop);
    engine::Transform* spawned = GamePoolManager::instance.IsTemplateExists(name)
                                     ? GamePoolManager::instance.Spawn(name, position, rotation, false)
                                     : nullptr;
    Agent* agent = spawned ? spawned->GetComponent<Agent>() : nullptr;
    if (!agent) {
        if (spawned) GamePoolManager::instance.Despawn(spawned, 0, true);
        engine::Debug::LogError("Spawn Actor " + name + " not exist!");
        return nullptr;
    }

    agent->EnemyGrade = grade;
    agent->gameObject()->SetActive(true);
    if (uniqueId >= 1) agent->SetUniqueId(uniqueId);
    agent->Init(troop, groupId, -1, -1, nullptr, nullptr, customData, nullptr);
    agent->IsExtraAgent = isExtra;
    agent->MasterUniqueId = masterUniqueId;
    // The battle's registries, the crowd movement and the spawn events take the actor in here once
    // they exist.
    return agent;
}

void GameWorld::OnAgentDied(Agent* actor, bool fromDestroy) {
    (void)fromDestroy;
    if (!playStarted || !actor) return;
    if (actor->IsPlayer()) ++PlayerDeathCount;
    // Kill counting, drops and the registries come with the battle's registries.
    actor->IsDeathThorough = true;
    GameEventManager::TriggerEvent(GameEvents::UpdateBattleInfo);
}

Agent* GameWorld::SpawnPlayer(int actorId, engine::Vector3 position, engine::Quaternion rotation) {
    Agent* hero = AddAgentToWorld(actorId, position, rotation, AgentUtils::GroupPlayerId, EnemyGrade::None, false, -1,
                                  -1, {});
    if (!hero) {
        engine::Debug::LogError("The hero " + std::to_string(actorId) + " could not be spawned");
        return nullptr;
    }
    // The skin, stat records and triggers of the hero come with its spawning rules.
    hero->MainWeaponId = CurrentSoulInfo ? CurrentSoulInfo->addEvolvedWeapon : 0;
    hero->MainEquipId = CurrentMainEquipId;
    CurrentPlayer = hero;
    return hero;
}
