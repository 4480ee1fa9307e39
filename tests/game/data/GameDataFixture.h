#pragma once
// A runtime over a private copy of the sample set (so a test can break or replace a table), a private
// persistent folder, and GameDataManager's tables and switches back to their start-up state.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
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

class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        base_ = std::filesystem::temp_directory_path() / ("tables-test-" + std::to_string(seed()));
        std::filesystem::create_directories(base_ / "persistent");
        std::filesystem::copy(std::filesystem::path(SC_SOURCE_DIR) / "resources", base_ / "resources",
                              std::filesystem::copy_options::recursive);
        engine::RuntimeOptions options;
        options.resourceRoot = base_ / "resources";
        options.persistentDataPath = base_ / "persistent";
        runtime_ = std::make_unique<engine::Runtime>(options);
        ResetGameDataTables();
    }
    void TearDown() override {
        ResetGameDataTables();
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }

    std::filesystem::path Resources() const { return base_ / "resources"; }
    std::filesystem::path Persistent() const { return base_ / "persistent"; }

    // Replaces (or adds) one table of the private resources, e.g. "Datas/Actors/Troops".
    void WriteTable(std::string_view table, std::string_view json) const { WriteFile(Resources(), table, json); }
    void RemoveTable(std::string_view table) const {
        std::filesystem::remove(Resources() / (std::string(table) + ".json"));
    }
    // A table of tests/fixtures/tables/, copied in under the name `table`.
    void UseFixture(std::string_view fixture, std::string_view table) const {
        std::filesystem::copy_file(std::filesystem::path(SC_SOURCE_DIR) / "tests/fixtures/tables" /
                                       (std::string(fixture) + ".json"),
                                   Resources() / (std::string(table) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void WriteFile(const std::filesystem::path& root, std::string_view table, std::string_view json) {
        const auto path = root / (std::string(table) + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << json;
    }

    std::filesystem::path base_;
    std::unique_ptr<engine::Runtime> runtime_;
};
