// What each request and handler sends: the procedure and its payload text, members in order.
#include <functional>
#include <string>
#include <nlohmann/json.hpp>

#include "game/meta/progress/RankingSystem.h"
#include "tests/game/server/ServerRequestsFixture.h"

namespace {

// The payload is compared as text and not as parsed JSON, so a change in member order or number
// format fails the test too.
struct Case {
    const char* name;
    std::function<void()> send;
    std::string procedure;
    std::string payload;
};

TEST_F(ServerRequests, EveryRequestSendsItsPayloadInMemberOrder) {
    UserData::UserName = "Ann";
    UserData::HeadIconId = 3;
    UserData::SelectedSoulId = 9;
    QuestEventMap video;
    // The nested keys are the event, a number and the operator. In the payload the number becomes
    // a string key, "-1", since JSON object keys are strings.
    video[SurvivalCompleteType::WatchVedio][-1][QuestsOperator::Add] = 1;
    // The end of every ranking payload, from the name to the closing brace; the score rows put
    // their own beginning before it. The weapon id 9 comes from the selected soul set above.
    const std::string own = R"("Name":"Ann","HeadIconId":3,"AvatarId":101,"WeaponId":9,"SkinSlots":{},"SkinTriggerIds":[]})";
    // In the ranking rows the outer object is dumped by nlohmann::json, which sorts keys, and
    // "handlerName" comes before "payload" in either order. The inner text stays a string and is
    // escaped by the dump. Chapter 4 is sent as score 5. The scores 2.5 and 3.5 become 2 and 4:
    // halves go to the even number. A missing payload is written as null, which differs from an
    // empty string.
    const Case cases[] = {
        {"chest claim", [] { UserData::ClaimChestReward(ChestType::Weekly, 40, "活跃度宝箱", nullptr); },
         "claim_chest_reward", R"({"chestType":"Weekly","chestId":40,"source":"活跃度宝箱"})"},
        {"chest open", [] { UserData::OpenChestReward(3, 10, OpenChestMode::Key, -1, "大宝箱", nullptr); },
         "open_chest_reward", R"({"chestIdx":3,"count":10,"key":"Key","source":"大宝箱","activityId":-1})"},
        {"quest claim", [] { UserData::ClaimQuestReward(1203, "NewbieSeven", nullptr); }, "claim_quest_reward",
         R"({"questId":1203,"questGroup":"NewbieSeven"})"},
        {"quest update", [&] { UserData::UpdateQuestsData(video, nullptr); }, "update_quests_data",
         R"({"WatchVedio":{"-1":{"Add":1}}})"},
        {"mail claim", [] { UserData::ClaimInboxRewards({"m1", "m2"}, nullptr); }, "claim_inbox_reward",
         R"(["m1","m2"])"},
        {"first mail page", [] { UserData::FetchInboxMails(100); }, "fetch_inbox_mails", R"({"Limit":100})"},
        {"friend action", [] { UserData::DoFriendHandler("AddFriend", R"({"FriendUserId":"u2"})", "好友", nullptr); },
         "friend_handler", R"({"HandlerName":"AddFriend","Payload":"{\"FriendUserId\":\"u2\"}"})"},
        {"profile write", [] { UserData::DoUpdateUserInfo("RenameUser", "Bob", nullptr); }, "update_user_info",
         R"({"handlerName":"RenameUser","payload":"Bob"})"},
        {"defense daily reward", [] { UserData::DoDefenseHandler("DefenseClaimDailyReward", "", nullptr); },
         "defense_handler", R"({"handlerName":"DefenseClaimDailyReward","payload":""})"},
        {"null payload", [] { UserData::DoEquipHandler("UnequipAura", std::nullopt, "光环", nullptr); }, "equip_handler",
         R"({"handlerName":"UnequipAura","payload":null})"},
        {"top check", [] { UserData::DoRankingHandler("CheckIsAnyRankingTop", "me", nullptr); }, "ranking_handler",
         R"({"handlerName":"CheckIsAnyRankingTop","payload":"me"})"},
        {"chapter 4", [] { RankingSystem::SetChapterRanking(4); }, "ranking_handler",
         nlohmann::json{{"handlerName", "SetChapterRanking"}, {"payload", R"({"Ranking":0,"Score":5,)" + own}}.dump()},
        {"score 2.5", [] { RankingSystem::SetPropertyScoreRanking(2.5); }, "ranking_handler",
         nlohmann::json{{"handlerName", "SetPropertyScoreRanking"}, {"payload", R"({"Ranking":0,"Score":2,)" + own}}.dump()},
        {"score 3.5", [] { RankingSystem::SetPropertyScoreRanking(3.5); }, "ranking_handler",
         nlohmann::json{{"handlerName", "SetPropertyScoreRanking"}, {"payload", R"({"Ranking":0,"Score":4,)" + own}}.dump()},
    };
    for (const Case& c : cases) {
        // Earlier calls are dropped so that the count below covers this case alone.
        server->ClearCalls();
        c.send();
        // The calls are read before anything is answered, so follow-up requests caused by an
        // answer cannot add to the count.
        const auto calls = server->Calls();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].Id, c.procedure) << c.name;
        EXPECT_EQ(calls[0].Payload.value_or("<none>"), c.payload) << c.name;
        // Each request is finished before the next case, so none is still pending when another is
        // sent.
        Answer();
    }
}

}  // namespace
