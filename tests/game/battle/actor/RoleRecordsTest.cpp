/*
 * Parses JSON rows of roles and skins through ReadTable and checks the typed records that come
 * out. Nested tables are reached through optional fields, and the Real... getters look the stored
 * texts up in the translation table that the fixture installs. That table and the current language
 * are static, so each test sets them before and resets them after.
 */
#include <gtest/gtest.h>

#include "game/battle/actor/ActorInfo.h"
#include "game/battle/actor/ActorSkinInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameLanguage.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/TimeReward.h"

namespace {

using json_record::ReadTable;
using nlohmann::json;

class RoleRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataManager::CurrentLanguage = GameLanguage::EN;
        // The stored text is the key. Its first entry is the one the getters return under EN, as
        // in "游侠" to "Ranger".
        GameDataManager::texts = GameDataManager::TranslationTable{
            {"游侠", {"Ranger", "游侠"}}, {"说明", {"About", "说明"}}, {"技能", {"Skill text", "技能"}}};
    }
    // Without this, later tests in the same program would inherit the table and English.
    void TearDown() override {
        GameDataManager::texts.reset();
        GameDataManager::CurrentLanguage = GameLanguage::CN;
    }
};

TEST_F(RoleRecordsTest, RoleRowReadsItsLevelAndStarTables) {
    auto roles = ReadTable<ActorInfo>(json::parse(R"([{
        "Id": 1001, "IconPath": "Icons/Actors/1001", "Name": "游侠", "Desc": "说明", "IsS": true,
        "UnlockDesc": "未翻译", "UnlockPieceCount": 30, "UnlockDiamondCount": 0, "UnlockPurchasePId": "",
        "StarUpCostPieceCount": [10, 20, 40],
        "LevelBuffDic": {"1": {"BuffIds": [501]}, "5": {"BuffIds": [502, 503], "IsGlobal": true}},
        "StarSkillDic": {"1": {"SkillIcon": "Icons/Skills/9", "Name": "技能"}},
        "StarBuffDic": {"2": {"BuffIds": [601]}}}, {"Id": 1002}])"),
                                      "Datas/Actors/ActorInfo");
    ASSERT_EQ(roles.size(), 2u);
    const ActorInfo& role = roles[0];
    EXPECT_TRUE(role.IsS);
    EXPECT_EQ(role.StarUpCostPieceCount->size(), 3u);
    ASSERT_TRUE(role.LevelBuffDic.has_value());
    // JSON object keys are strings, so "5" must have been turned into the number 5 for this lookup
    // to find its row.
    EXPECT_EQ(role.LevelBuffDic->at(5).BuffIds, (std::vector<int>{502, 503}));
    EXPECT_TRUE(role.LevelBuffDic->at(5).IsGlobal);
    EXPECT_EQ(role.StarSkillDic->at(1).SkillIcon, "Icons/Skills/9");
    EXPECT_EQ(role.StarBuffDic->at(2).BuffIds, (std::vector<int>{601}));
    EXPECT_EQ(role.RealName(), "Ranger");
    EXPECT_EQ(role.RealDesc(), "About");
    EXPECT_EQ(role.RealUnlockDesc(), "未翻译");  // no entry: shown as stored

    // A row that leaves the tables out has none, which the role system reads as "no buffs".
    EXPECT_FALSE(roles[1].LevelBuffDic.has_value());
    // The second row has nothing but an Id. An absent table is told apart from an empty one by
    // has_value, so check it before using `->`.
    EXPECT_FALSE(roles[1].StarSkillDic.has_value());
}

TEST_F(RoleRecordsTest, SkinRowReadsItsSkillsAndTranslatesItsTexts) {
    auto skins = ReadTable<ActorSkinInfo>(json::parse(R"([{
        "Id": 7, "Name": "游侠", "SkillDesc": "技能", "Desc": "说明", "UnlockDesc": "",
        "ActorId": 1001, "UnlockPurchasePId": "skin.7", "BuffIds": [70, 71],
        "Skills": [{"Name": "技能", "BuffIds": [70]}, {"Name": "x"}]}])"),
                                          "Datas/Actors/ActorSkinInfo");
    ASSERT_EQ(skins.size(), 1u);
    const ActorSkinInfo& skin = skins[0];
    EXPECT_EQ(skin.ActorId, 1001);
    EXPECT_EQ(skin.UnlockPurchasePId, "skin.7");
    // The second skill has only a name; leaving out BuffIds does not drop the entry.
    ASSERT_EQ(skin.Skills->size(), 2u);
    EXPECT_EQ((*skin.Skills)[0].RealName(), "Skill text");
    EXPECT_EQ(skin.RealName(), "Ranger");
    EXPECT_EQ(skin.RealSkillDesc(), "Skill text");
    EXPECT_EQ(skin.RealDesc(), "About");
    EXPECT_EQ(skin.RealUnlockDesc(), "");
}

}  // namespace
