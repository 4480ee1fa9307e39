// Loading the configuration tables in their fixed order, one table family to a file. A guarded group
// commits its guard container last, so a group that failed half-way is read again by the next InitDatas.

#include <charconv>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"
#include "game/data/AdSettings.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/StaticDatas.h"

using namespace game_data_load;

std::string game_data_load::Row(std::string_view table, std::size_t index) {
    return std::string(table) + "[" + std::to_string(index) + "]";
}

void game_data_load::Missing(std::string_view table) {
    throw DataError(std::string(table), "required table is missing");
}

std::string game_data_load::VersionedName(std::string_view table) {
    const std::string version = GDM::CurrentDataCfgVersion();
    if (version.empty() || version == "A" || version == "Z") return std::string(table);
    // The version comes from the server's configuration and becomes part of a path.
    if (!DataFiles::IsPlainVersion(version)) {
        engine::Debug::LogWarning("Data configuration version \"" + version + "\" is no plain name; reading " +
                                  std::string(table));
        return std::string(table);
    }
    return std::string(table) + "_" + version;
}

std::optional<int> game_data_load::ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string GameDataManager::CurrentDataCfgVersion() {
    return StaticDatas::IsDataCfgVersion ? StaticDatas::DataCfgVersion : AdSettings::ConfigVersion;
}

bool GameDataManager::InitDatas() {
    // Every table opens its file beneath the one opening of the resource root.
    const engine::Resources::KeepRootOpen keepRoot;
    try {
        LoadSurvivalDatas();
        LoadStaticDatas();
        LoadMainSkillBindEquipIds();
        LoadProductDescs();
        LoadError.reset();
        return true;
    } catch (const DataError& error) {
        LoadError = error;
    } catch (const std::exception& error) {
        LoadError = DataError("Datas", error.what());
    }
    engine::Debug::LogError(std::string("InitDatas: ") + LoadError->what());
    return false;
}

void GameDataManager::LoadSurvivalDatas() {
    LoadMaps();
    LoadTroops();
    LoadEquipment();
    LoadBullets();
    LoadProps();
    LoadSoulsToActivities();
}

void GameDataManager::LoadStaticDatas() {
    for (const auto& load : links.SystemLoaders) {
        if (load) load();
    }
    LoadActivityTables();
    LoadSkillTables();
}

void GameDataManager::FetchIAPProducts() {
    if (links.FetchIAPProducts) links.FetchIAPProducts();
}
