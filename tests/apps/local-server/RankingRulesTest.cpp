// The profile and ranking rules: a bounded profile block, best scores per board, one like a ranking a
// day, like counts and the top check.
#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

// Two device accounts on one server drive the profile and ranking calls, and the tests judge them
// by the replies and by reading the account back. SetUp logs both clients in first, because later
// requests carry the token that login leaves in the client. Ranking calls go through one procedure
// that takes a handler name and a payload text. The server is declared before the clients, so it
// is built first and destroyed last.
class RankingRules : public ::testing::Test {
protected:
    void SetUp() override {
        a.LoginDevice("device-ranking-aaaaaaaa");
        b.LoginDevice("device-ranking-bbbbbbbb");
    }
    static std::string UserId(Client& client) {
        return client.Request(http::verb::get, "/v2/account", {}, "Bearer " + client.token).Json()["user"]["id"];
    }
    // The payload travels as text: a dumped JSON object for likes and scores, but the bare user id
    // for the top check.
    static nlohmann::json Handler(Client& client, const std::string& name, const std::string& payload) {
        return client.Rpc("ranking_handler", {{"handlerName", name}, {"payload", payload}});
    }

    RunningServer s{"ranking"};
    Client a = s.NewClient();
    Client b = s.NewClient();
};

TEST_F(RankingRules, TheProfileKeepsItsKnownFieldsAndRefusesAnOversizedOneWhole) {
    // The metadata is JSON text inside the JSON reply, so it is parsed a second time; an account
    // without it reads as an empty object.
    auto stored = [&] {
        auto account = b.Request(http::verb::get, "/v2/account", {}, "Bearer " + b.token).Json();
        return nlohmann::json::parse(account["user"].value("metadata", "{}"));
    };
    auto set = [&](const nlohmann::json& block) {
        return b.Rpc("update_user_info", {{"handlerName", "SetMetadata"}, {"payload", block.dump()}})["IsSuccess"];
    };
    EXPECT_EQ(set({{"HeadIconId", 7}, {"Chapter", 2}, {"Script", "<b>x</b>"}}), true);
    EXPECT_EQ(stored(), nlohmann::json({{"HeadIconId", 7}, {"Chapter", 2}})) << "unknown fields are not stored";

    nlohmann::json tooMany = nlohmann::json::array();
    for (int i = 0; i < 17; ++i) tooMany.push_back({{"Id", i}, {"Quality", 1}, {"Level", 1}});
    // HeadIconId 9 comes with the 17 entries, so finding 7 afterwards shows that no part of a
    // refused block is stored.
    EXPECT_EQ(set({{"HeadIconId", 9}, {"Equips", tooMany}}), false);
    EXPECT_EQ(set({{"HeadIconId", "nine"}}), false);
    EXPECT_EQ(stored()["HeadIconId"], 7) << "a refused block changes nothing";

    // A rename sets the name and leaves the profile alone.
    EXPECT_EQ(b.Rpc("update_user_info", {{"handlerName", "Rename"}, {"payload", R"({"NickName":"Bo"})"}})["IsSuccess"], true);
    EXPECT_EQ(stored()["HeadIconId"], 7);
}

TEST_F(RankingRules, ALikeADayARankingCountsAndTheTopCheckNamesTheRanking) {
    const std::string bId = UserId(b);
    const std::string like = nlohmann::json{{"RankingType", "Chapter"}, {"LikeId", bId}}.dump();
    auto first = Handler(a, "LikeRanking", like);
    EXPECT_EQ(first["IsSuccess"], true);
    // The like named the board "Chapter"; the reply files it under the number 3, which the count
    // below also uses.
    EXPECT_EQ(first["Activity"]["RankingLikeIdsToday"]["3"], bId);
    auto again = Handler(a, "LikeRanking", like);
    EXPECT_EQ(again["IsSuccess"], false);
    EXPECT_EQ(again["Payload"], "今日已点赞此榜单");
    EXPECT_EQ(Handler(a, "LikeRanking", nlohmann::json{{"RankingType", 1}, {"LikeId", "no-such-user"}}.dump())["IsSuccess"], false);
    EXPECT_EQ(Handler(a, "LikeRanking", nlohmann::json{{"RankingType", 1}, {"LikeId", bId}}.dump())["IsSuccess"], true)
        << "another ranking the same day";

    auto counts = Handler(a, "GetLikeRanking", nlohmann::json{{"RankingType", 3}, {"UserIds", {bId, "nobody"}}}.dump());
    // User a has two accepted likes for B by now, on different boards, yet board 3 counts 1; the
    // refused repeat added nothing. An unknown id answers 0 instead of failing the call.
    EXPECT_EQ(nlohmann::json::parse(counts["Payload"].get<std::string>()), nlohmann::json({{bId, 1}, {"nobody", 0}}));

    EXPECT_EQ(Handler(b, "CheckIsAnyRankingTop", bId)["IsSuccess"], false) << "on no board yet";
    EXPECT_EQ(Handler(a, "SetPropertyScoreRanking", R"({"Score":900,"Name":"A"})")["IsSuccess"], true);
    EXPECT_EQ(Handler(b, "SetPropertyScoreRanking", R"({"Score":1200,"Name":"B"})")["IsSuccess"], true);
    // A lower score is accepted but must not replace 1200: with 100 stored, A's 900 would lead and
    // the check below would fail.
    EXPECT_EQ(Handler(b, "SetPropertyScoreRanking", R"({"Score":100,"Name":"B2"})")["IsSuccess"], true);
    auto top = Handler(a, "CheckIsAnyRankingTop", bId);
    EXPECT_EQ(top["IsSuccess"], true);
    EXPECT_EQ(top["Payload"], "1") << "the best score stays: B tops the property-score board";
}

}  // namespace
}  // namespace local_server_test
