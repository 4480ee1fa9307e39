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

#include "game/battle/actor/BuffData.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGrowFactor.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/DropEqipment.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameLanguage.h"
#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/data/PropInfo.h"
#include "game/data/RewardInfo.h"
#include "game/data/SkillGroup.h"
#include "game/data/TimeReward.h"
#include "game/data/TroopInfo.h"
#include "game/defense/DefenseBuildingInfo.h"
#include "game/defense/DefenseResInfo.h"
#include "game/meta/ActivityShopInfo.h"
#include "game/meta/ChestData.h"
#include "game/meta/ChestType.h"
#include "game/meta/CumulativeRechargeDatas.h"
#include "game/meta/GrowthFundInfos.h"
#include "game/meta/LuckyItem.h"
#include "game/meta/LuckySign.h"
#include "game/meta/MonthCardInfo.h"
#include "game/meta/ProductDesc.h"
#include "game/meta/SevenDayDatas.h"
#include "game/player/UserPropInfo.h"

class GameDataManager {
public:
    // Lets a table be searched with a string_view, so a lookup copies nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Source text (or image name) -> its translations, entry i in the language of value i.
    using TranslationTable = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;

    // Set from the saved choice or the device language at start-up, and when the player changes it.
    static inline GameLanguage CurrentLanguage = GameLanguage::CN;

    // "Datas/texts" and "Datas/images"; empty optionals until loaded.
    static inline std::optional<TranslationTable> texts;
    static inline std::optional<TranslationTable> images;

    // The text in CurrentLanguage; the key itself when it is empty or has no entry, entry 0 when the
    // entry's list is shorter than the language's index.
    static std::string GetText(std::string_view key);
    // The same over the image table.
    static std::string GetImage(std::string_view key);
    // Loads "Datas/texts" and "Datas/images" through the table reader, each only while it is unset.
    static void InitLanguages();

    // ---- Record containers ----
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    template <class K, class T>
    using Dict = std::unordered_map<K, std::shared_ptr<T>>;
    // Enumerated in ascending key order.
    template <class K, class T>
    using SortedDict = std::map<K, std::shared_ptr<T>>;
    using RewardList = std::vector<RewardInfo>;

    // ---- Global switches of the build and shared run-time counters ----
    // Distribution channel; the saved configuration, translation and product files carry "_" + channel
    // unless it is "jrtt".
    static inline std::string channel = "TAP";
    static inline std::string LoginType = "TAPTAP";
    static inline std::string PaymentChannel = "ALIPAY";
    static inline bool SuperGame = false;
    static inline bool TestSkill = false;
    static inline bool SupportAD = true;
    static inline bool CloseGuide = false;
    // Tables are fetched from the data server first.
    static inline bool SupportDataTest = false;
    static inline bool SupportDataBullet = false;
    static inline bool IsExternalFreeGame = false;
    // The downloaded update set is active.
    static inline bool IsUpdateData = false;
    static inline bool IsAntiAddiction = true;
    static inline std::string AntiAddictionHolidays;
    static inline bool IsQuickLogin = true;
    static inline float TotalPlayDuration = 0;
    static inline int LevelSucceedTimes = 0;
    static inline bool IsFromWin = false;
    static inline bool IsGoldPigAdd = false;

    // StaticDatas.DataCfgVersion when IsDataCfgVersion is set, else the install's configuration version.
    static std::string CurrentDataCfgVersion();

    // ---- Maps ----
    static inline std::optional<List<BigMapInfo>> BigMapInfos;
    static inline std::optional<Dict<int, BigMapInfo>> BigMapInfoDic;
    // A main map's position in BigMapInfos -> its time rewards.
    static inline std::optional<std::unordered_map<int, std::vector<TimeReward>>> BigMapTimeRewardDic;
    static inline std::optional<Dict<MapCategory, MapGrowFactor>> MapGrowFactors;
    static inline std::optional<List<BigMapInfo>> ChallengeMapInfos;
    static inline std::optional<std::unordered_map<int, List<BigMapInfo>>> ChallengeMapInfoDicListByGroupId;
    static inline std::optional<List<BigMapInfo>> WorldBossMapInfos;
    static inline std::optional<Dict<int, BigMapInfo>> WorldBossMapInfoDic;
    static inline std::optional<List<BigMapInfo>> WeaponTrialInfos;
    static inline std::optional<List<BigMapInfo>> BossPartyInfos;
    static inline std::optional<List<BigMapInfo>> DefenseInfos;
    static inline std::optional<List<BigMapInfo>> HopelessMapInfos;
    static inline std::optional<Dict<int, BigMapInfo>> ExpeditionInfoDic;
    // Group 0, 1, 2 -> the maps of expedition table 1, 2, 3; a missing table leaves its group out.
    static inline std::optional<std::unordered_map<int, List<BigMapInfo>>> ExpeditionInfoDicListByGroupId;
    // The wave rows of the battle being laid out.
    static inline std::optional<List<AgentSpawnInfo>> SpawnInfos;

    // ---- Actors, defense buildings and resources ----
    static inline std::optional<List<TroopInfo>> TroopInfos;
    static inline std::optional<SortedDict<int, TroopInfo>> TroopInfoDic;
    static inline std::optional<Dict<int, DefenseBuildingInfo>> DefenseBuildingInfoDic;
    static inline std::optional<Dict<int, DefenseResInfo>> DefenseResInfoDic;

    // ---- Equipment and skills ----
    static inline std::optional<Dict<int, EquipInfo>> DefenseSkillsDict;
    static inline std::optional<std::unordered_map<SkillGroup, List<EquipInfo>>> DefenseSkillsGroupDict;
    static inline std::optional<List<EquipInfo>> NormalEquipInfos;
    static inline std::optional<SortedDict<int, EquipInfo>> NormalEquipInfoDict;
    static inline std::optional<SortedDict<int, EquipInfo>> EnemySkillsInfoDict;
    static inline std::optional<std::vector<int>> HopelessExcludedEquipIds;
    // The normal set without the excluded ids: the same record objects.
    static inline std::optional<List<EquipInfo>> HopelessEquipInfos;
    static inline std::optional<SortedDict<int, EquipInfo>> HopelessEquipInfoDict;
    static inline std::optional<List<EquipInfo>> SoulInfos;
    static inline std::optional<SortedDict<int, EquipInfo>> SoulInfoDict;
    static inline std::optional<List<EquipInfo>> MountInfos;
    static inline std::optional<SortedDict<int, EquipInfo>> MountInfoDict;
    static inline std::optional<List<EquipInfo>> TalentInfos;
    static inline std::optional<SortedDict<int, EquipInfo>> TalentInfoDict;
    // Main skill id (and its evolution) -> the equipment definition it is bound to.
    static inline std::optional<std::unordered_map<int, int>> MainSkillBindEquipIds;
    static inline std::optional<std::vector<int>> EquipBindMainSkillEvoIds;
    // Made and filled by the equipment system's loader.
    static inline std::optional<std::vector<int>> EquipBindMainSkillIds;
    static inline std::optional<std::unordered_map<int, std::vector<int>>> ActorBindedSkillInfos;
    static inline std::optional<std::vector<int>> AllActorBindedSkillIds;
    // Progress index -> the skills it unlocks.
    static inline std::optional<std::map<int, std::vector<int>>> UnlockSkillInfoDic;
    static inline std::optional<List<BuffData>> BuffDatas;
    static inline std::optional<Dict<int, BuffData>> BuffDataDic;
    static inline std::optional<std::unordered_map<std::string, float>> GlobalCD;
    static inline std::optional<std::unordered_map<std::string, int>> GlobalCount;

    // ---- Bullets ----
    static inline std::optional<Dict<BulletBuffType, BulletBuffData>> BuffDatasDict;
    static inline std::optional<Dict<int, DataBulletEventTrigger>> BulletEventTriggerDict;
    static inline std::optional<Dict<int, BulletAgentData>> NormalBulletAgentDatasDict;
    static inline std::optional<Dict<int, BulletData>> NormalBulletDatasDict;
    // Emptied when a battle is left.
    static inline Dict<int, BulletEntityData> CacheBulletEntityDatasDict;

    // ---- Props ----
    static inline std::optional<List<PropInfo>> PropInfos;
    static inline std::optional<SortedDict<int, PropInfo>> PropInfoDict;
    static inline std::optional<List<PropInfo>> DropPropInfos;
    static inline std::optional<List<PropInfo>> DropMagnetPropInfos;
    static inline std::optional<List<PropInfo>> DropHealthPropInfos;
    static inline std::optional<List<PropInfo>> DropBossPartyEquipmentPiece;
    static inline std::optional<List<DropEqipment>> PropBossPartyEqupimentPro;
    static inline std::optional<std::unordered_map<int, float>> PropBossPartyEqupimentProDic;

    // ---- Quests, activities and rewards ----
    static inline std::optional<List<SurvivalQuestsStaticData>> SurvivalQuestsStaticDatas;
    static inline std::optional<Dict<int, SurvivalQuestsStaticData>> SurvivalQuestsStaticDataDic;
    static inline std::optional<List<CumulativeRechargeDatas>> CumulativeRechargeInfo;
    static inline std::optional<std::unordered_map<float, RewardList>> CumulativeRechargeDic;
    static inline std::optional<List<ActivityShopInfo>> GoldPigInfos;
    static inline std::optional<List<ActivityShopInfo>> LimitTimeGiftInfos;
    static inline std::optional<std::unordered_map<std::string, RewardList>> LimitTimeGiftShopDic;
    static inline std::optional<List<ActivityShopInfo>> RechargeGiftFirstInfos;
    static inline std::optional<Dict<int, RewardInfo>> RandomChestRewardInfoDic;
    static inline std::optional<List<ChestData>> chestDatas;
    static inline std::optional<std::unordered_map<ChestType, std::unordered_map<int, RewardList>>> chestDatasDic;
    static inline std::optional<std::unordered_map<ChestType, std::vector<int>>> ChestActivityLevelDic;
    static inline std::optional<List<::GrowthFundInfos>> GrowthFundInfos;
    static inline std::optional<std::vector<int>> GrowthFundLevelList;
    static inline std::optional<List<SurvivalQuestsStaticData>> CNewYearMissionStaticDatas;
    static inline std::optional<Dict<int, SurvivalQuestsStaticData>> CNewYearMissionStaticDataDic;
    static inline std::optional<List<MonthCardInfo>> MonthCardInfos;
    static inline std::optional<List<::SevenDayDatas>> SevenDayDatas;
    static inline std::optional<List<RewardInfo>> rewardInfoList;
    static inline std::optional<List<::SevenDayDatas>> daysRewards;
    static inline std::optional<List<RewardInfo>> daysInfoList;
    static inline std::optional<List<LuckyItem>> LuckyItems;
    static inline std::optional<std::unordered_map<int, std::optional<RewardInfo>>> LuckyItemIdDic;
    static inline std::optional<List<ActivityLoginReward>> LuckSpinRewardDatas;
    static inline std::optional<std::unordered_map<int, RewardList>> LuckSpinRewardDic;
    static inline std::optional<std::vector<int>> LuckSpinRewardList;
    static inline std::optional<List<LuckySign>> LuckSignDatas;
    static inline std::optional<List<ActivityLoginReward>> FristRechargeDatas;
    static inline std::optional<std::unordered_map<int, RewardList>> FristRechargeRewardDic;
    static inline std::optional<std::unordered_map<int, RewardList>> SecondRechargeRewardDic;
    static inline std::optional<std::unordered_map<int, RewardList>> ThirdRechargeRewardDic;
    static inline std::optional<List<SurvivalQuestsStaticData>> NewbieSevenStaticDatas;
    static inline std::optional<Dict<int, SurvivalQuestsStaticData>> NewbieSevenStaticDataDic;
    static inline std::optional<List<ActivityLoginReward>> NewbieSevenRewardDatas;
    static inline std::optional<std::unordered_map<int, RewardList>> NewbieSevenRewardDic;
    static inline std::optional<List<UserPropInfo>> UserPropInfos;
    static inline std::optional<Dict<int, UserPropInfo>> UserPropInfoDic;
    // Product id -> its description; the login reply's entries are kept over the table's.
    static inline std::optional<Dict<std::string, ProductDesc>> ProductDescs;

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
    static inline std::optional<json_record::DataError> LoadError;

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
    static const std::optional<Dict<int, BulletData>>& BulletDatasDict() { return NormalBulletDatasDict; }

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
