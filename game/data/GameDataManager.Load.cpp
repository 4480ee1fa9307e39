// Loading the configuration tables in their fixed order. A guarded group commits its guard container
// last, so a group that failed half-way is read again by the next InitDatas.

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/DataBulletBuffData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/AdSettings.h"
#include "game/data/DataFiles.h"
#include "game/data/DropEqipment.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PropAction.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "game/defense/DefenseBuildingInfo.h"
#include "game/defense/DefenseResInfo.h"
#include "game/meta/ActivityShopInfo.h"
#include "game/meta/ChestData.h"
#include "game/meta/CumulativeRechargeDatas.h"
#include "game/meta/EquipSystem.h"
#include "game/meta/GrowthFundInfos.h"
#include "game/meta/LuckyItem.h"
#include "game/meta/ProductDesc.h"
#include "game/meta/SevenDayDatas.h"
#include "game/player/UserPropInfo.h"

namespace {

using json_record::DataError;
using GDM = GameDataManager;
template <class T>
using List = GDM::List<T>;

std::string Row(std::string_view table, std::size_t index) {
    return std::string(table) + "[" + std::to_string(index) + "]";
}

// A null row is a malformed table, not a record to skip.
template <class T>
std::optional<List<T>> CheckRows(std::optional<List<T>> rows, std::string_view table) {
    if (rows) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            if (!(*rows)[i]) throw DataError(Row(table, i), "null record");
        }
    }
    return rows;
}

template <class T>
std::optional<List<T>> ReadRows(std::string_view table) {
    return CheckRows(DataFiles::ReadDataServiceRequest<List<T>>(table), table);
}

[[noreturn]] void Missing(std::string_view table) { throw DataError(std::string(table), "required table is missing"); }

template <class T>
List<T> RequireRows(std::string_view table) {
    auto rows = ReadRows<T>(table);
    if (!rows) Missing(table);
    return std::move(*rows);
}

template <class T>
T Require(std::string_view table) {
    auto value = DataFiles::ReadDataServiceRequest<T>(table);
    if (!value) Missing(table);
    return std::move(*value);
}

template <class Map, class Key, class Value>
void InsertUnique(Map& map, const Key& key, Value value, std::string_view table, std::size_t index,
                  std::string_view field) {
    if (!map.emplace(key, std::move(value)).second) {
        throw DataError(Row(table, index) + "." + std::string(field), "repeated key " + std::to_string(key));
    }
}

// Tables whose name may carry the data configuration version: "<name>_<version>" first.
std::string VersionedName(std::string_view table) {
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

template <class T>
std::optional<T> ReadVersioned(std::string_view table) {
    const std::string versioned = VersionedName(table);
    if (versioned != table) {
        if (auto value = DataFiles::ReadDataServiceRequest<T>(versioned)) return value;
    }
    return DataFiles::ReadDataServiceRequest<T>(table);
}

template <class T>
std::optional<List<T>> ReadVersionedRows(std::string_view table) {
    return CheckRows(ReadVersioned<List<T>>(table), table);
}

void SetCategory(List<BigMapInfo>& maps, MapCategory category) {
    for (auto& map : maps) map->Category = category;
}

// Each level that names an evolution writes it into the equipment, so the last such level wins; then
// the equipment is indexed.
void IndexEquipment(const List<EquipInfo>& list, GDM::SortedDict<int, EquipInfo>& dict) {
    for (const auto& equip : list) {
        if (equip->levels) {
            for (const auto& level : *equip->levels) {
                if (level.addEvolvedWeapon >= 1) equip->addEvolvedWeapon = level.addEvolvedWeapon;
            }
        }
        dict[equip->ID] = equip;
    }
}

template <class T>
void IndexInto(std::optional<GDM::SortedDict<int, T>>& dict, const std::optional<List<T>>& rows,
               int T::*key) {
    if (!rows) return;
    if (!dict) dict.emplace();
    for (const auto& row : *rows) (*dict)[(*row).*key] = row;
}

template <class Dict, class T>
void IndexById(std::optional<Dict>& dict, const std::optional<List<T>>& rows) {
    if (!rows) return;
    if (!dict) dict.emplace();
    for (const auto& row : *rows) (*dict)[row->Id] = row;
}

// The activity reward tables: id or count -> its rewards, each key once.
std::unordered_map<int, GDM::RewardList> RewardsByKey(const List<ActivityLoginReward>& rows, std::string_view table,
                                                      bool byCount) {
    std::unordered_map<int, GDM::RewardList> result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = *rows[i];
        InsertUnique(result, byCount ? row.Count : row.ID, row.Reward.value_or(GDM::RewardList{}), table, i,
                     byCount ? "Count" : "ID");
    }
    return result;
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}


std::shared_ptr<RewardInfo> DayReward(const SevenDayDatas& row) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = row.Type;
    reward->Count = row.Count;
    reward->ItemId = row.ItemId;
    reward->Quality = EquipSystem::ConvertEquipQualityToIndex(row.Quality);
    return reward;
}

// ---- rows 1 to 12: maps ----
void LoadMaps() {
    if (!GDM::BigMapInfos) {
        GDM::BigMapInfoDic.emplace();
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/Survival/BigMapData")) {
            for (const auto& map : *maps) (*GDM::BigMapInfoDic)[map->Id] = map;
            if (!maps->empty()) {
                GDM::BigMapTimeRewardDic.emplace();
                // A row without the list has no time rewards.
                for (std::size_t i = 0; i < maps->size(); ++i) {
                    (*GDM::BigMapTimeRewardDic)[static_cast<int>(i)] =
                        (*maps)[i]->TimeRewards.value_or(std::vector<TimeReward>{});
                }
            }
            GDM::BigMapInfos = std::move(maps);
        }
    }
    if (!GDM::MapGrowFactors) {
        GDM::MapGrowFactors = ReadVersioned<GDM::Dict<MapCategory, MapGrowFactor>>("Datas/Survival/MapGrowFactor");
    }
    if (!GDM::ChallengeMapInfos) {
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/Survival/BigMapDataChallenge")) {
            SetCategory(*maps, MapCategory::Challenge);
            GDM::ChallengeMapInfoDicListByGroupId.emplace();
            for (const auto& map : *maps) (*GDM::ChallengeMapInfoDicListByGroupId)[map->GroupId].push_back(map);
            GDM::ChallengeMapInfos = std::move(maps);
        }
    }
    if (!GDM::WorldBossMapInfos) {
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/WorldBoss/BigMapDataWorldBoss")) {
            SetCategory(*maps, MapCategory::WorldBoss);
            GDM::WorldBossMapInfoDic.emplace();
            for (const auto& map : *maps) (*GDM::WorldBossMapInfoDic)[map->Id] = map;
            GDM::WorldBossMapInfos = std::move(maps);
        }
    }
    const auto plainMaps = [](std::optional<List<BigMapInfo>>& target, std::string_view table,
                              MapCategory category, bool versioned) {
        if (target) return;
        auto maps = versioned ? ReadVersionedRows<BigMapInfo>(table) : ReadRows<BigMapInfo>(table);
        if (maps) SetCategory(*maps, category);
        target = std::move(maps);
    };
    plainMaps(GDM::WeaponTrialInfos, "Datas/Survival/BigMapDataWeaponTrial", MapCategory::WeaponTrial, true);
    plainMaps(GDM::BossPartyInfos, "Datas/Survival/BigMapDataBossParty", MapCategory::BossParty, true);
    plainMaps(GDM::DefenseInfos, "Datas/Defense/BigMapDataDefense", MapCategory::Defense, false);
    if (!GDM::DefenseSkillsDict) {
        auto skills = RequireRows<EquipInfo>("Datas/Defense/DefenseSkills");
        GDM::DefenseSkillsGroupDict.emplace();
        GDM::Dict<int, EquipInfo> dict;
        for (const auto& skill : skills) {
            dict[skill->ID] = skill;
            (*GDM::DefenseSkillsGroupDict)[skill->Group].push_back(skill);
        }
        GDM::DefenseSkillsDict = std::move(dict);
    }
    plainMaps(GDM::HopelessMapInfos, "Datas/Survival/BigMapDataHopeless", MapCategory::Hopeless, false);
    if (!GDM::ExpeditionInfoDicListByGroupId) {
        GDM::ExpeditionInfoDic.emplace();
        std::unordered_map<int, List<BigMapInfo>> groups;
        for (int file = 1; file <= 3; ++file) {
            auto maps = ReadRows<BigMapInfo>("Datas/Expedition/BigMapExpedition" + std::to_string(file));
            if (!maps) continue;
            SetCategory(*maps, MapCategory::Expedition);
            for (const auto& map : *maps) (*GDM::ExpeditionInfoDic)[map->Id] = map;
            groups[file - 1] = std::move(*maps);
        }
        GDM::ExpeditionInfoDicListByGroupId = std::move(groups);
    }
}

// ---- rows 13 to 18: recharge, troops, defense buildings ----
void LoadTroops() {
    if (!GDM::CumulativeRechargeInfo) {
        constexpr std::string_view table = "Datas/Activity/CumulativeRecharge";
        auto rows = RequireRows<CumulativeRechargeDatas>(table);
        std::unordered_map<float, GDM::RewardList> dic;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = *rows[i];
            if (!dic.emplace(static_cast<float>(row.RechargeAmount), row.Reward).second) {
                throw DataError(Row(table, i) + ".RechargeAmount", "repeated key " + std::to_string(row.RechargeAmount));
            }
        }
        GDM::CumulativeRechargeDic = std::move(dic);
        GDM::CumulativeRechargeInfo = std::move(rows);
    }
    if (!GDM::TroopInfos) {
        auto troops = RequireRows<TroopInfo>("Datas/Actors/Troops");
        GDM::TroopInfoDic.emplace();
        IndexById(GDM::TroopInfoDic, std::optional(troops));
        IndexById(GDM::TroopInfoDic, ReadRows<TroopInfo>("Datas/Defense/Troops"));
        IndexById(GDM::TroopInfoDic, ReadRows<TroopInfo>("Datas/Defense/Tower"));
        GDM::DefenseBuildingInfoDic.emplace();
        IndexById(GDM::DefenseBuildingInfoDic, ReadRows<DefenseBuildingInfo>("Datas/Defense/TowerInfo"));
        GDM::DefenseResInfoDic.emplace();
        IndexById(GDM::DefenseResInfoDic, ReadRows<DefenseResInfo>("Datas/Defense/DefenseRes"));
        GDM::TroopInfos = std::move(troops);
    }
}

// ---- rows 19 to 41: equipment, skills and bullets ----
void LoadEquipment() {
    if (!GDM::NormalEquipInfos) {
        auto equips = RequireRows<EquipInfo>("Datas/Skills/Equips");
        GDM::NormalEquipInfoDict.emplace();
        IndexEquipment(equips, *GDM::NormalEquipInfoDict);
        GDM::EnemySkillsInfoDict.emplace();
        auto enemySkills = std::optional(RequireRows<EquipInfo>("Datas/Skills/EnemySkills"));
        IndexInto(GDM::EnemySkillsInfoDict, enemySkills, &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/TowerSkills"), &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/EnemySkills"), &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/DefenseSkills"), &EquipInfo::ID);
        GDM::NormalEquipInfos = std::move(equips);
    }
    if (!GDM::HopelessExcludedEquipIds) {
        constexpr std::string_view table = "Datas/Skills/HopelessExcludeEquips";
        GDM::HopelessExcludedEquipIds = DataFiles::ReadDataServiceRequest<std::vector<int>>(table);
        if (!GDM::HopelessExcludedEquipIds && !GDM::NormalEquipInfos->empty()) Missing(table);
    }
    if (!GDM::HopelessEquipInfos) {
        const auto& excluded = GDM::HopelessExcludedEquipIds.value_or(std::vector<int>{});
        List<EquipInfo> hopeless;
        for (const auto& equip : *GDM::NormalEquipInfos) {
            if (std::find(excluded.begin(), excluded.end(), equip->ID) == excluded.end()) hopeless.push_back(equip);
        }
        GDM::HopelessEquipInfoDict.emplace();
        IndexEquipment(hopeless, *GDM::HopelessEquipInfoDict);
        GDM::HopelessEquipInfos = std::move(hopeless);
    }
    if (!GDM::BuffDatasDict) {
        if (auto rows = ReadRows<DataBulletBuffData>("Datas/Skills/BuffDatas")) {
            GDM::Dict<BulletBuffType, BulletBuffData> dict;
            for (const auto& row : *rows) {
                auto buff = std::make_shared<BulletBuffData>();
                buff->BuffType = row->BuffType;
                buff->BuffDuration = row->BuffDuration;
                buff->BuffValue = row->BuffValue;
                buff->BuffPower = row->BuffPower;
                buff->EffectAnchor = row->EffectAnchor;
                buff->BuffAction = row->BuffAction;
                if (GDM::links.TryLoadEffect) buff->BuffEffect = GDM::links.TryLoadEffect(row->BuffEffect);
                dict[row->BuffType] = std::move(buff);
            }
            GDM::BuffDatasDict = std::move(dict);
        }
    }
    if (!GDM::BulletEventTriggerDict) {
        auto rows = ReadRows<DataBulletEventTrigger>("Datas/Skills/EquipTriggers");
        IndexById(GDM::BulletEventTriggerDict, rows);
    }
    if (!GDM::NormalBulletAgentDatasDict) {
        GDM::Dict<int, BulletAgentData> dict;
        for (std::string_view table :
             {"Datas/Skills/BulletAgentDatas", "Datas/Skills/EnemyBulletAgentDatas",
              "Datas/SkinNew/WeaponSkinBulletAgentDatas", "Datas/Defense/EnemyBulletAgentDatas",
              "Datas/Defense/TowerBulletAgentDatas"}) {
            if (auto rows = ReadRows<BulletAgentData>(table)) {
                for (const auto& row : *rows) dict[row->Id] = row;
            }
        }
        GDM::NormalBulletAgentDatasDict = std::move(dict);
    }
    if (!GDM::NormalBulletDatasDict) {
        std::optional<GDM::Dict<int, BulletData>> dict;
        dict.emplace();
        IndexById(dict, ReadRows<BulletData>("Datas/Skills/BulletDatas"));
        // A weapon skin's bullet never replaces a bullet of the same id.
        if (auto skins = ReadRows<BulletData>("Datas/SkinNew/WeaponSkinBulletDatas")) {
            for (const auto& row : *skins) dict->emplace(row->Id, row);
        }
        for (std::string_view table : {"Datas/Skills/EnemyBulletDatas", "Datas/Skills/EquipTriggersBulletDatas",
                                       "Datas/Defense/BulletDatas", "Datas/Defense/EnemyBulletDatas",
                                       "Datas/Defense/TowerBulletDatas"}) {
            IndexById(dict, ReadRows<BulletData>(table));
        }
        auto triggers = std::optional(RequireRows<DataBulletEventTrigger>("Datas/Defense/DefenseTriggers"));
        IndexById(dict, std::optional(RequireRows<BulletData>("Datas/Defense/DefenseTriggersBulletDatas")));
        IndexById(GDM::BulletEventTriggerDict, triggers);
        GDM::NormalBulletDatasDict = std::move(dict);
    }
}

// ---- rows 42 to 51: props, souls, mounts, talents, quests and the first activity tables ----
void LoadProps() {
    if (GDM::PropInfos) return;
    auto props = RequireRows<PropInfo>("Datas/Survival/Props");
    constexpr std::string_view dropTable = "Datas/BossPartyDropProbaility";
    auto drops = RequireRows<DropEqipment>(dropTable);
    std::unordered_map<int, float> dropDic;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        InsertUnique(dropDic, drops[i]->PropID, drops[i]->Probability, dropTable, i, "PropID");
    }
    GDM::PropInfoDict.emplace();
    GDM::DropPropInfos.emplace();
    GDM::DropMagnetPropInfos.emplace();
    GDM::DropHealthPropInfos.emplace();
    GDM::DropBossPartyEquipmentPiece.emplace();
    for (const auto& prop : props) {
        (*GDM::PropInfoDict)[prop->Id] = prop;
        if (prop->Rarity >= 1) {
            GDM::DropPropInfos->push_back(prop);
            if (prop->Action == PropAction::Magnet) GDM::DropMagnetPropInfos->push_back(prop);
            if (prop->Action == PropAction::HP) GDM::DropHealthPropInfos->push_back(prop);
        }
        if (prop->Action == PropAction::RandomMaterial) GDM::DropBossPartyEquipmentPiece->push_back(prop);
    }
    GDM::PropBossPartyEqupimentProDic = std::move(dropDic);
    GDM::PropBossPartyEqupimentPro = std::move(drops);
    GDM::PropInfos = std::move(props);
}

void LoadSoulsToActivities() {
    if (!GDM::SoulInfos) {
        auto souls = RequireRows<EquipInfo>("Datas/Skills/Souls");
        GDM::SoulInfoDict.emplace();
        for (const auto& soul : souls) {
            if (!soul->WeaponIds) soul->WeaponIds = std::vector<int>{soul->addEvolvedWeapon};
            (*GDM::SoulInfoDict)[soul->ID] = soul;
        }
        GDM::SoulInfos = std::move(souls);
    }
    if (!GDM::MountInfos) {
        auto mounts = RequireRows<EquipInfo>("Datas/Mounts");
        GDM::MountInfoDict.emplace();
        IndexInto(GDM::MountInfoDict, std::optional(mounts), &EquipInfo::ID);
        GDM::MountInfos = std::move(mounts);
    }
    GDM::LoadTalentInfos(false);
    if (!GDM::SurvivalQuestsStaticDatas) {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Quest/QuestsStaticData");
        GDM::SurvivalQuestsStaticDataDic.emplace();
        IndexById(GDM::SurvivalQuestsStaticDataDic, std::optional(quests));
        GDM::SurvivalQuestsStaticDatas = std::move(quests);
    }
    if (!GDM::GoldPigInfos) GDM::GoldPigInfos = RequireRows<ActivityShopInfo>("Datas/Activity/GoldPig");
    if (!GDM::LimitTimeGiftInfos) {
        auto gifts = RequireRows<ActivityShopInfo>("Datas/Activity/DiscountGiftData");
        GDM::LimitTimeGiftShopDic.emplace();
        for (const auto& gift : gifts) (*GDM::LimitTimeGiftShopDic)[gift->PlayId] = gift->Reward;
        GDM::LimitTimeGiftInfos = std::move(gifts);
    }
    if (!GDM::RechargeGiftFirstInfos) {
        GDM::RechargeGiftFirstInfos = RequireRows<ActivityShopInfo>("Datas/Activity/RechargeGiftFirst");
    }
    if (!GDM::RandomChestRewardInfoDic) {
        auto rewards = RequireRows<RewardInfo>("Datas/Activity/CNewYearDraw");
        GDM::Dict<int, RewardInfo> dict;
        for (const auto& reward : rewards) dict[reward->Id] = reward;
        GDM::RandomChestRewardInfoDic = std::move(dict);
    }
}

// ---- rows 52 to 72: the tables read again at every call ----
void LoadChestRewards() {
    constexpr std::string_view table = "Datas/Activity/ChestReward";
    // Read with the objects' member order: the level list follows the table.
    const auto json = Require<nlohmann::ordered_json>(table);
    if (!json.is_array()) throw DataError(std::string(table), "expected array of chest rows");
    List<ChestData> chests;
    std::unordered_map<ChestType, std::unordered_map<int, GDM::RewardList>> dic;
    std::unordered_map<ChestType, std::vector<int>> levels;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string row = Row(table, i);
        const auto& item = json[i];
        if (!item.is_object()) throw DataError(row, "expected a chest row object");
        auto chest = std::make_shared<ChestData>();
        if (auto it = item.find("ChestType"); it != item.end()) {
            chest->ChestType = json_record::ReadRecord<std::string>(nlohmann::json(*it), row + ".ChestType");
        }
        if (auto it = item.find("Reward"); it != item.end() && !it->is_null()) {
            if (!it->is_object()) throw DataError(row + ".Reward", "expected an object from level to rewards");
            for (const auto& [key, value] : it->items()) {
                chest->Reward.emplace_back(
                    key, json_record::ReadRecord<GDM::RewardList>(nlohmann::json(value), row + ".Reward." + key));
            }
        }
        auto type = json_record::ParseEnum<ChestType>(chest->ChestType);
        if (!type) throw DataError(row + ".ChestType", "unknown ChestType \"" + chest->ChestType + "\"");
        std::unordered_map<int, GDM::RewardList> byLevel;
        std::vector<int> levelList;
        for (const auto& [key, rewards] : chest->Reward) {
            auto level = ParseDecimal(key);
            if (!level) throw DataError(row + ".Reward." + key, "level key is not a decimal integer");
            GDM::RewardList copies;
            for (const auto& reward : rewards) {
                RewardInfo copy;
                copy.Type = reward.Type;
                copy.Count = reward.Count;
                copies.push_back(std::move(copy));
            }
            if (!byLevel.emplace(*level, std::move(copies)).second) {
                throw DataError(row + ".Reward." + key, "repeated level " + key);
            }
            levelList.push_back(*level);
        }
        levels.emplace(*type, std::move(levelList));
        if (!dic.emplace(*type, std::move(byLevel)).second) {
            throw DataError(row + ".ChestType", "repeated chest type " + chest->ChestType);
        }
        chests.push_back(std::move(chest));
    }
    GDM::chestDatas = std::move(chests);
    GDM::chestDatasDic = std::move(dic);
    GDM::ChestActivityLevelDic = std::move(levels);
}

void LoadActivityTables() {
    LoadChestRewards();
    {
        auto funds = RequireRows<GrowthFundInfos>("Datas/Activity/NewbieBattlePass");
        std::vector<int> levelList;
        for (const auto& fund : funds) levelList.push_back(fund->Level);
        GDM::GrowthFundInfos = std::move(funds);
        GDM::GrowthFundLevelList = std::move(levelList);
    }
    {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Activity/CNewYearQuests");
        GDM::CNewYearMissionStaticDataDic.reset();
        IndexById(GDM::CNewYearMissionStaticDataDic, std::optional(quests));
        GDM::CNewYearMissionStaticDatas = std::move(quests);
    }
    GDM::MonthCardInfos = ReadRows<MonthCardInfo>("Datas/Activity/MonthCardReward");
    {
        auto days = RequireRows<SevenDayDatas>("Datas/Activity/SigninReward");
        List<RewardInfo> rewards;
        for (const auto& day : days) rewards.push_back(DayReward(*day));
        GDM::SevenDayDatas = std::move(days);
        GDM::rewardInfoList = std::move(rewards);
    }
    {
        auto days = RequireRows<SevenDayDatas>("Datas/Activity/DaysReward");
        List<RewardInfo> rewards;
        for (const auto& day : days) {
            auto reward = DayReward(*day);
            reward->GiftBagReward = day->GiftRewards;
            rewards.push_back(std::move(reward));
        }
        GDM::daysRewards = std::move(days);
        GDM::daysInfoList = std::move(rewards);
    }
    {
        constexpr std::string_view table = "Datas/Activity/LuckyItem";
        auto items = RequireRows<LuckyItem>(table);
        std::unordered_map<int, std::optional<RewardInfo>> dic;
        for (std::size_t i = 0; i < items.size(); ++i) InsertUnique(dic, items[i]->ID, items[i]->reward, table, i, "ID");
        GDM::LuckyItemIdDic = std::move(dic);
        GDM::LuckyItems = std::move(items);
    }
    {
        constexpr std::string_view table = "Datas/Activity/LuckyReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        std::vector<int> counts;
        for (const auto& row : rows) counts.push_back(row->Count);
        GDM::LuckSpinRewardDic = RewardsByKey(rows, table, true);
        GDM::LuckSpinRewardList = std::move(counts);
        GDM::LuckSpinRewardDatas = std::move(rows);
    }
    GDM::LuckSignDatas = ReadRows<LuckySign>("Datas/Activity/LuckySign");
    {
        constexpr std::string_view table = "Datas/Activity/FristRechargeReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        GDM::FristRechargeRewardDic = RewardsByKey(rows, table, false);
        GDM::FristRechargeDatas = std::move(rows);
    }
    for (auto [table, target] : {std::pair{"Datas/Activity/SecondRechargeReward", &GDM::SecondRechargeRewardDic},
                                 std::pair{"Datas/Activity/ThirdRechargeReward", &GDM::ThirdRechargeRewardDic}}) {
        *target = RewardsByKey(RequireRows<ActivityLoginReward>(table), table, false);
    }
    {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Activity/NewbieSevenStaticData");
        GDM::NewbieSevenStaticDataDic.reset();
        IndexById(GDM::NewbieSevenStaticDataDic, std::optional(quests));
        GDM::NewbieSevenStaticDatas = std::move(quests);
    }
    {
        constexpr std::string_view table = "Datas/Activity/NewbieSevenReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        GDM::NewbieSevenRewardDic = RewardsByKey(rows, table, true);
        GDM::NewbieSevenRewardDatas = std::move(rows);
    }
}

void LoadSkillTables() {
    {
        constexpr std::string_view table = "Datas/Skills/ActorBindedSkillInfo";
        // Read with the object's member order: the joined list follows the table.
        const auto json = Require<nlohmann::ordered_json>(table);
        if (!json.is_object()) throw DataError(std::string(table), "expected an object from actor id to skill ids");
        std::unordered_map<int, std::vector<int>> bound;
        std::vector<int> all;
        for (const auto& [key, value] : json.items()) {
            const std::string context = std::string(table) + "." + key;
            auto actor = ParseDecimal(key);
            if (!actor) throw DataError(context, "actor id is not a decimal integer");
            auto skills = json_record::ReadRecord<std::vector<int>>(nlohmann::json(value), context);
            all.insert(all.end(), skills.begin(), skills.end());
            bound[*actor] = std::move(skills);
        }
        GDM::ActorBindedSkillInfos = std::move(bound);
        GDM::AllActorBindedSkillIds = std::move(all);
    }
    GDM::UnlockSkillInfoDic =
        DataFiles::ReadDataServiceRequest<std::map<int, std::vector<int>>>("Datas/Skills/UnlockSkillInfo");
    if (!GDM::BuffDatas) {
        auto buffs = RequireRows<BuffData>("Datas/Skills/BuffData");
        auto defenseBuffs = std::optional(RequireRows<BuffData>("Datas/Defense/DefenseBuffDatas"));
        GDM::BuffDataDic.reset();
        IndexById(GDM::BuffDataDic, std::optional(buffs));
        IndexById(GDM::BuffDataDic, defenseBuffs);
        GDM::BuffDatas = std::move(buffs);
    }
    GDM::GlobalCD = DataFiles::ReadDataServiceRequest<std::unordered_map<std::string, float>>("Datas/GlobalCD");
    GDM::GlobalCount = DataFiles::ReadDataServiceRequest<std::unordered_map<std::string, int>>("Datas/GlobalCount");
    {
        auto items = RequireRows<UserPropInfo>("Datas/Rewards/UserPropInfos");
        GDM::UserPropInfoDic.reset();
        IndexById(GDM::UserPropInfoDic, std::optional(items));
        GDM::UserPropInfos = std::move(items);
    }
}

void LoadProductDescs() {
    if (!GDM::ProductDescs) GDM::ProductDescs.emplace();
    if (auto rows = ReadRows<ProductDesc>("Datas/Shop/ProductDesc")) {
        // The login reply's descriptions come first and stay.
        for (const auto& row : *rows) GDM::ProductDescs->emplace(row->Id, row);
    }
}

}  // namespace

std::string GameDataManager::CurrentDataCfgVersion() {
    return StaticDatas::IsDataCfgVersion ? StaticDatas::DataCfgVersion : AdSettings::ConfigVersion;
}

bool GameDataManager::InitDatas() {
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

void GameDataManager::LoadMainSkillBindEquipIds() {
    std::unordered_map<int, int> bound;
    std::vector<int> evolutions;
    const auto& equips = EquipInfoDict();
    for (const auto& definition : EquipSystem::EquipInfos) {
        if (!definition || definition->BattleWeaponId < 1 || !SoulInfoDict) continue;
        auto soul = SoulInfoDict->find(definition->BattleWeaponId);
        if (soul == SoulInfoDict->end() || soul->second->addEvolvedWeapon < 1) continue;
        const int mainSkill = soul->second->addEvolvedWeapon;
        bound[mainSkill] = definition->Id;
        if (!equips) continue;
        auto equip = equips->find(mainSkill);
        if (equip != equips->end() && equip->second->addEvolvedWeapon >= 1) {
            bound[equip->second->addEvolvedWeapon] = definition->Id;
            evolutions.push_back(equip->second->addEvolvedWeapon);
        }
    }
    MainSkillBindEquipIds = std::move(bound);
    EquipBindMainSkillEvoIds = std::move(evolutions);
}

void GameDataManager::LoadTalentInfos(bool reload) {
    if (TalentInfos && !reload) return;
    auto talents = RequireRows<EquipInfo>("Datas/Actors/Talents");
    TalentInfoDict.emplace();
    IndexInto(TalentInfoDict, std::optional(talents), &EquipInfo::ID);
    TalentInfos = std::move(talents);
}

void GameDataManager::LoadSpawnInfos(const BigMapInfo& bigMapInfo) {
    std::string folder = Texts::SpawnInfoPath;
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
        name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    }
    SpawnInfos = ReadRows<AgentSpawnInfo>(folder + name);
}

void GameDataManager::FetchIAPProducts() {
    if (links.FetchIAPProducts) links.FetchIAPProducts();
}
