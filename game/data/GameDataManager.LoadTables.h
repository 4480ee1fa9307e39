/*
 * Gives the table loaders their common path from a table name to checked rows and then to
 * dictionaries. The reading templates go through DataFiles::ReadDataServiceRequest, differ in how
 * they treat a missing table, and pass row lists through CheckRows. The indexing templates then
 * store the rows under an integer key, either overwriting or refusing repeats. The extern
 * declarations at the end keep including files from instantiating the readers themselves.
 */
#pragma once
// The table loader's shared steps, for the files that load one table family each. Every table type's
// reader is declared below once and instantiated only in the family file named beside it: a reader is
// the costly part of a build, so no file compiles another family's readers.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/DataFiles.h"
#include "game/data/EquipQuality.h"
#include "game/data/GameDataManager.h"

// Forward declarations are enough to declare the readers below. The file that instantiates a
// reader must include the full type first.
struct EquipStaticData;
struct EquipLevelUpItem;
struct MergeMaterialInfo;
struct EquipLevelUpCostInfo;
struct EquipGrowFactor;
struct EquipBuffInfo;
struct EquipQualityMergeInfo;
struct WeaponSkinInfo;
struct EquipTemplate;
struct WeaponTemplate;
struct DataBulletBuffData;

namespace game_data_load {

using json_record::DataError;
using GDM = GameDataManager;
template <class T>
using List = GDM::List<T>;

// Builds the context of a DataError for one row; callers append a field name to it.
std::string Row(std::string_view table, std::size_t index);
// Must not return: RequireRows and Require dereference their optional right after calling it.
[[noreturn]] void Missing(std::string_view table);
// Gives no value for text that is not a decimal integer, leaving the caller to report it with its
// own context.
std::optional<int> ParseDecimal(std::string_view text);
// Tables whose name may carry the data configuration version: "<name>_<version>" first.
std::string VersionedName(std::string_view table);

// A null row is a malformed table, not a record to skip.
template <class T>
std::optional<List<T>> CheckRows(std::optional<List<T>> rows, std::string_view table) {
    // A missing table passes through as nullopt and an empty list is accepted. The index is
    // zero-based, so a null third record is reported as row 2. Later steps dereference rows
    // without testing them and rely on this check.
    if (rows) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            if (!(*rows)[i]) throw DataError(Row(table, i), "null record");
        }
    }
    return rows;
}

// For optional tables: the caller gets nullopt when there is nothing to read and decides what that
// means.
template <class T>
std::optional<List<T>> ReadRows(std::string_view table) {
    return CheckRows(DataFiles::ReadDataServiceRequest<List<T>>(table), table);
}

// For tables the game cannot load without. Only absence is an error; a table with no rows comes
// back as an empty list.
template <class T>
List<T> RequireRows(std::string_view table) {
    auto rows = ReadRows<T>(table);
    if (!rows) Missing(table);
    return std::move(*rows);
}

// For values that are not record lists. It does not look for null rows, so a List belongs in
// RequireRows.
template <class T>
T Require(std::string_view table) {
    auto value = DataFiles::ReadDataServiceRequest<T>(table);
    if (!value) Missing(table);
    return std::move(*value);
}

template <class T>
std::optional<T> ReadVersioned(std::string_view table) {
    const std::string versioned = VersionedName(table);
    // When no version applies the two names are equal, and the test avoids reading the same table
    // twice. The plain table is the fallback when the versioned read gives no value; an exception
    // from that read is passed on, not treated as absence.
    if (versioned != table) {
        if (auto value = DataFiles::ReadDataServiceRequest<T>(versioned)) return value;
    }
    return DataFiles::ReadDataServiceRequest<T>(table);
}

// The null-row check runs on whichever of the two tables was found.
template <class T>
std::optional<List<T>> ReadVersionedRows(std::string_view table) {
    return CheckRows(ReadVersioned<List<T>>(table), table);
}

// For tables where a repeated key is an error. The key must be a type std::to_string accepts. On a
// repeat the map keeps its first value and the exception names the table, row and field.
template <class Map, class Key, class Value>
void InsertUnique(Map& map, const Key& key, Value value, std::string_view table, std::size_t index,
                  std::string_view field) {
    if (!map.emplace(key, std::move(value)).second) {
        throw DataError(Row(table, index) + "." + std::string(field), "repeated key " + std::to_string(key));
    }
}

// Takes the key as a member pointer, for records whose key is not called Id, such as
// EquipInfo::ID. Rows are added to what the dictionary holds and overwrite equal keys, so a caller
// wanting a fresh index must clear it first.
template <class T>
void IndexInto(std::optional<GDM::SortedDict<int, T>>& dict, const List<T>& rows, int T::*key) {
    if (!dict) dict.emplace();
    for (const auto& row : rows) (*dict)[(*row).*key] = row;
}
// An absent table changes nothing; in particular it does not create the dictionary.
template <class T>
void IndexInto(std::optional<GDM::SortedDict<int, T>>& dict, const std::optional<List<T>>& rows, int T::*key) {
    if (rows) IndexInto(dict, *rows, key);
}

// Adds rows under their Id with the last one winning, which makes the order of calls the order of
// precedence when several tables share a dictionary.
template <class Dict, class T>
void IndexById(std::optional<Dict>& dict, const List<T>& rows) {
    if (!dict) dict.emplace();
    // Compiled only for hash maps, since sorted maps have no reserve. The present size is added
    // because the dictionary may already hold rows: 200 entries and 30 new rows reserve 230.
    if constexpr (requires { dict->reserve(std::size_t{}); }) dict->reserve(dict->size() + rows.size());
    for (const auto& row : rows) (*dict)[row->Id] = row;
}
// Lets an optional table be passed straight from ReadRows. Callers that need a dictionary even
// without the table must emplace it beforehand.
template <class Dict, class T>
void IndexById(std::optional<Dict>& dict, const std::optional<List<T>>& rows) {
    if (rows) IndexById(dict, *rows);
}

// The families, in the order InitDatas loads them.
void LoadMaps();
void LoadTroops();
void LoadEquipment();
void LoadBullets();
void LoadProps();
void LoadSoulsToActivities();
void LoadActivityTables();
void LoadSkillTables();
void LoadProductDescs();

}  // namespace game_data_load

// The readers, each instantiated by the file named above it and nowhere else.
#define SC_TABLE_READER(...) \
    template std::optional<__VA_ARGS__> DataFiles::ReadDataServiceRequest<__VA_ARGS__>(std::string_view)

// GameDataManager.LoadMaps.cpp
extern SC_TABLE_READER(GameDataManager::List<BigMapInfo>);
// A reader belongs to a type, not to a table, so families may share one. LoadSoulsToActivities
// reads its EquipInfo rows through the equipment file's reader, and LoadSkillTables reads
// ordered_json through the activities file's. A second instantiation of the same type would break
// the one-definition rule.
extern SC_TABLE_READER(GameDataManager::Dict<MapCategory, MapGrowFactor>);

// GameDataManager.LoadSpawns.cpp
extern SC_TABLE_READER(GameDataManager::List<AgentSpawnInfo>);

// GameDataManager.LoadTroops.cpp
extern SC_TABLE_READER(GameDataManager::List<CumulativeRechargeDatas>);
extern SC_TABLE_READER(GameDataManager::List<TroopInfo>);
extern SC_TABLE_READER(GameDataManager::List<DefenseBuildingInfo>);
extern SC_TABLE_READER(GameDataManager::List<DefenseResInfo>);

// GameDataManager.LoadEquipment.cpp
extern SC_TABLE_READER(GameDataManager::List<EquipInfo>);
extern SC_TABLE_READER(std::vector<int>);

// GameDataManager.ReadEquipSystem.cpp: the equipment system's tables (EquipSystem reads them)
extern SC_TABLE_READER(GameDataManager::List<EquipStaticData>);
extern SC_TABLE_READER(GameDataManager::List<EquipLevelUpItem>);
extern SC_TABLE_READER(GameDataManager::List<MergeMaterialInfo>);
extern SC_TABLE_READER(std::vector<EquipLevelUpCostInfo>);
extern SC_TABLE_READER(GameDataManager::List<EquipGrowFactor>);
extern SC_TABLE_READER(GameDataManager::List<EquipBuffInfo>);
extern SC_TABLE_READER(std::map<EquipQuality, EquipQualityMergeInfo>);
extern SC_TABLE_READER(std::map<EquipQuality, EquipQuality>);
extern SC_TABLE_READER(GameDataManager::List<WeaponSkinInfo>);
extern SC_TABLE_READER(GameDataManager::List<EquipTemplate>);
extern SC_TABLE_READER(WeaponTemplate);

// GameDataManager.LoadBullets.cpp
extern SC_TABLE_READER(GameDataManager::List<DataBulletBuffData>);
extern SC_TABLE_READER(GameDataManager::List<DataBulletEventTrigger>);
extern SC_TABLE_READER(GameDataManager::List<BulletAgentData>);
extern SC_TABLE_READER(GameDataManager::List<BulletData>);

// GameDataManager.LoadProps.cpp
extern SC_TABLE_READER(GameDataManager::List<PropInfo>);
extern SC_TABLE_READER(GameDataManager::List<DropEqipment>);
extern SC_TABLE_READER(GameDataManager::List<SurvivalQuestsStaticData>);
extern SC_TABLE_READER(GameDataManager::List<ActivityShopInfo>);
extern SC_TABLE_READER(GameDataManager::List<RewardInfo>);

// GameDataManager.LoadActivities.cpp
extern SC_TABLE_READER(nlohmann::ordered_json);
extern SC_TABLE_READER(GameDataManager::List<GrowthFundInfos>);
extern SC_TABLE_READER(GameDataManager::List<MonthCardInfo>);
extern SC_TABLE_READER(GameDataManager::List<SevenDayDatas>);
extern SC_TABLE_READER(GameDataManager::List<LuckyItem>);
extern SC_TABLE_READER(GameDataManager::List<ActivityLoginReward>);
extern SC_TABLE_READER(GameDataManager::List<LuckySign>);

// GameDataManager.LoadSkills.cpp
extern SC_TABLE_READER(std::map<int, std::vector<int>>);
extern SC_TABLE_READER(GameDataManager::List<BuffData>);
extern SC_TABLE_READER(std::unordered_map<std::string, float>);
extern SC_TABLE_READER(std::unordered_map<std::string, int>);
extern SC_TABLE_READER(GameDataManager::List<UserPropInfo>);
extern SC_TABLE_READER(GameDataManager::List<ProductDesc>);
