#include "game/data/GameDataManager.h"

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

namespace {

std::string Lookup(const std::optional<GameDataManager::TranslationTable>& table, std::string_view key) {
    if (key.empty() || !table) {
        return std::string(key);
    }
    auto found = table->find(key);
    // An entry without any translation is shown as its key rather than indexing an empty list.
    if (found == table->end() || found->second.empty()) {
        return std::string(key);
    }
    const auto& list = found->second;
    auto index = static_cast<std::size_t>(GameDataManager::CurrentLanguage);
    return index < list.size() ? list[index] : list[0];
}

}  // namespace

std::string Localisation::GetText(std::string_view key) { return Lookup(GameDataManager::texts, key); }

std::string Localisation::GetImage(std::string_view key) { return Lookup(GameDataManager::images, key); }

// ---- The tables and switches ----
GameDataManager::Links GameDataManager::links;
GameLanguage GameDataManager::CurrentLanguage = GameLanguage::CN;
std::optional<GameDataManager::TranslationTable> GameDataManager::texts;
std::optional<GameDataManager::TranslationTable> GameDataManager::images;
std::string GameDataManager::channel = "TAP";
std::string GameDataManager::LoginType = "TAPTAP";
std::string GameDataManager::PaymentChannel = "ALIPAY";
bool GameDataManager::SuperGame = false;
bool GameDataManager::TestSkill = false;
bool GameDataManager::SupportAD = true;
bool GameDataManager::CloseGuide = false;
bool GameDataManager::SupportDataTest = false;
bool GameDataManager::SupportDataBullet = false;
bool GameDataManager::IsExternalFreeGame = false;
bool GameDataManager::IsUpdateData = false;
bool GameDataManager::IsAntiAddiction = true;
std::string GameDataManager::AntiAddictionHolidays;
bool GameDataManager::IsQuickLogin = true;
float GameDataManager::TotalPlayDuration = 0;
int GameDataManager::LevelSucceedTimes = 0;
bool GameDataManager::IsFromWin = false;
bool GameDataManager::IsGoldPigAdd = false;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::BigMapInfos;
std::optional<GameDataManager::Dict<int, BigMapInfo>> GameDataManager::BigMapInfoDic;
std::optional<std::unordered_map<int, std::vector<TimeReward>>> GameDataManager::BigMapTimeRewardDic;
std::optional<GameDataManager::Dict<MapCategory, MapGrowFactor>> GameDataManager::MapGrowFactors;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::ChallengeMapInfos;
std::optional<std::unordered_map<int, GameDataManager::List<BigMapInfo>>> GameDataManager::ChallengeMapInfoDicListByGroupId;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::WorldBossMapInfos;
std::optional<GameDataManager::Dict<int, BigMapInfo>> GameDataManager::WorldBossMapInfoDic;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::WeaponTrialInfos;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::BossPartyInfos;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::DefenseInfos;
std::optional<GameDataManager::List<BigMapInfo>> GameDataManager::HopelessMapInfos;
std::optional<GameDataManager::Dict<int, BigMapInfo>> GameDataManager::ExpeditionInfoDic;
std::optional<std::unordered_map<int, GameDataManager::List<BigMapInfo>>> GameDataManager::ExpeditionInfoDicListByGroupId;
std::optional<GameDataManager::List<AgentSpawnInfo>> GameDataManager::SpawnInfos;
std::optional<GameDataManager::List<TroopInfo>> GameDataManager::TroopInfos;
std::optional<GameDataManager::SortedDict<int, TroopInfo>> GameDataManager::TroopInfoDic;
std::optional<GameDataManager::Dict<int, DefenseBuildingInfo>> GameDataManager::DefenseBuildingInfoDic;
std::optional<GameDataManager::Dict<int, DefenseResInfo>> GameDataManager::DefenseResInfoDic;
std::optional<GameDataManager::Dict<int, EquipInfo>> GameDataManager::DefenseSkillsDict;
std::optional<std::unordered_map<SkillGroup, GameDataManager::List<EquipInfo>>> GameDataManager::DefenseSkillsGroupDict;
std::optional<GameDataManager::List<EquipInfo>> GameDataManager::NormalEquipInfos;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::NormalEquipInfoDict;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::EnemySkillsInfoDict;
std::optional<std::vector<int>> GameDataManager::HopelessExcludedEquipIds;
std::optional<GameDataManager::List<EquipInfo>> GameDataManager::HopelessEquipInfos;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::HopelessEquipInfoDict;
std::optional<GameDataManager::List<EquipInfo>> GameDataManager::SoulInfos;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::SoulInfoDict;
std::optional<GameDataManager::List<EquipInfo>> GameDataManager::MountInfos;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::MountInfoDict;
std::optional<GameDataManager::List<EquipInfo>> GameDataManager::TalentInfos;
std::optional<GameDataManager::SortedDict<int, EquipInfo>> GameDataManager::TalentInfoDict;
std::optional<std::unordered_map<int, int>> GameDataManager::MainSkillBindEquipIds;
std::optional<std::vector<int>> GameDataManager::EquipBindMainSkillEvoIds;
std::optional<std::vector<int>> GameDataManager::EquipBindMainSkillIds;
std::optional<std::unordered_map<int, std::vector<int>>> GameDataManager::ActorBindedSkillInfos;
std::optional<std::vector<int>> GameDataManager::AllActorBindedSkillIds;
std::optional<std::map<int, std::vector<int>>> GameDataManager::UnlockSkillInfoDic;
std::optional<GameDataManager::List<BuffData>> GameDataManager::BuffDatas;
std::optional<GameDataManager::Dict<int, BuffData>> GameDataManager::BuffDataDic;
std::optional<std::unordered_map<std::string, float>> GameDataManager::GlobalCD;
std::optional<std::unordered_map<std::string, int>> GameDataManager::GlobalCount;
std::optional<GameDataManager::Dict<BulletBuffType, BulletBuffData>> GameDataManager::BuffDatasDict;
std::optional<GameDataManager::Dict<int, DataBulletEventTrigger>> GameDataManager::BulletEventTriggerDict;
std::optional<GameDataManager::Dict<int, BulletAgentData>> GameDataManager::NormalBulletAgentDatasDict;
std::optional<GameDataManager::Dict<int, BulletData>> GameDataManager::NormalBulletDatasDict;
GameDataManager::Dict<int, BulletEntityData> GameDataManager::CacheBulletEntityDatasDict;
std::optional<GameDataManager::List<PropInfo>> GameDataManager::PropInfos;
std::optional<GameDataManager::SortedDict<int, PropInfo>> GameDataManager::PropInfoDict;
std::optional<GameDataManager::List<PropInfo>> GameDataManager::DropPropInfos;
std::optional<GameDataManager::List<PropInfo>> GameDataManager::DropMagnetPropInfos;
std::optional<GameDataManager::List<PropInfo>> GameDataManager::DropHealthPropInfos;
std::optional<GameDataManager::List<PropInfo>> GameDataManager::DropBossPartyEquipmentPiece;
std::optional<GameDataManager::List<DropEqipment>> GameDataManager::PropBossPartyEqupimentPro;
std::optional<std::unordered_map<int, float>> GameDataManager::PropBossPartyEqupimentProDic;
std::optional<GameDataManager::List<SurvivalQuestsStaticData>> GameDataManager::SurvivalQuestsStaticDatas;
std::optional<GameDataManager::Dict<int, SurvivalQuestsStaticData>> GameDataManager::SurvivalQuestsStaticDataDic;
std::optional<GameDataManager::List<CumulativeRechargeDatas>> GameDataManager::CumulativeRechargeInfo;
std::optional<std::unordered_map<float, GameDataManager::RewardList>> GameDataManager::CumulativeRechargeDic;
std::optional<GameDataManager::List<ActivityShopInfo>> GameDataManager::GoldPigInfos;
std::optional<GameDataManager::List<ActivityShopInfo>> GameDataManager::LimitTimeGiftInfos;
std::optional<std::unordered_map<std::string, GameDataManager::RewardList>> GameDataManager::LimitTimeGiftShopDic;
std::optional<GameDataManager::List<ActivityShopInfo>> GameDataManager::RechargeGiftFirstInfos;
std::optional<GameDataManager::Dict<int, RewardInfo>> GameDataManager::RandomChestRewardInfoDic;
std::optional<GameDataManager::List<ChestData>> GameDataManager::chestDatas;
std::optional<std::unordered_map<ChestType, std::unordered_map<int, GameDataManager::RewardList>>> GameDataManager::chestDatasDic;
std::optional<std::unordered_map<ChestType, std::vector<int>>> GameDataManager::ChestActivityLevelDic;
std::optional<GameDataManager::List<::GrowthFundInfos>> GameDataManager::GrowthFundInfos;
std::optional<std::vector<int>> GameDataManager::GrowthFundLevelList;
std::optional<GameDataManager::List<SurvivalQuestsStaticData>> GameDataManager::CNewYearMissionStaticDatas;
std::optional<GameDataManager::Dict<int, SurvivalQuestsStaticData>> GameDataManager::CNewYearMissionStaticDataDic;
std::optional<GameDataManager::List<MonthCardInfo>> GameDataManager::MonthCardInfos;
std::optional<GameDataManager::List<::SevenDayDatas>> GameDataManager::SevenDayDatas;
std::optional<GameDataManager::List<RewardInfo>> GameDataManager::rewardInfoList;
std::optional<GameDataManager::List<::SevenDayDatas>> GameDataManager::daysRewards;
std::optional<GameDataManager::List<RewardInfo>> GameDataManager::daysInfoList;
std::optional<GameDataManager::List<LuckyItem>> GameDataManager::LuckyItems;
std::optional<std::unordered_map<int, std::optional<RewardInfo>>> GameDataManager::LuckyItemIdDic;
std::optional<GameDataManager::List<ActivityLoginReward>> GameDataManager::LuckSpinRewardDatas;
std::optional<std::unordered_map<int, GameDataManager::RewardList>> GameDataManager::LuckSpinRewardDic;
std::optional<std::vector<int>> GameDataManager::LuckSpinRewardList;
std::optional<GameDataManager::List<LuckySign>> GameDataManager::LuckSignDatas;
std::optional<GameDataManager::List<ActivityLoginReward>> GameDataManager::FristRechargeDatas;
std::optional<std::unordered_map<int, GameDataManager::RewardList>> GameDataManager::FristRechargeRewardDic;
std::optional<std::unordered_map<int, GameDataManager::RewardList>> GameDataManager::SecondRechargeRewardDic;
std::optional<std::unordered_map<int, GameDataManager::RewardList>> GameDataManager::ThirdRechargeRewardDic;
std::optional<GameDataManager::List<SurvivalQuestsStaticData>> GameDataManager::NewbieSevenStaticDatas;
std::optional<GameDataManager::Dict<int, SurvivalQuestsStaticData>> GameDataManager::NewbieSevenStaticDataDic;
std::optional<GameDataManager::List<ActivityLoginReward>> GameDataManager::NewbieSevenRewardDatas;
std::optional<std::unordered_map<int, GameDataManager::RewardList>> GameDataManager::NewbieSevenRewardDic;
std::optional<GameDataManager::List<UserPropInfo>> GameDataManager::UserPropInfos;
std::optional<GameDataManager::Dict<int, UserPropInfo>> GameDataManager::UserPropInfoDic;
std::optional<GameDataManager::Dict<std::string, ProductDesc>> GameDataManager::ProductDescs;
std::optional<json_record::DataError> GameDataManager::LoadError;
