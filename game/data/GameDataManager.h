#pragma once
// The loaded configuration tables, the global switches of the build and the lookups over the tables.
// Every container is unset until its table is loaded; a record read from a table is shared by the
// table's list and every index over it, and is never changed by the lookups (callers that must
// change one take a copy). An unset translation table answers every key with the key.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/data/GameLanguage.h"
#include "game/data/IndexNodeAllocator.h"
#include "game/data/JsonRecord.h"
#include "game/data/Localisation.h"
#include "game/data/MapCategory.h"
#include "game/data/SkillGroup.h"
#include "game/meta/ChestType.h"

// The records are declared only: a user of a table includes its record's header.
class BuffData;
struct BulletAgentData;
struct BulletBuffData;
struct BulletData;
class BulletEntityData;
struct DataBulletEventTrigger;
struct SurvivalQuestsStaticData;
struct AgentSpawnInfo;
struct BigMapInfo;
struct MapGrowFactor;
struct ActivityLoginReward;
struct DropEqipment;
class EquipInfo;
class PropInfo;
class RewardInfo;
struct TimeReward;
struct TroopInfo;
struct DefenseBuildingInfo;
struct DefenseResInfo;
struct ActivityShopInfo;
struct ChestData;
struct CumulativeRechargeDatas;
struct GrowthFundInfos;
struct LuckyItem;
struct LuckySign;
struct MonthCardInfo;
struct ProductDesc;
struct SevenDayDatas;
struct UserPropInfo;

class GameDataManager {
public:
    using TextHash = ::TextHash;
    using TranslationTable = ::TranslationTable;

    // Set from the saved choice or the device language at start-up, and when the player changes it.
    static GameLanguage CurrentLanguage;

    // "Datas/texts" and "Datas/images"; empty optionals until loaded.
    static std::optional<TranslationTable> texts;
    static std::optional<TranslationTable> images;

    // The text in CurrentLanguage (Localisation.h has them for callers that need nothing else).
    static std::string GetText(std::string_view key) { return Localisation::GetText(key); }
    static std::string GetImage(std::string_view key) { return Localisation::GetImage(key); }
    // Loads "Datas/texts" and "Datas/images" through the table reader, each only while it is unset.
    static void InitLanguages();

    // ---- Record containers ----
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    template <class K, class T>
    using Dict = std::unordered_map<K, std::shared_ptr<T>>;
    // A Dict of a large table: its nodes come from chunks the index owns.
    template <class K, class T>
    using IndexDict = std::unordered_map<K, std::shared_ptr<T>, std::hash<K>, std::equal_to<K>,
                                         IndexNodeAllocator<std::pair<const K, std::shared_ptr<T>>>>;
    // Enumerated in ascending key order; its nodes come from chunks the index owns.
    template <class K, class T>
    using SortedDict =
        std::map<K, std::shared_ptr<T>, std::less<K>, IndexNodeAllocator<std::pair<const K, std::shared_ptr<T>>>>;
    using RewardList = std::vector<RewardInfo>;

    // ---- Global switches of the build and shared run-time counters ----
    // Distribution channel; the saved configuration, translation and product files carry "_" + channel
    // unless it is "jrtt".
    static std::string channel;
    static std::string LoginType;
    static std::string PaymentChannel;
    static bool SuperGame;
    static bool TestSkill;
    static bool SupportAD;
    static bool CloseGuide;
    // Tables are fetched from the data server first.
    static bool SupportDataTest;
    static bool SupportDataBullet;
    static bool IsExternalFreeGame;
    // The downloaded update set is active.
    static bool IsUpdateData;
    static bool IsAntiAddiction;
    static std::string AntiAddictionHolidays;
    static bool IsQuickLogin;
    static float TotalPlayDuration;
    static int LevelSucceedTimes;
    static bool IsFromWin;
    static bool IsGoldPigAdd;

    // StaticDatas.DataCfgVersion when IsDataCfgVersion is set, else the install's configuration version.
    static std::string CurrentDataCfgVersion();

    // ---- Maps ----
    static std::optional<List<BigMapInfo>> BigMapInfos;
    static std::optional<Dict<int, BigMapInfo>> BigMapInfoDic;
    // A main map's position in BigMapInfos -> its time rewards.
    static std::optional<std::unordered_map<int, std::vector<TimeReward>>> BigMapTimeRewardDic;
    static std::optional<Dict<MapCategory, MapGrowFactor>> MapGrowFactors;
    static std::optional<List<BigMapInfo>> ChallengeMapInfos;
    static std::optional<std::unordered_map<int, List<BigMapInfo>>> ChallengeMapInfoDicListByGroupId;
    static std::optional<List<BigMapInfo>> WorldBossMapInfos;
    static std::optional<Dict<int, BigMapInfo>> WorldBossMapInfoDic;
    static std::optional<List<BigMapInfo>> WeaponTrialInfos;
    static std::optional<List<BigMapInfo>> BossPartyInfos;
    static std::optional<List<BigMapInfo>> DefenseInfos;
    static std::optional<List<BigMapInfo>> HopelessMapInfos;
    static std::optional<Dict<int, BigMapInfo>> ExpeditionInfoDic;
    // Group 0, 1, 2 -> the maps of expedition table 1, 2, 3; a missing table leaves its group out.
    static std::optional<std::unordered_map<int, List<BigMapInfo>>> ExpeditionInfoDicListByGroupId;
    // The wave rows of the battle being laid out.
    static std::optional<List<AgentSpawnInfo>> SpawnInfos;

    // ---- Actors, defense buildings and resources ----
    static std::optional<List<TroopInfo>> TroopInfos;
    static std::optional<SortedDict<int, TroopInfo>> TroopInfoDic;
    static std::optional<Dict<int, DefenseBuildingInfo>> DefenseBuildingInfoDic;
    static std::optional<Dict<int, DefenseResInfo>> DefenseResInfoDic;

    // ---- Equipment and skills ----
    static std::optional<Dict<int, EquipInfo>> DefenseSkillsDict;
    static std::optional<std::unordered_map<SkillGroup, List<EquipInfo>>> DefenseSkillsGroupDict;
    static std::optional<List<EquipInfo>> NormalEquipInfos;
    static std::optional<SortedDict<int, EquipInfo>> NormalEquipInfoDict;
    static std::optional<SortedDict<int, EquipInfo>> EnemySkillsInfoDict;
    static std::optional<std::vector<int>> HopelessExcludedEquipIds;
    // The normal set without the excluded ids: the same record objects.
    static std::optional<List<EquipInfo>> HopelessEquipInfos;
    static std::optional<SortedDict<int, EquipInfo>> HopelessEquipInfoDict;
    static std::optional<List<EquipInfo>> SoulInfos;
    static std::optional<SortedDict<int, EquipInfo>> SoulInfoDict;
    static std::optional<List<EquipInfo>> MountInfos;
    static std::optional<SortedDict<int, EquipInfo>> MountInfoDict;
    static std::optional<List<EquipInfo>> TalentInfos;
    static std::optional<SortedDict<int, EquipInfo>> TalentInfoDict;
    // Main skill id (and its evolution) -> the equipment definition it is bound to.
    static std::optional<std::unordered_map<int, int>> MainSkillBindEquipIds;
    static std::optional<std::vector<int>> EquipBindMainSkillEvoIds;
    // Made and filled by the equipment system's loader.
    static std::optional<std::vector<int>> EquipBindMainSkillIds;
    static std::optional<std::unordered_map<int, std::vector<int>>> ActorBindedSkillInfos;
    static std::optional<std::vector<int>> AllActorBindedSkillIds;
    // Progress index -> the skills it unlocks.
    static std::optional<std::map<int, std::vector<int>>> UnlockSkillInfoDic;
    static std::optional<List<BuffData>> BuffDatas;
    static std::optional<IndexDict<int, BuffData>> BuffDataDic;
    static std::optional<std::unordered_map<std::string, float>> GlobalCD;
    static std::optional<std::unordered_map<std::string, int>> GlobalCount;

    // ---- Bullets ----
    static std::optional<Dict<BulletBuffType, BulletBuffData>> BuffDatasDict;
    static std::optional<Dict<int, DataBulletEventTrigger>> BulletEventTriggerDict;
    static std::optional<Dict<int, BulletAgentData>> NormalBulletAgentDatasDict;
    static std::optional<IndexDict<int, BulletData>> NormalBulletDatasDict;
    // Emptied when a battle is left.
    static Dict<int, BulletEntityData> CacheBulletEntityDatasDict;

    // ---- Props ----
    static std::optional<List<PropInfo>> PropInfos;
    static std::optional<SortedDict<int, PropInfo>> PropInfoDict;
    static std::optional<List<PropInfo>> DropPropInfos;
    static std::optional<List<PropInfo>> DropMagnetPropInfos;
    static std::optional<List<PropInfo>> DropHealthPropInfos;
    static std::optional<List<PropInfo>> DropBossPartyEquipmentPiece;
    static std::optional<List<DropEqipment>> PropBossPartyEqupimentPro;
    static std::optional<std::unordered_map<int, float>> PropBossPartyEqupimentProDic;

    // ---- Quests, activities and rewards ----
    static std::optional<List<SurvivalQuestsStaticData>> SurvivalQuestsStaticDatas;
    static std::optional<Dict<int, SurvivalQuestsStaticData>> SurvivalQuestsStaticDataDic;
    static std::optional<List<CumulativeRechargeDatas>> CumulativeRechargeInfo;
    static std::optional<std::unordered_map<float, RewardList>> CumulativeRechargeDic;
    static std::optional<List<ActivityShopInfo>> GoldPigInfos;
    static std::optional<List<ActivityShopInfo>> LimitTimeGiftInfos;
    static std::optional<std::unordered_map<std::string, RewardList>> LimitTimeGiftShopDic;
    static std::optional<List<ActivityShopInfo>> RechargeGiftFirstInfos;
    static std::optional<Dict<int, RewardInfo>> RandomChestRewardInfoDic;
    static std::optional<List<ChestData>> chestDatas;
    static std::optional<std::unordered_map<ChestType, std::unordered_map<int, RewardList>>> chestDatasDic;
    static std::optional<std::unordered_map<ChestType, std::vector<int>>> ChestActivityLevelDic;
    static std::optional<List<::GrowthFundInfos>> GrowthFundInfos;
    static std::optional<std::vector<int>> GrowthFundLevelList;
    static std::optional<List<SurvivalQuestsStaticData>> CNewYearMissionStaticDatas;
    static std::optional<Dict<int, SurvivalQuestsStaticData>> CNewYearMissionStaticDataDic;
    static std::optional<List<MonthCardInfo>> MonthCardInfos;
    static std::optional<List<::SevenDayDatas>> SevenDayDatas;
    static std::optional<List<RewardInfo>> rewardInfoList;
    static std::optional<List<::SevenDayDatas>> daysRewards;
    static std::optional<List<RewardInfo>> daysInfoList;
    static std::optional<List<LuckyItem>> LuckyItems;
    static std::optional<std::unordered_map<int, std::optional<RewardInfo>>> LuckyItemIdDic;
    static std::optional<List<ActivityLoginReward>> LuckSpinRewardDatas;
    static std::optional<std::unordered_map<int, RewardList>> LuckSpinRewardDic;
    static std::optional<std::vector<int>> LuckSpinRewardList;
    static std::optional<List<LuckySign>> LuckSignDatas;
    static std::optional<List<ActivityLoginReward>> FristRechargeDatas;
    static std::optional<std::unordered_map<int, RewardList>> FristRechargeRewardDic;
    static std::optional<std::unordered_map<int, RewardList>> SecondRechargeRewardDic;
    static std::optional<std::unordered_map<int, RewardList>> ThirdRechargeRewardDic;
    static std::optional<List<SurvivalQuestsStaticData>> NewbieSevenStaticDatas;
    static std::optional<Dict<int, SurvivalQuestsStaticData>> NewbieSevenStaticDataDic;
    static std::optional<List<ActivityLoginReward>> NewbieSevenRewardDatas;
    static std::optional<std::unordered_map<int, RewardList>> NewbieSevenRewardDic;
    static std::optional<List<UserPropInfo>> UserPropInfos;
    static std::optional<Dict<int, UserPropInfo>> UserPropInfoDic;
    // Product id -> its description; the login reply's entries are kept over the table's.
    static std::optional<Dict<std::string, ProductDesc>> ProductDescs;

    // ---- Hooks of the layers above, installed by their owners at start-up ----
    struct Links {
        // The progression systems' table loaders, in the order they load after the survival tables.
        std::vector<std::function<void()>> SystemLoaders;
        // The store's product query for the shop's products.
        std::function<void()> FetchIAPProducts;
        // A buff's effect template by path; none while unset.
        std::function<engine::Ref<engine::GameObject>(std::string_view path)> TryLoadEffect;
    };
    static Links links;

    // ---- Loading (GameDataManager.Load.cpp) ----
    // Loads every table in the fixed order. False when a required table is missing or a table does not
    // fit its records: LoadError then names the table, record and field, the containers filled so far
    // stay, and a later call goes on from the guarded tables already loaded.
    static bool InitDatas();
    static void LoadSurvivalDatas();
    static void LoadStaticDatas();
    static void LoadMainSkillBindEquipIds();
    static void LoadTalentInfos(bool reload);
    static void LoadSpawnInfos(const BigMapInfo& bigMapInfo);
    static void FetchIAPProducts();
    // The failure of the last InitDatas; none after a success.
    static std::optional<json_record::DataError> LoadError;

    // A deep copy through the record's JSON form; a null source gives null.
    template <class T>
    static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
        return source ? std::make_shared<T>(json_record::Clone(*source)) : nullptr;
    }

    // ---- Lookups (GameDataManager.Lookups.cpp) ----
    // The menu's current map category; none before the menu exists.
    static std::optional<MapCategory> MenuMapCategory();
    // The hopeless set while the menu plays a hopeless map, the normal set otherwise.
    static const std::optional<List<EquipInfo>>& EquipInfos();
    static const std::optional<SortedDict<int, EquipInfo>>& EquipInfoDict();
    static const std::optional<Dict<int, BulletAgentData>>& BulletAgentDatasDict() { return NormalBulletAgentDatasDict; }
    static const std::optional<IndexDict<int, BulletData>>& BulletDatasDict() { return NormalBulletDatasDict; }

    static std::shared_ptr<PropInfo> GetPropInfo(int id);
    static std::shared_ptr<EquipInfo> GetEquipInfo(int weaponId);
    static bool IsEquipInfoExist(int weaponId);
    // Private copies; raised to `level` when it is above 0.
    static std::shared_ptr<EquipInfo> GetCloneEquipInfo(int weaponId, int level);
    static std::shared_ptr<EquipInfo> GetMountInfo(int mountId, int level);
    // A copy at its table level.
    static std::shared_ptr<EquipInfo> GetEnemySkillInfo(int skillId);
    static std::shared_ptr<BigMapInfo> GetMapInfo(int mapId);
    static std::shared_ptr<BulletData> GetBulletData(int bulletId);
    static bool IsEvoWeapon(int weaponId, int evoWeaponId);
    // Whether a weapon with this record fires a main skill bound to equipment (or an evolution of
    // one); false without a record. Takes the weapon's record: the data layer knows no weapon objects.
    static bool CheckBulletAgentIsMain(const EquipInfo* weaponInfo);
    // The shared list, or null.
    static const std::vector<int>* GetActorBindedSkills(int actorId);
    static float GetGlobalCD(std::string_view key);
    static int GetGlobalCount(std::string_view key);
    // One tuning record per bullet id, kept until the battle is left.
    static std::shared_ptr<BulletEntityData> GetBulletEntityData(const std::shared_ptr<const BulletData>& bulletData);
    // The skills of every progress key above passedIndex + 1, in key order.
    static std::vector<int> GetLockedSkills(int passedIndex);
    static int GetEarningCoinPerCycle();
    static int GetEarningMaxCoin();
    static void SetBulletAgentDatasDictNull() { NormalBulletAgentDatasDict.reset(); }
    static void SetBulletDatasDictNull() { NormalBulletDatasDict.reset(); }
};
