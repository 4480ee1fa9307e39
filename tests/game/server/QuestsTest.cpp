// Quest and chest claims: one at a time per key, the reply's blocks merged first, and only a reply
// the server accepts grants; the quests block fetched and updated.
#include <string>
#include <vector>

#include "tests/game/server/ServerRequestsFixture.h"

namespace {

using sdk::nakama::ApiResponseError;
using Rewards = std::optional<std::vector<RewardInfo>>;

// The key belongs to the kind of claim and not to the quest, so quest 2 is held up by quest 1.
TEST_F(ServerRequests, ASecondQuestClaimInFlightIsRefusedAndOneAfterTheFirstIsSent) {
    server->Register("claim_quest_reward", [](const std::string&) {
        return R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5}]"})";
    });
    std::vector<Rewards> answers;
    auto record = [&](const Rewards& rewards) { answers.push_back(rewards); };
    UserData::ClaimQuestReward(1, "Quests", record);
    UserData::ClaimQuestReward(2, "Quests", record);
    // The refusal is answered inside the call, with no rewards and before a frame is stepped.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Request: ClaimQuestReward is requesting"), 1);
    // Another key is not held up by the quest claim.
    server->Register("claim_chest_reward", [](const std::string&) { return R"({"IsSuccess":true,"Payload":"[]"})"; });
    UserData::ClaimChestReward(ChestType::Daily, 20, "活跃度宝箱", record);
    Answer();
    UserData::ClaimQuestReward(2, "Quests", record);
    Answer();
    // The four answers are the refusal, the first claim, the chest and the repeated claim, which
    // comes last and is read at index 3. The server saw two quest claims, so the refused one was
    // neither sent nor queued.
    ASSERT_EQ(answers.size(), 4u);
    ASSERT_TRUE(answers[3]);
    EXPECT_EQ(answers[3]->at(0).Count, 5);
    EXPECT_EQ(server->CallsOf("claim_quest_reward").size(), 2u);
}

TEST_F(ServerRequests, ClaimsAnswerTheRewardsOnlyForAnAcceptedReply) {
    struct Case {
        const char* name;
        std::string reply;
        bool thrown;
        bool open;
        int rewards;  // -1: none
        int coins;    // after the merge; -1: no currencies block
    };
    // Currencies are merged whatever the verdict, so the refused claim still leaves 3 coins, while
    // rewards need both an accepted reply and a payload. A thrown error brings neither, yet the
    // callback must run once and the request flag must be cleared.
    const Case cases[] = {
        {"accepted", R"({"IsSuccess":true,"Payload":"[{\"Type\":1,\"Count\":7}]","Currencies":{"Coin":7}})", false,
         false, 1, 7},
        {"refused", R"({"IsSuccess":false,"Payload":"任务未完成","Currencies":{"Coin":3}})", false, false, -1, 3},
        {"no payload", R"({"IsSuccess":true,"Currencies":{"Coin":4}})", false, false, -1, 4},
        {"chest opened empty", R"({"IsSuccess":true,"Payload":"","Currencies":{"Coin":5}})", false, true, -1, 5},
        {"server error", "", true, false, -1, -1},
        {"server error opening", "", true, true, -1, -1},
    };
    for (const Case& c : cases) {
        // Cleared so that coins left by the case before cannot be taken for this one's; with no
        // block in the reply it stays unset and reads as -1.
        UserData::userCurrencies.reset();
        auto handler = [&](const std::string&) -> std::string {
            if (c.thrown) throw ApiResponseError{500, 13, "boom"};
            return c.reply;
        };
        server->Register("claim_chest_reward", handler);
        server->Register("open_chest_reward", handler);
        int answered = 0;
        // Starts unset, as it also is after a failed claim, so answered is what proves that the
        // callback ran.
        Rewards got;
        auto record = [&](const Rewards& rewards) {
            ++answered;
            got = rewards;
        };
        if (c.open) {
            UserData::OpenChestReward(1, 1, OpenChestMode::Diamond, -1, "小宝箱", record);
        } else {
            UserData::ClaimChestReward(ChestType::Weekly, 40, "活跃度宝箱", record);
        }
        Answer();
        EXPECT_EQ(answered, 1) << c.name;
        EXPECT_EQ(got ? static_cast<int>(got->size()) : -1, c.rewards) << c.name;
        EXPECT_EQ(UserData::userCurrencies ? UserData::userCurrencies->Coin : -1, c.coins) << c.name;
        EXPECT_FALSE(UserData::isRpcRequest) << c.name;
    }
}

TEST_F(ServerRequests, AQuestsReplyInstallsTheBlockAndNullKeepsIt) {
    std::string reply = R"({"Quests":{"WatchVedio":{"5":{}}}})";
    // Both handlers take reply by reference, so assigning to it later changes what the next call
    // gets.
    server->Register("get_quest_datas", [&](const std::string&) { return reply; });
    server->Register("update_quests_data", [&](const std::string&) { return reply; });
    UserData::GetQuestDatas();
    Answer();
    ASSERT_TRUE(UserData::userQuestsData);
    ASSERT_TRUE(UserData::userQuestsData->Quests);
    // The text null is valid JSON and counts as success with no block to install; the empty string
    // used further down is not JSON and gives false.
    reply = "null";
    std::vector<bool> answers;
    UserData::UpdateQuestsData({}, [&](bool ok) { answers.push_back(ok); });
    Answer();
    EXPECT_TRUE(UserData::userQuestsData && UserData::userQuestsData->Quests) << "null changes nothing";
    reply = "";
    UserData::UpdateQuestsData({}, [&](bool ok) { answers.push_back(ok); });
    Answer();
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "an empty reply is a failure, still answered";
}

}  // namespace
