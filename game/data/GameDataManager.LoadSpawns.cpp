// The battle's spawn table, chosen by the map.

#include <string>

#include "engine/math/Random.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/Texts.h"

// Reads the spawn table for one battle map: the map category picks the folder and the map's record
// picks the file name.
SC_TABLE_READER(GameDataManager::List<AgentSpawnInfo>);

using namespace game_data_load;

void GameDataManager::LoadSpawnInfos(const BigMapInfo& bigMapInfo) {
    std::string folder = Texts::SpawnInfoPath;
    // With no menu context there is no category, and the Main folder is used.
    switch (MenuMapCategory().value_or(MapCategory::Main)) {
        case MapCategory::Defense: folder = Texts::SpawnDefenseInfoPath; break;
        case MapCategory::WorldBoss: folder = Texts::SpawnWorldBossInfoPath; break;
        case MapCategory::Expedition: folder = Texts::SpawnExpeditionInfoPath; break;
        default: break;
    }
    std::string name = bigMapInfo.SpawnInfoName;
    // An empty list has nothing to draw from: the single name stands.
    if (bigMapInfo.SpawnInfoNames && !bigMapInfo.SpawnInfoNames->empty()) {
        const auto& names = *bigMapInfo.SpawnInfoNames;
        // With three names the index must be 0, 1 or 2, so Range has to exclude its upper bound.
        name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    }
    // Replaces the previous battle's table each time. A missing file leaves SpawnInfos unset
    // instead of throwing, but a null row throws.
    SpawnInfos = ReadRows<AgentSpawnInfo>(folder + name);
}
