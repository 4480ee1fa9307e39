/*
 * Checks that the data of a survival battle is there. Check walks the fixed list from Tables
 * first, then the wave tables that WaveTables names for the map, and returns the first error it
 * meets, or an empty result when there is none. Missing optional tables only add a warning, and
 * namedOptional remembers which were named, across calls, until a registry reset.
 */
#include "game/data/BattleTables.h"

#include <memory>
#include <set>

#include "engine/base/Debug.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/Texts.h"

namespace {

using json_record::DataError;

// Optional tables already named in the log.
std::set<std::string, std::less<>> namedOptional;
// After a reset, optional tables that are still missing are logged again.
[[maybe_unused]] const bool registered = StaticsRegistry::Register("BattleTables", [] { namedOptional.clear(); });

// Reads the table as plain JSON, so this asks only whether it is there; the shape of its rows is
// not checked.
bool Exists(std::string_view table) {
    return DataFiles::ReadDataServiceRequest<nlohmann::json>(table).has_value();
}

std::string_view WaveFolder(MapCategory category) {
    switch (category) {
        case MapCategory::Defense: return Texts::SpawnDefenseInfoPath;
        case MapCategory::WorldBoss: return Texts::SpawnWorldBossInfoPath;
        case MapCategory::Expedition: return Texts::SpawnExpeditionInfoPath;
        // Categories without a case of their own share the general spawn path.
        default: return Texts::SpawnInfoPath;
    }
}

std::optional<DataError> CheckWaves(const std::string& table, int mapId) {
    // Reading into typed rows can throw a DataError, which Check catches and returns.
    const auto rows = DataFiles::ReadDataServiceRequest<std::vector<std::shared_ptr<AgentSpawnInfo>>>(table);
    const std::string map = "map " + std::to_string(mapId);
    if (!rows) return DataError(table, "the wave table of " + map + " is missing");
    if (rows->empty()) return DataError(table, "the wave table of " + map + " holds no wave");
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // The zero-based index goes into the error's place: a null third row is reported as the
        // table's name followed by "[2]".
        if (!(*rows)[i]) return DataError(table + "[" + std::to_string(i) + "]", "null record");
    }
    return std::nullopt;
}

}  // namespace

const std::vector<BattleTables::Table>& BattleTables::Tables() {
    // Check follows this order. The required tables stand first, so a missing one is returned
    // before any optional table is logged.
    static const std::vector<Table> tables = {
        {"Datas/Skills/BulletDatas", true, "no weapon fires"},
        {"Datas/Skills/BulletAgentDatas", true, "the hero's weapons are not configured"},
        {"Datas/Skills/EnemyBulletDatas", true, "no enemy fires"},
        {"Datas/Skills/EnemyBulletAgentDatas", true, "the enemies' weapons are not configured"},
        {"Datas/Skills/BuffDatas", true, "bullets carry no buffs"},
        {"Datas/Skills/EquipTriggers", true, "equipment triggers nothing"},
        {"Datas/Survival/MapGrowFactor", true, "enemies do not grow with the map"},
        {"Datas/Skills/UnlockSkillInfo", false, "skills have no unlock list"},
        {"Datas/GlobalCD", false, "triggers share no cooldown"},
        {"Datas/GlobalCount", false, "triggers share no count"},
        {"Datas/Tools/ToolConfig", false, "no tools"},
        {"Datas/texts", false, "texts show their keys"},
        {"Datas/images", false, "pictures show their keys"},
        {"Datas/Activity/LuckySign", false, "no lucky sign"},
        {"Datas/Activity/MonthCardReward", false, "no month card rewards"},
        {"Datas/Shop/ProductDesc", false, "products show only the server's descriptions"},
    };
    return tables;
}

std::vector<std::string> BattleTables::WaveTables(const BigMapInfo& map, MapCategory category) {
    const std::string folder(WaveFolder(category));
    std::vector<std::string> tables;
    if (map.SpawnInfoNames && !map.SpawnInfoNames->empty()) {
        // Path and name are joined without a separator, so the path must bring its own ending.
        // Names "1" and "2" give two tables, and each must pass the check.
        for (const std::string& name : *map.SpawnInfoNames) tables.push_back(folder + name);
    } else {
        // Taken for an absent list and for an empty one, so the result holds at least one table.
        tables.push_back(folder + map.SpawnInfoName);
    }
    return tables;
}

std::optional<json_record::DataError> BattleTables::Check(const BigMapInfo& map, MapCategory category) {
    try {
        for (const Table& table : Tables()) {
            if (Exists(table.name)) continue;
            if (table.required) return DataError(std::string(table.name), "required table is missing");
            // The insertion succeeds only the first time a name is seen, which limits the warning
            // to one per table.
            if (namedOptional.emplace(table.name).second) {
                engine::Debug::LogWarning("Optional table " + std::string(table.name) + " is missing: " +
                                          std::string(table.without));
            }
        }
        for (const std::string& table : WaveTables(map, category)) {
            if (auto error = CheckWaves(table, map.Id)) return error;
        }
    } catch (const DataError& error) {
        // Turns a refused read into the same kind of result as a missing table; exceptions of
        // other types still reach the caller.
        return error;
    }
    return std::nullopt;
}
