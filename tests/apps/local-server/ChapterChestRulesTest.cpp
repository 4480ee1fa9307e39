// The chapter chests on the server: granted strictly in number order and only once earned by the
// record the server holds; a claim naming another chest (a replay) is refused and grants nothing.
#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

class ChapterChestRules : public ::testing::Test {
protected:
    void SetUp() override { c.LoginDevice("device-chapter-chests"); }

    json Claim(int chest) { return c.Rpc("purchase", {{"productName", "ChapterChestReward"}, {"payload", std::to_string(chest)}, {"source", "test"}}); }
    // A battle on map 1 that survived `seconds` (won: the chapter is passed).
    void Finish(int seconds, bool won) {
        auto start = c.Rpc("map_start", {{"Category", "Main"}, {"MapId", 1}});
        const std::string battle = json::parse(start["Payload"].get<std::string>()).value("BattleId", "");
        c.Rpc("map_finished", {{"Category", "Main"}, {"Result", won}, {"MapId", 1}, {"Duration", seconds}, {"BattleId", battle}});
    }
    static int Coins(const json& reply) { return reply["Currencies"].value("Coin", 0); }

    RunningServer s{"chapter-chests"};
    Client c = s.NewClient();
};

TEST_F(ChapterChestRules, AChestIsGrantedOnlyOnceEarnedAndInOrder) {
    EXPECT_EQ(Claim(0)["IsSuccess"], false) << "nothing survived yet";
    Finish(300, false);
    EXPECT_EQ(Claim(0)["IsSuccess"], false) << "300 s does not beat a 300 s threshold";
    Finish(301, false);
    const json first = Claim(0);
    ASSERT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["ShopData"]["GetChestBosIndex"], 1);
    EXPECT_EQ(json::parse(first["Payload"].get<std::string>())[0]["Count"], 200);

    const json replay = Claim(0);
    EXPECT_EQ(replay["IsSuccess"], false) << "the same chest again";
    EXPECT_EQ(Coins(replay), Coins(first));
    EXPECT_EQ(Claim(1)["IsSuccess"], false) << "the 600 s chest is not earned";

    // Passing the chapter earns the rest, still one claim each.
    Finish(600, true);
    EXPECT_EQ(Claim(2)["IsSuccess"], false) << "chest 1 comes first";
    EXPECT_EQ(Claim(1)["IsSuccess"], true);
    const json pass = Claim(2);
    ASSERT_EQ(pass["IsSuccess"], true);
    EXPECT_EQ(pass["ShopData"]["GetChestBosIndex"], 3);
    EXPECT_EQ(Claim(3)["IsSuccess"], false) << "chapter 2 has not been played";
}

}  // namespace
}  // namespace local_server_test
