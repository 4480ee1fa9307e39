/*
 * Checks how RewardInfo rows are read from JSON, cloned, built from survival quest rewards and
 * turned into display text. The reading tests go through json_record and compare whole error
 * messages, so the path to the bad member is part of what is fixed here. The last test depends on
 * static state in GameDataManager, which it fills before asking for names and puts back at the
 * end.
 */
#include "game/data/GameLanguage.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/RewardInfo.h"

#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/data/JsonTableReader.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;

TEST(RewardInfo, FreshRewardIsLevelOneAndReadsTypeByNameOrNumber) {
    RewardInfo fresh;
    EXPECT_EQ(fresh.Level, 1);
    EXPECT_EQ(fresh.Type, RewardType::Diamond);
    EXPECT_EQ(fresh.Count, 0);
    EXPECT_FALSE(fresh.GiftBagReward);

    // The first row leaves out Level and so keeps the default 1, while the number 5 in the second
    // row reads as Equip.
    auto rewards = json_record::ReadTable<RewardInfo>(
        json::parse(R"([{"Type": "Aura", "ItemId": 3}, {"Type": 5, "Count": 2, "Level": 7}])"),
        "Datas/Rewards/Chest");
    EXPECT_EQ(rewards[0].Type, RewardType::Aura);
    EXPECT_EQ(rewards[0].Level, 1);
    EXPECT_EQ(rewards[1].Type, RewardType::Equip);
    EXPECT_EQ(rewards[1].Level, 7);
    // A type may be read by name but is written as its number, so Aura comes back as 53.
    EXPECT_EQ(json_record::WriteRecord(rewards[0])["Type"], 53);

    try {
        // The row index here is plain context text from the caller; the reader only appends the
        // member name to it.
        ReadRecord<RewardInfo>(json::parse(R"({"Type": "Gems"})"), "Datas/Rewards/Chest[4]");
        FAIL() << "expected a DataError";
    } catch (const json_record::DataError& error) {
        EXPECT_STREQ(error.what(), "Datas/Rewards/Chest[4].Type: unknown RewardType \"Gems\"");
    }
}

TEST(RewardInfo, AnUndeclaredTypeOrANegativeCountIsRefusedByBothReaders) {
    struct Case {
        const char* table;
        const char* error;
    };
    // Each error names the row, then the member, and for nested bags the inner index too. The
    // quoted "54" is looked up as a name, not converted to a number, so it fails as unknown.
    const Case cases[] = {
        {R"([{"Type": 1, "Count": 0}, {"Type": 999}])", "Datas/Rewards/Chest[1].Type: no RewardType has the number 999"},
        {R"([{"Type": -1}])", "Datas/Rewards/Chest[0].Type: no RewardType has the number -1"},
        {R"([{"Type": "54"}])", "Datas/Rewards/Chest[0].Type: unknown RewardType \"54\""},
        {R"([{"Count": -3}])", "Datas/Rewards/Chest[0].Count: negative count -3"},
        {R"([{"GiftBagReward": [{"Count": 2}, {"Count": -1}]}])",
         "Datas/Rewards/Chest[0].GiftBagReward[1].Count: negative count -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The same text goes through both readers, and both must give the identical message.
        for (const bool tableReader : {false, true}) {
            try {
                if (tableReader) {
                    json_record::ReadTableText<RewardInfo>(c.table, "Datas/Rewards/Chest");
                } else {
                    json_record::ReadTable<RewardInfo>(json::parse(c.table), "Datas/Rewards/Chest");
                }
                // Unlike FAIL, ADD_FAILURE does not return from the test, so the remaining cases
                // still run.
                ADD_FAILURE() << "no error";
            } catch (const json_record::DataError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
}

TEST(RewardInfo, CloneCopiesIdentityAndAmountOnly) {
    RewardInfo bag;
    bag.Id = 9;
    bag.Name = "补给箱";
    bag.Icon = "Icons/bag";
    bag.Type = RewardType::GiftBag;
    bag.Count = 2;
    bag.GrowPercent = 0.5f;
    bag.ItemId = 4;
    bag.Quality = 3;
    bag.Level = 6;
    bag.BuyPrice = 60;
    // The fields that Clone drops are filled as well; otherwise their empty state in the copy
    // would prove nothing.
    bag.GiftBagReward.emplace(1);
    bag.EquipmentList = std::vector<int>{1, 2};
    bag.RandomId = 8;
    bag.Rate = 0.25f;
    bag.ExpiredTime = "2026-01-01T00:00:00";

    RewardInfo copy = bag.Clone();
    EXPECT_EQ(copy.Id, 9);
    EXPECT_EQ(copy.Name, "补给箱");
    EXPECT_EQ(copy.Icon, "Icons/bag");
    EXPECT_EQ(copy.Type, RewardType::GiftBag);
    EXPECT_EQ(copy.Count, 2);
    EXPECT_FLOAT_EQ(copy.GrowPercent, 0.5f);
    EXPECT_EQ(copy.ItemId, 4);
    EXPECT_EQ(copy.Quality, 3);
    EXPECT_EQ(copy.Level, 6);
    EXPECT_EQ(copy.BuyPrice, 60);
    // From here on the copy must show defaults although the source was set: RandomId goes from 8
    // to 0 and Rate from 0.25 to 0.
    EXPECT_FALSE(copy.GiftBagReward);
    EXPECT_FALSE(copy.EquipmentList);
    EXPECT_EQ(copy.RandomId, 0);
    EXPECT_FLOAT_EQ(copy.Rate, 0.0f);
    EXPECT_FALSE(copy.ExpiredTime);
}

TEST(RewardInfo, QuestRewardTypesMapByName) {
    struct Case {
        SurvivalRewardType from;
        RewardType to;
    };
    // The last two pairs show the fallback: SEquipTicket and Aura both become Diamond, even though
    // RewardType has an Aura of its own.
    for (auto c : {Case{SurvivalRewardType::Coin, RewardType::Coin},
                   Case{SurvivalRewardType::UserProp, RewardType::UserProp},
                   Case{SurvivalRewardType::HeadIcon, RewardType::HeadIcon},
                   Case{SurvivalRewardType::RolePieceChoiceChest, RewardType::RolePieceChoiceChest},
                   Case{SurvivalRewardType::ChoiceChest, RewardType::ChoiceChest},
                   Case{SurvivalRewardType::Diamond, RewardType::Diamond},
                   Case{SurvivalRewardType::SEquipTicket, RewardType::Diamond},
                   Case{SurvivalRewardType::Aura, RewardType::Diamond}}) {
        SurvivalQuestRewardInfo quest;
        quest.Type = c.from;
        quest.Id = 12;
        quest.ItemId = 34;
        quest.Count = 5;
        quest.Quality = 2;
        RewardInfo reward = RewardInfo::FromRewardInfo(quest);
        EXPECT_EQ(reward.Type, c.to) << static_cast<int>(c.from);
        EXPECT_EQ(reward.Id, 12);
        EXPECT_EQ(reward.ItemId, 34);
        EXPECT_EQ(reward.Count, 5);
        EXPECT_EQ(reward.Quality, 2);
        // The quest sets no level here, so the reward keeps the default of 1.
        EXPECT_EQ(reward.Level, 1);
    }
}

TEST(RewardInfo, RealNameTranslatesOrKeepsTheName) {
    // A row maps the source text to its translations; in this one the English text comes first.
    GameDataManager::texts = GameDataManager::TranslationTable{{"金币", {"Coins", "金币"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    RewardInfo reward;
    reward.Name = "金币";
    // This text has no row in the table, so RealDesc must hand it back unchanged.
    reward.Desc = "没有翻译";
    EXPECT_EQ(reward.RealName(), "Coins");
    EXPECT_EQ(reward.RealDesc(), "没有翻译");
    // Both values are static and outlive the test. The checks above are non-fatal, so this cleanup
    // is reached even when one of them fails.
    GameDataManager::texts.reset();
    GameDataManager::CurrentLanguage = GameLanguage::CN;
}

}  // namespace
