#pragma once
// GameDataManager's tables and the switches the reader consults, back to their start-up state; for
// tests and benchmarks that load the tables more than once.

#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/TimeReward.h"
#include "game/meta/ChestData.h"
#include "game/meta/ProductDesc.h"
#include "game/player/UserData.h"
#include "game/startup/ByteDanceAD.h"

inline void ResetGameDataTables() {
    using G = GameDataManager;
    G::BigMapInfos.reset(), G::BigMapInfoDic.reset(), G::BigMapTimeRewardDic.reset(), G::MapGrowFactors.reset();
    G::ChallengeMapInfos.reset(), G::ChallengeMapInfoDicListByGroupId.reset(), G::WorldBossMapInfos.reset();
    G::WorldBossMapInfoDic.reset(), G::WeaponTrialInfos.reset(), G::BossPartyInfos.reset(), G::DefenseInfos.reset();
    G::HopelessMapInfos.reset(), G::ExpeditionInfoDic.reset(), G::ExpeditionInfoDicListByGroupId.reset();
    G::SpawnInfos.reset(), G::TroopInfos.reset(), G::TroopInfoDic.reset(), G::DefenseBuildingInfoDic.reset();
    G::DefenseResInfoDic.reset(), G::DefenseSkillsDict.reset(), G::DefenseSkillsGroupDict.reset();
    G::NormalEquipInfos.reset(), G::NormalEquipInfoDict.reset(), G::EnemySkillsInfoDict.reset();
    G::HopelessExcludedEquipIds.reset(), G::HopelessEquipInfos.reset(), G::HopelessEquipInfoDict.reset();
    G::SoulInfos.reset(), G::SoulInfoDict.reset(), G::MountInfos.reset(), G::MountInfoDict.reset();
    G::TalentInfos.reset(), G::TalentInfoDict.reset(), G::MainSkillBindEquipIds.reset();
    G::EquipBindMainSkillEvoIds.reset(), G::EquipBindMainSkillIds.reset(), G::ActorBindedSkillInfos.reset();
    G::AllActorBindedSkillIds.reset(), G::UnlockSkillInfoDic.reset(), G::BuffDatas.reset(), G::BuffDataDic.reset();
    G::GlobalCD.reset(), G::GlobalCount.reset(), G::BuffDatasDict.reset(), G::BulletEventTriggerDict.reset();
    G::NormalBulletAgentDatasDict.reset(), G::NormalBulletDatasDict.reset(), G::CacheBulletEntityDatasDict.clear();
    G::PropInfos.reset(), G::PropInfoDict.reset(), G::DropPropInfos.reset(), G::DropMagnetPropInfos.reset();
    G::DropHealthPropInfos.reset(), G::DropBossPartyEquipmentPiece.reset(), G::PropBossPartyEqupimentPro.reset();
    G::PropBossPartyEqupimentProDic.reset(), G::SurvivalQuestsStaticDatas.reset();
    G::SurvivalQuestsStaticDataDic.reset(), G::CumulativeRechargeInfo.reset(), G::CumulativeRechargeDic.reset();
    G::GoldPigInfos.reset(), G::LimitTimeGiftInfos.reset(), G::LimitTimeGiftShopDic.reset();
    G::RechargeGiftFirstInfos.reset(), G::RandomChestRewardInfoDic.reset(), G::chestDatas.reset();
    G::chestDatasDic.reset(), G::ChestActivityLevelDic.reset(), G::GrowthFundInfos.reset();
    G::GrowthFundLevelList.reset(), G::CNewYearMissionStaticDatas.reset(), G::CNewYearMissionStaticDataDic.reset();
    G::MonthCardInfos.reset(), G::SevenDayDatas.reset(), G::rewardInfoList.reset(), G::daysRewards.reset();
    G::daysInfoList.reset(), G::LuckyItems.reset(), G::LuckyItemIdDic.reset(), G::LuckSpinRewardDatas.reset();
    G::LuckSpinRewardDic.reset(), G::LuckSpinRewardList.reset(), G::LuckSignDatas.reset();
    G::FristRechargeDatas.reset(), G::FristRechargeRewardDic.reset(), G::SecondRechargeRewardDic.reset();
    G::ThirdRechargeRewardDic.reset(), G::NewbieSevenStaticDatas.reset(), G::NewbieSevenStaticDataDic.reset();
    G::NewbieSevenRewardDatas.reset(), G::NewbieSevenRewardDic.reset(), G::UserPropInfos.reset();
    G::UserPropInfoDic.reset(), G::ProductDescs.reset(), G::LoadError.reset();
    G::SupportDataTest = false, G::IsUpdateData = false;
    StaticDatas::IsDataCfgVersion = false, StaticDatas::DataCfgVersion = "A", StaticDatas::_DataBaseURL.reset();
    ByteDanceAD::ConfigVersion.clear();
    UserData::UpdateDataVersion.clear();
}
