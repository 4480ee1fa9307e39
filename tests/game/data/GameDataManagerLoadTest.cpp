#include <algorithm>

#include "game/data/GameDataFixture.h"

namespace {

using GDM = GameDataManager;

TEST_F(GameDataFixture, SampleSetLoadsWithoutAnError) {
    engine::LogCapture logs;
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    EXPECT_FALSE(GDM::LoadError);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

    ASSERT_EQ(GDM::BigMapInfos->size(), 1u);
    EXPECT_EQ(GDM::GetMapInfo(1), GDM::BigMapInfos->front());
    EXPECT_EQ(GDM::BigMapTimeRewardDic->at(0).size(), 2u);
    EXPECT_EQ(GDM::TroopInfoDic->size(), 4u);
    EXPECT_TRUE(GDM::TroopInfoDic->at(1003)->IsBoss);
    EXPECT_EQ(GDM::NormalEquipInfos->size(), 2u);
    EXPECT_EQ(*GDM::HopelessEquipInfos, *GDM::NormalEquipInfos);
    EXPECT_EQ(GDM::NormalBulletDatasDict->size(), 4u);
    EXPECT_EQ(GDM::DropPropInfos->size(), 4u);
    EXPECT_EQ(GDM::DropMagnetPropInfos->front()->Id, 3);
    EXPECT_EQ(GDM::DropHealthPropInfos->front()->Id, 4);
    EXPECT_EQ(GDM::ChestActivityLevelDic->at(ChestType::Weekly), (std::vector<int>{100, 300}));
    EXPECT_EQ(GDM::SoulInfoDict->at(202)->WeaponIds, std::vector<int>{102});
    EXPECT_EQ(*GDM::AllActorBindedSkillIds, std::vector<int>{101});
    EXPECT_EQ(GDM::rewardInfoList->size(), 7u);
    EXPECT_EQ(GDM::ProductDescs->count("com.vessmark.diamond60"), 1u);
    EXPECT_EQ(GDM::GetText("僵尸"), "僵尸");  // translations are loaded at start-up, not here
}

}  // namespace
