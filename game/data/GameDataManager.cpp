/*
 * Defines the static storage of GameDataManager and turns translation keys into texts and image
 * names. InitLanguages and the load functions fill these members, and the lookup functions read
 * them. Many tables are optionals that start unset, which keeps "not loaded" apart from "loaded
 * but empty"; several loaders test exactly that to decide whether to run. Localisation works even
 * before loading, because a key that cannot be translated is returned as it is.
 */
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
#include "game/core/StaticsRegistry.h"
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
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/meta/ChestData.h"
#include "game/meta/ChestType.h"
#include "game/meta/shop/CumulativeRechargeDatas.h"
#include "game/meta/shop/GrowthFundInfos.h"
#include "game/meta/shop/LuckyItem.h"
#include "game/meta/shop/LuckySign.h"
#include "game/meta/shop/MonthCardInfo.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/meta/shop/SevenDayDatas.h"
#include "game/player/UserPropInfo.h"

namespace {

// Returns a view and copies nothing. The result points either into the table or at the caller's
// own key, so it lives no longer than whichever of them it came from.
std::string_view Lookup(const std::optional<GameDataManager::TranslationTable>& table, std::string_view key) {
    if (key.empty() || !table) {
        return key;
    }
    auto found = table->find(key);
    // An entry without any translation is shown as its key rather than indexing an empty list.
    if (found == table->end() || found->second.empty()) {
        return key;
    }
    const auto& list = found->second;
    auto index = static_cast<std::size_t>(GameDataManager::CurrentLanguage);
    // A list shorter than the language index falls back to its first entry: index 2 in a list of
    // one text gives list[0].
    return index < list.size() ? list[index] : list[0];
}

}  // namespace

// Copies the text, so the result may outlive both the key and the table.
std::string Localisation::GetText(std::string_view key) { return std::string(Lookup(GameDataManager::texts, key)); }

// Avoids the copy, but a key that is not found comes back as a view of the argument. Do not pass a
// temporary string and keep the result.
std::string_view Localisation::TextView(std::string_view key) { return Lookup(GameDataManager::texts, key); }

std::string Localisation::GetImage(std::string_view key) { return std::string(Lookup(GameDataManager::images, key)); }

// ---- The tables and switches ----
GameDataManager::Links GameDataManager::links;
// The third argument is the initial value. It decides which entry of a translation list Lookup
// takes until another language is set.
SC_STATIC(GameDataManager, CurrentLanguage, GameLanguage::CN);
// Stays unset if InitLanguages finds no table, and lookups then show the keys themselves. Once
// set, InitLanguages does not read it again.
SC_STATIC(GameDataManager, texts);
SC_STATIC(GameDataManager, images);
SC_STATIC(GameDataManager, channel, "TAP");
SC_STATIC(GameDataManager, LoginType, "TAPTAP");
SC_STATIC(GameDataManager, PaymentChannel, "ALIPAY");
SC_STATIC(GameDataManager, SuperGame, false);
SC_STATIC(GameDataManager, TestSkill, false);
SC_STATIC(GameDataManager, SupportAD, true);
SC_STATIC(GameDataManager, CloseGuide, false);
SC_STATIC(GameDataManager, SupportDataTest, false);
SC_STATIC(GameDataManager, SupportDataBullet, false);
SC_STATIC(GameDataManager, IsExternalFreeGame, false);
SC_STATIC(GameDataManager, IsUpdateData, false);
SC_STATIC(GameDataManager, IsAntiAddiction, true);
SC_STATIC(GameDataManager, AntiAddictionHolidays);
SC_STATIC(GameDataManager, IsQuickLogin, true);
SC_STATIC(GameDataManager, TotalPlayDuration, 0);
SC_STATIC(GameDataManager, LevelSucceedTimes, 0);
SC_STATIC(GameDataManager, IsFromWin, false);
SC_STATIC(GameDataManager, IsGoldPigAdd, false);
SC_STATIC(GameDataManager, BigMapInfos);
// GetMapInfo reads this dictionary and gives null while it is unset.
SC_STATIC(GameDataManager, BigMapInfoDic);
SC_STATIC(GameDataManager, BigMapTimeRewardDic);
SC_STATIC(GameDataManager, MapGrowFactors);
SC_STATIC(GameDataManager, ChallengeMapInfos);
SC_STATIC(GameDataManager, ChallengeMapInfoDicListByGroupId);
SC_STATIC(GameDataManager, WorldBossMapInfos);
SC_STATIC(GameDataManager, WorldBossMapInfoDic);
SC_STATIC(GameDataManager, WeaponTrialInfos);
SC_STATIC(GameDataManager, BossPartyInfos);
SC_STATIC(GameDataManager, DefenseInfos);
SC_STATIC(GameDataManager, HopelessMapInfos);
SC_STATIC(GameDataManager, ExpeditionInfoDic);
SC_STATIC(GameDataManager, ExpeditionInfoDicListByGroupId);
// Belongs to one battle: LoadSpawnInfos overwrites it for each map and may leave it unset.
SC_STATIC(GameDataManager, SpawnInfos);
// Guards the troop and defense tables together. Clearing it alone makes LoadTroops rebuild
// TroopInfoDic, DefenseBuildingInfoDic and DefenseResInfoDic as well.
SC_STATIC(GameDataManager, TroopInfos);
SC_STATIC(GameDataManager, TroopInfoDic);
SC_STATIC(GameDataManager, DefenseBuildingInfoDic);
SC_STATIC(GameDataManager, DefenseResInfoDic);
SC_STATIC(GameDataManager, DefenseSkillsDict);
SC_STATIC(GameDataManager, DefenseSkillsGroupDict);
// The normal and Hopeless equipment tables exist side by side. Read them through EquipInfos() and
// EquipInfoDict(), which choose by mode; naming one directly bypasses that choice.
SC_STATIC(GameDataManager, NormalEquipInfos);
SC_STATIC(GameDataManager, NormalEquipInfoDict);
SC_STATIC(GameDataManager, EnemySkillsInfoDict);
SC_STATIC(GameDataManager, HopelessExcludedEquipIds);
SC_STATIC(GameDataManager, HopelessEquipInfos);
SC_STATIC(GameDataManager, HopelessEquipInfoDict);
// Guards the soul block; SoulInfoDict shares its records, so the two should be cleared together.
SC_STATIC(GameDataManager, SoulInfos);
SC_STATIC(GameDataManager, SoulInfoDict);
SC_STATIC(GameDataManager, MountInfos);
SC_STATIC(GameDataManager, MountInfoDict);
SC_STATIC(GameDataManager, TalentInfos);
SC_STATIC(GameDataManager, TalentInfoDict);
SC_STATIC(GameDataManager, MainSkillBindEquipIds);
// Searched together with EquipBindMainSkillIds by CheckBulletAgentIsMain, where a match in either
// is enough.
SC_STATIC(GameDataManager, EquipBindMainSkillEvoIds);
SC_STATIC(GameDataManager, EquipBindMainSkillIds);
SC_STATIC(GameDataManager, ActorBindedSkillInfos);
// The lists of ActorBindedSkillInfos joined in table order. LoadSkillTables replaces both, one
// after the other, so they describe the same table.
SC_STATIC(GameDataManager, AllActorBindedSkillIds);
SC_STATIC(GameDataManager, UnlockSkillInfoDic);
// Guards the buff tables. It lists the normal buffs, while BuffDataDic also contains the defense
// buffs.
SC_STATIC(GameDataManager, BuffDatas);
SC_STATIC(GameDataManager, BuffDataDic);
SC_STATIC(GameDataManager, GlobalCD);
SC_STATIC(GameDataManager, GlobalCount);
// Not the dictionary that LoadSkillTables fills, which is BuffDataDic.
SC_STATIC(GameDataManager, BuffDatasDict);
SC_STATIC(GameDataManager, BulletEventTriggerDict);
SC_STATIC(GameDataManager, NormalBulletAgentDatasDict);
SC_STATIC(GameDataManager, NormalBulletDatasDict);
// A cache and not a loaded table: GetBulletEntityData adds an entry the first time a bullet id is
// asked for, including ids whose template is missing.
SC_STATIC(GameDataManager, CacheBulletEntityDatasDict);
// Guards everything LoadProps fills, down to the drop probabilities.
SC_STATIC(GameDataManager, PropInfos);
SC_STATIC(GameDataManager, PropInfoDict);
// Holds props of rarity 1 and up. The magnet and health lists are subsets of it, but
// DropBossPartyEquipmentPiece need not be, as it ignores rarity.
SC_STATIC(GameDataManager, DropPropInfos);
SC_STATIC(GameDataManager, DropMagnetPropInfos);
SC_STATIC(GameDataManager, DropHealthPropInfos);
SC_STATIC(GameDataManager, DropBossPartyEquipmentPiece);
SC_STATIC(GameDataManager, PropBossPartyEqupimentPro);
// Drop probability by PropID, with no repeats allowed; PropBossPartyEqupimentPro keeps the rows it
// was built from.
SC_STATIC(GameDataManager, PropBossPartyEqupimentProDic);
SC_STATIC(GameDataManager, SurvivalQuestsStaticDatas);
SC_STATIC(GameDataManager, SurvivalQuestsStaticDataDic);
SC_STATIC(GameDataManager, CumulativeRechargeInfo);
// Keyed by the recharge amount as a float, so a lookup needs exactly the same float value.
SC_STATIC(GameDataManager, CumulativeRechargeDic);
SC_STATIC(GameDataManager, GoldPigInfos);
SC_STATIC(GameDataManager, LimitTimeGiftInfos);
// Holds rewards by PlayId, not whole gift records; those are in LimitTimeGiftInfos.
SC_STATIC(GameDataManager, LimitTimeGiftShopDic);
SC_STATIC(GameDataManager, RechargeGiftFirstInfos);
SC_STATIC(GameDataManager, RandomChestRewardInfoDic);
SC_STATIC(GameDataManager, chestDatas);
SC_STATIC(GameDataManager, chestDatasDic);
SC_STATIC(GameDataManager, ChestActivityLevelDic);
SC_STATIC(GameDataManager, GrowthFundInfos);
SC_STATIC(GameDataManager, GrowthFundLevelList);
SC_STATIC(GameDataManager, CNewYearMissionStaticDatas);
SC_STATIC(GameDataManager, CNewYearMissionStaticDataDic);
SC_STATIC(GameDataManager, MonthCardInfos);
SC_STATIC(GameDataManager, SevenDayDatas);
SC_STATIC(GameDataManager, rewardInfoList);
SC_STATIC(GameDataManager, daysRewards);
SC_STATIC(GameDataManager, daysInfoList);
SC_STATIC(GameDataManager, LuckyItems);
SC_STATIC(GameDataManager, LuckyItemIdDic);
SC_STATIC(GameDataManager, LuckSpinRewardDatas);
SC_STATIC(GameDataManager, LuckSpinRewardDic);
SC_STATIC(GameDataManager, LuckSpinRewardList);
SC_STATIC(GameDataManager, LuckSignDatas);
SC_STATIC(GameDataManager, FristRechargeDatas);
SC_STATIC(GameDataManager, FristRechargeRewardDic);
SC_STATIC(GameDataManager, SecondRechargeRewardDic);
SC_STATIC(GameDataManager, ThirdRechargeRewardDic);
SC_STATIC(GameDataManager, NewbieSevenStaticDatas);
SC_STATIC(GameDataManager, NewbieSevenStaticDataDic);
SC_STATIC(GameDataManager, NewbieSevenRewardDatas);
SC_STATIC(GameDataManager, NewbieSevenRewardDic);
// Read again at each LoadSkillTables call, so records held from before may no longer be the ones
// in the table.
SC_STATIC(GameDataManager, UserPropInfos);
SC_STATIC(GameDataManager, UserPropInfoDic);
// May hold entries before LoadProductDescs runs; that function adds missing Ids and leaves present
// ones alone.
SC_STATIC(GameDataManager, ProductDescs);
SC_STATIC(GameDataManager, LoadError);
