#include "game/battle/spawn/SpawnEventSystem.h"

#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/data/GameDataManager.h"
#include "game/data/PropInfo.h"

void SpawnEventSystem::Init(const BigMapInfo& bigMapInfo) {
    inited = true;
    mapId = bigMapInfo.Id;
    totals.Clear();
    deadActorUniqueDict.Clear();
    spawnEvents.clear();
    spawnEventDataDict.clear();
    isWaveStart = false;
}

void SpawnEventSystem::Release() {
    inited = false;
    mapId = 0;
    totals.Clear();
    deadActorUniqueDict.Clear();
    spawnEvents.clear();
    spawnEventDataDict.clear();
    currentAgentSpawnInfo.reset();
    isWaveStart = false;
}

void SpawnEventSystem::UpdateSpawnEvents(const std::vector<std::shared_ptr<SpawnEvent>>& rowEvents,
                                         const std::vector<std::shared_ptr<SpawnEvent>>& globalEvents) {
    spawnEvents.clear();
    spawnEventDataDict.clear();
    for (const auto* list : {&rowEvents, &globalEvents}) {
        for (const std::shared_ptr<SpawnEvent>& event : *list) {
            if (!event) continue;
            event->Idx = static_cast<int>(spawnEvents.size());
            spawnEvents.push_back(event);
            SpawnEventData data;
            data.Id = event->Idx;
            spawnEventDataDict[event->Idx] = std::move(data);
        }
    }
}

void SpawnEventSystem::ShowWaveCounter() {
    GameWorld* world = GameWorld::Instance();
    if (!world || !world->BigMapInfo || !ShowCurrentWave) return;
    if (world->BigMapInfo->TotalWave > 0 && world->CurrentWaveCount > 0) {
        ShowCurrentWave(world->CurrentWaveCount, world->BigMapInfo->TotalWave);
    }
}

void SpawnEventSystem::OnWaveStart() {
    isWaveStart = true;
    ShowWaveCounter();
}

void SpawnEventSystem::OnWaveEnd() {
    isWaveStart = false;
    ShowWaveCounter();
}

engine::Routine SpawnEventSystem::DoWaveSkillRewards(std::shared_ptr<const AgentSpawnInfo>) { co_return; }

bool SpawnEventSystem::IsBaseCampDestroyed() {
    GameWorld* world = GameWorld::Instance();
    if (!world || world->CurrentWaveCount <= 0) return false;
    const auto group = world->currentTroopGroupDic.find(static_cast<int>(TroopType::BaseCamp));
    return group != world->currentTroopGroupDic.end() && group->second.empty();
}

void SpawnEventSystem::SpawnCoinChest(engine::Vector3 position, int minCoins, int maxCoins) {
    if (!GameDataManager::PropInfoDict) return;
    const auto found = GameDataManager::PropInfoDict->find(CoinBagPropId);
    if (found == GameDataManager::PropInfoDict->end() || !found->second) return;
    PropInfo bag = found->second->Clone();
    const int coins = engine::Random::Range(minCoins, maxCoins + 1);
    if (!bag.Params || bag.Params->empty()) bag.Params = std::vector<int>{coins};
    else bag.Params->front() = coins;
    const engine::Vector3 at = position + engine::Vector3(0, 0, 1) +
                               engine::Vector3(engine::Random::Range(-0.5f, 0.5f), 0, engine::Random::Range(-0.5f, 0.5f));
    GameWorld::DoDropProp(at, bag, true, nullptr);
}

std::string SpawnEventSystem::OnBattleEnd() { return {}; }

void SpawnEventSystem::OnActorSpawned(Agent*) {}

void SpawnEventSystem::OnActorHurt(Agent*) {}

void SpawnEventSystem::OnActorDied(Agent* actor, bool) {
    if (engine::IsAlive(actor)) deadActorUniqueDict.Set(actor->UniqueId, actor->TroopType());
}

void SpawnEventSystem::OnActorRelive(Agent* actor) {
    if (engine::IsAlive(actor)) deadActorUniqueDict.Erase(actor->UniqueId);
}
