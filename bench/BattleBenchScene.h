#pragma once
// The battle the actor benches run in: a headless runtime on the sample resources, the hero's and the
// zombie's templates pooled with the parts an actor needs, and the first map entered as the main road
// enters it (the caller starts the battle).

#include <filesystem>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/hub/root/GameMenu.h"

namespace battlebench {

// Each bench keeps its saved data in a folder of its own.
inline engine::RuntimeOptions Options(const char* persistentFolder) {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / persistentFolder;
    return options;
}

inline void PoolActorTemplates() {
    for (const char* name : {"Actors/Hero", "Actors/Zombie"}) {
        engine::GameObject* prefab = engine::GameObject::CreateTemplate(name);
        prefab->AddComponent<Agent>();
        prefab->AddComponent<AgentController>();
        prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
    }
}

inline void EnterFirstMap(engine::Runtime& runtime, float frame, GameWorld* world, GameMenu* menu) {
    runtime.Step(frame);
    world->NewPlay(nullptr, 0, "bench");
    menu->PlayWithSoul(GameDataManager::GetMapInfo(1), MapCategory::Main);
}

}  // namespace battlebench
