/*
 * Sends events through GameHelper::TTLogEvent and reads back what the recording sink of the ad
 * fixture received. The tests cover which parameters are added, which value wins when a key comes
 * twice and which pairs are held back, and also how an ad tag is turned into a position type.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AdFixture.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

namespace {

class AnalyticsEvent : public AdFixture {};

TEST_F(AnalyticsEvent, EveryEventCarriesTheFixedParametersOverTheCallersOwn) {
    UserData::OpenBigMapIndex = 4;
    UserData::IsNewUser = false;
    UserData::RegisterDay = 12;
    UserData::ActiveDay = 5;
    GameDataManager::channel = "taptap";
    // Both versions are emptied because the comparison below is of the whole map: one extra
    // parameter would fail it.
    ByteDanceAD::ConfigVersion.clear();
    UserData::UpdateDataVersion.clear();

    GameHelper::TTLogEvent("ready", {});
    ASSERT_EQ(analytics.events().size(), 1u);
    const auto& bare = analytics.events()[0].params;
    EXPECT_EQ(bare, (sdk::analytics::EventParams{{"lev", "1"},
                                                 {"max_map_index", "4"},
                                                 {"is_new_user", "False"},
                                                 {"register_day", "12"},
                                                 {"active_day", "5"},
                                                 {"channel", "taptap"},
                                                 {"platform", std::string(GameHelper::Platform())}}))
        << "no cfg_ver or data_ver while they are empty";

    ByteDanceAD::ConfigVersion = "A7";
    UserData::UpdateDataVersion = "20260101";
    // Three values compete here: the fixed level 1 beats the caller's 99, and of the two map ids
    // the later 2 stays.
    GameHelper::TTLogEvent("battle_start", {{"lev", "99"}, {"map_id", "1"}, {"map_id", "2"}});
    const auto& full = analytics.events()[1].params;
    EXPECT_EQ(full.at("lev"), "1") << "the player's level replaces the caller's";
    EXPECT_EQ(full.at("map_id"), "2") << "a later pair replaces an earlier one";
    EXPECT_EQ(full.at("cfg_ver"), "A7");
    EXPECT_EQ(full.at("data_ver"), "20260101");

    GameHelper::TTLogEvent("ready", {});
    EXPECT_EQ(analytics.events()[2].params.count("map_id"), 0u) << "nothing of an earlier event stays";
}

TEST_F(AnalyticsEvent, TokensAndReceiptsNeverLeaveTheDevice) {
    GameHelper::TTLogEvent("shop_buy_succeed", {{"id", "p1"}, {"receipt", "r-secret"}, {"authToken", "t-secret"}, {"orderid", "o1"}});
    const auto& params = analytics.events().back().params;
    // Searches the values, not the keys, so a token passed on under another name would be found as
    // well.
    for (const auto& [key, value] : params) {
        EXPECT_EQ(value.find("secret"), std::string::npos) << key;
    }
    EXPECT_EQ(params.at("id"), "p1");
    EXPECT_EQ(params.at("orderid"), "o1");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "receipt left out"), 1);
}

TEST_F(AnalyticsEvent, ATagWithoutAPositionTypeIsItsOwn) {
    EXPECT_EQ(GameHelper::GetPositionType(Texts::VideoContinueGame), "复活");
    // A tag missing from the mapping is returned unchanged rather than as an empty text.
    EXPECT_EQ(GameHelper::GetPositionType("VideoSomethingNew"), "VideoSomethingNew");
}

}  // namespace
