#pragma once
// The scene of the buff step benchmark, shared with the benchmarks that run it as their peer: 500
// actors carrying 10 buffs each: six running value buffs (one started by an attached buff), a damage
// and a heal over time, and two attached buffs, one of them cycling a value buff back in. The actors'
// objects are inactive, so only what a benchmark times touches them.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/data/GameDataManager.h"

namespace buffbench {

constexpr int kActors = 500;
constexpr float kFrame = 1.0f / 60.0f;

inline BuffData& Define(int id, BuffType type, float percent, float interval = 0) {
    auto data = std::make_shared<BuffData>();
    data->Id = id;
    data->AffectType = type;
    data->AffectPercent = percent;
    data->Interval = interval;
    data->Duration = -1;
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OtherBuffTrigger};
    (*GameDataManager::BuffDataDic)[id] = data;
    return *data;
}

struct Scene {
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "buff-bench-persistent";
        return options;
    }()};
    std::vector<Agent*> actors;

    Scene() {
        engine::Random::InitState(3);
        GameDataManager::BuffDataDic.emplace();
        const std::vector<int> running{1, 2, 3, 4, 5, 7, 8};
        Define(1, BuffType::AttackFactor, 0.1f);
        Define(2, BuffType::MoveSpeedFactor, 0.05f);
        Define(3, BuffType::DamageReduction, 0.02f);
        Define(4, BuffType::CoolDown, 0.1f);
        Define(5, BuffType::ReloadPower, 0.2f);
        Define(7, BuffType::DOT, 3, 0.5f);
        Define(8, BuffType::HOT, 2, 1.0f);
        Define(9, BuffType::AdditionalBuffDuration, 0.5f);
        BuffData& cycle = Define(10, BuffType::None, 0, 2.0f);
        cycle.CyclePassiveBuff = true;
        cycle.AdditionalBuffIds = std::vector<int>{1};
        Define(11, BuffType::None, 0).AdditionalBuffIds = std::vector<int>{9};

        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* object = engine::GameObject::Create("actor");
            // Outside the batched update: only the measured step touches the buffs.
            object->SetActive(false);
            Agent* actor = object->AddComponent<Agent>();
            actor->UniqueId = i + 1;
            actor->GroupId = 1;
            actor->StatsInfo.emplace();
            actor->cacheMaxHealth = 1e9f;
            actor->Health = 1e9f;
            actor->ActorBuffManager = std::make_shared<ActorBuffManager>();
            ActorBuffManager& buffs = *actor->ActorBuffManager;
            buffs.Init(actor);
            buffs.TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &running, nullptr, 0, engine::Vector3::zero, true);
            buffs.AttachBuffToActor(10, actor);
            buffs.AttachBuffToActor(11, actor);
            actors.push_back(actor);
        }
    }
};

inline Scene& TheScene() {
    static Scene scene;
    return scene;
}

}  // namespace buffbench
