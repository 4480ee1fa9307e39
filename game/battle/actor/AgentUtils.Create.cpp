/*
 * Hands out the battle's unique ids, creates and releases effect objects, builds resource names
 * and empties actor registries. NextUniqueId and CustomUniqueId share one counter, so restored ids
 * go through the second before new ones are drawn. Creation and release both ask for the current
 * BattleManager on each call and fall back to the plain engine calls when there is none.
 */
#include <limits>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/EffectHandler.h"
#include "game/core/BattleManager.h"

int AgentUtils::NextUniqueId() {
    if (uniqueIdCounter == std::numeric_limits<int>::max()) {
        // Only a restored id right below the maximum gets the counter here; stepping on would wrap
        // into ids that registries refuse.
        engine::Debug::LogError("The unique id counter is exhausted at " + std::to_string(uniqueIdCounter));
        // The counter stays put here, because incrementing the int maximum is undefined.
        return uniqueIdCounter;
    }
    return uniqueIdCounter++;
}

// With the counter at 10, restoring 15 moves it to 16, while restoring 7 leaves it at 10.
int AgentUtils::CustomUniqueId(int uid) {
    if (uid < uniqueIdCounter) return uid;
    if (uid == std::numeric_limits<int>::max()) {
        engine::Debug::LogWarning("Unique id " + std::to_string(uid) + " leaves no id after it; the counter stays at " +
                                  std::to_string(uniqueIdCounter));
        return uid;
    }
    uniqueIdCounter = uid + 1;
    return uid;
}

engine::GameObject* AgentUtils::instantiate(engine::GameObject* prefab, engine::Vector3 position,
                                            engine::Quaternion rotation, float life, Agent* agent,
                                            engine::Transform* anchorBone) {
    if (!prefab) return nullptr;
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    engine::GameObject* instance = manager ? manager->GameFxSpawner(prefab, position, rotation)
                                           : engine::Object::Instantiate(prefab, position, rotation);
    if (!instance) return nullptr;
    // An effect's own Life replaces the caller's value, even when it is 0. An anchor passed in
    // wins over the lookup by EP.
    if (EffectHandler* handler = instance->GetComponent<EffectHandler>()) {
        if (!anchorBone && !handler->EP.empty() && agent) agent->GetAnchor(handler->EP, anchorBone);
        handler->Init(anchorBone, handler->Life);
        life = handler->Life;
    }
    // With a life of 0 or less no release is scheduled, so the instance is left to its holder.
    if (life > 0) destroy(instance, life);
    return instance;
}

void AgentUtils::destroy(engine::GameObject* object, float delay) {
    if (!object) return;
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
        manager->GameFxDespawner(object, delay);
    } else {
        engine::Object::Destroy(object, delay);
    }
}

// Id 12 with "Fire Ball/A" gives "12_Fire_Ball_A"; "12_Orc" comes back as it is.
std::string AgentUtils::GetAgentResourceName(int id, std::string_view name) {
    const std::string digits = std::to_string(id);
    if (name.starts_with(digits)) return std::string(name);
    std::string result = digits + "_";
    for (char c : name) result += (c == '/' || c == ' ') ? '_' : c;
    return result;
}

void AgentUtils::CleanupAgents(AgentRegistry& agents) {
    for (auto& [id, ref] : agents) {
        if (Agent* agent = ref.Get(); engine::IsAlive(agent)) engine::Object::Destroy(agent->gameObject());
    }
    agents.clear();
}
