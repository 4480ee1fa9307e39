// The game's rules on the server: battles pay once and no more than the map table allows, orders are
// granted once, and claims de-duplicate.
#include <gtest/gtest.h>

#include "tests/apps/local-server/RulesFixture.h"

namespace local_server_test {
namespace {

// These tests play a client that reports, repeats and overstates, and check that the server's own
// tables and records decide what is paid. Most calls answer with the player's blocks next to
// IsSuccess, so a balance can be read from a refusal too. Details come in Payload as JSON text and
// need a second parse. Battles and orders follow the same path: a first call hands out an id, and
// a later call settles that id once.
TEST_F(LocalServerRules, OneBattleIdPaysOnceAndWithinTheMapTable) {
    std::string battle = StartBattle();
    ASSERT_FALSE(battle.empty());
    // The client claims far more than a 400 s battle on map 1 can give.
    nlohmann::json report = {{"Category", "Main"}, {"Result", false}, {"MapId", 1}, {"Duration", 400},
                             {"RewardCoinCount", 1000000}, {"DropMaterialCount", 500}, {"BattleId", battle}};
    auto first = c.Rpc("map_finished", report);
    ASSERT_EQ(first["IsSuccess"], true);
    // 5 coins a second for 400 s, plus the 300 s time reward of 200 coins.
    EXPECT_EQ(first["Currencies"]["Coin"], 5 * 400 + 200);
    auto rewards = nlohmann::json::parse(first["Payload"].get<std::string>());
    // Materials may be spread over several reward entries, so the counts are added up; the sum is
    // 12, against the 500 claimed.
    int materials = 0;
    for (auto& r : rewards)
        if (r["Type"] == "EquipLevelUpMaterial") materials += r["Count"].get<int>();
    EXPECT_EQ(materials, 4 * 3) << "waves x tile drops";

    // The identical report is sent again, as after a lost reply. The battle id marks it as
    // settled, so the stored answer comes back and the balance stays at 2200.
    auto second = c.Rpc("map_finished", report);
    EXPECT_EQ(second["Currencies"]["Coin"], first["Currencies"]["Coin"]) << "a second finish grants nothing";
    EXPECT_EQ(second["Payload"], first["Payload"]) << "but answers the first grant again";

    // A battle id has to come from map_start; an invented one is refused however small the claim.
    auto unknown = c.Rpc("map_finished", {{"BattleId", "made-up"}, {"MapId", 1}, {"RewardCoinCount", 10}});
    EXPECT_EQ(unknown["IsSuccess"], false);
}

TEST_F(LocalServerRules, VictoryOpensTheNextMapAndDiamondsAreCapped) {
    std::string battle = StartBattle();
    auto won = c.Rpc("map_finished", {{"Category", "Main"}, {"Result", true}, {"MapId", 1}, {"Duration", 9999},
                                      {"VictoryAdditionalDiamond", 100000}, {"BattleId", battle}});
    // Duration is capped at the map's 600 s: both time rewards, and extra diamonds up to the table's 20.
    EXPECT_EQ(won["Currencies"]["Diamond"], 20 + 20);
    // The index counts from 0, so passing map 1 gives 0, while the dictionaries below use the map
    // id as their key.
    EXPECT_EQ(won["Maps"]["PassedBigMapIndex"], 0);
    EXPECT_EQ(won["Maps"]["LevelPassCountDic"]["1"], 1);
    // The capped 600 is what gets recorded, not the 9999 reported.
    EXPECT_EQ(won["Maps"]["LevelAliveTimeDic"]["1"], 600);
}

TEST_F(LocalServerRules, EnergyPaysForStartsAndRefusesWhenShort) {
    // StartBattle returns an empty string when the reply has no BattleId, which is how the
    // seventh, refused start is told from the six paid ones.
    int starts = 0;
    for (int i = 0; i < 7; ++i)
        if (!StartBattle().empty()) ++starts;
    EXPECT_EQ(starts, 6) << "30 energy at 5 a battle";
    auto refused = c.Rpc("map_start", {{"Category", "Main"}, {"MapId", 1}});
    EXPECT_EQ(refused["IsSuccess"], false);
    EXPECT_EQ(nlohmann::json::parse(refused["Payload"].get<std::string>()).value("Message", ""), "体力不足");
    EXPECT_EQ(refused["Currencies"]["Energy"], 0) << "a refusal spends nothing";
    EXPECT_GT(refused["Stats"]["RunningTimer"].get<int>(), 0) << "the regeneration countdown runs";
    auto locked = c.Rpc("map_start", {{"Category", "Main"}, {"MapId", 99}});
    EXPECT_EQ(locked["IsSuccess"], false);
}

// An order moves from pending to either granted or rejected, and both ends are final. The test
// settles one order three times by two procedures, then tries to revive a rejected one, then asks
// about one that is still open.
TEST_F(LocalServerRules, AnOrderIsGrantedOnceAndARejectionStands) {
    auto create = c.Rpc("create_order", {{"ProductId", "com.vessmark.diamond60"}, {"PaymentChannel", "test"}});
    ASSERT_EQ(create["IsSuccess"], true);
    std::string order = nlohmann::json::parse(create["Payload"].get<std::string>())["GameOrderId"];
    // In these tests a receipt is accepted when it reads "paid:" followed by the order's own id.
    nlohmann::json confirm = {{"GameOrderId", order}, {"Receipt", "paid:" + order}};
    auto first = c.Rpc("validate_pay", confirm);
    // The client died before it saw the reply and asks again, then the batch at the next login.
    auto retry = c.Rpc("validate_pay", confirm);
    auto batch = c.Rpc("purchase_validate_batch",
                       nlohmann::json::array({{{"ProductId", "com.vessmark.diamond60"}, {"GameOrderId", order},
                                               {"Receipt", "paid:" + order}}}));
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(retry["IsSuccess"], true);
    // The product gives 60 diamonds. A second grant would show 120 here, and a third by the batch
    // 180.
    EXPECT_EQ(retry["Currencies"]["Diamond"], 60);
    EXPECT_EQ(batch["Currencies"]["Diamond"], 60) << "granted exactly once";
    auto a = nlohmann::json::parse(first["Payload"].get<std::string>());
    auto b = nlohmann::json::parse(retry["Payload"].get<std::string>());
    EXPECT_EQ(a["OrderId"], b["OrderId"]) << "the client's own duplicate guard sees the same order id";

    auto other = c.Rpc("create_order", {{"ProductId", "com.vessmark.diamond60"}});
    std::string bad = nlohmann::json::parse(other["Payload"].get<std::string>())["GameOrderId"];
    auto rejected = c.Rpc("validate_pay", {{"GameOrderId", bad}, {"Receipt", "forged"}});
    // This receipt has the accepted form, yet the order was already rejected by the forged one, so
    // the answer stays "rejected" and no diamonds are added.
    auto later = c.Rpc("validate_pay", {{"GameOrderId", bad}, {"Receipt", "paid:" + bad}});
    EXPECT_EQ(rejected["IsSuccess"], false);
    EXPECT_EQ(nlohmann::json::parse(later["Payload"].get<std::string>())["Status"], "rejected");
    EXPECT_EQ(later["Currencies"]["Diamond"], 60);
    // The batch tells a rejection from an order still unpaid, so the client can drop only the former.
    auto unpaid = c.Rpc("create_order", {{"ProductId", "com.vessmark.diamond60"}});
    std::string open = nlohmann::json::parse(unpaid["Payload"].get<std::string>())["GameOrderId"];
    // Neither entry carries a receipt, so the batch has to answer from the state each order
    // already has.
    auto settled = c.Rpc("purchase_validate_batch", nlohmann::json::array({{{"GameOrderId", bad}}, {{"GameOrderId", open}}}));
    auto results = nlohmann::json::parse(settled["Payload"].get<std::string>());
    ASSERT_EQ(results.size(), 2u);
    // Results come in the order of the request: the rejected order first, the open one second.
    EXPECT_EQ(results[0]["Success"], false);
    EXPECT_EQ(results[0]["Status"], "rejected");
    EXPECT_EQ(results[1]["Status"], "pending");
}

TEST_F(LocalServerRules, QuestProgressAndClaimsDeduplicate) {
    // The update adds 60 to the Kill progress, and quest 1 picks it up.
    auto quests = c.Rpc("update_quests_data", {{"Kill", {{"-1", {{"Add", 60}}}}}});
    EXPECT_EQ(quests["Quests"]["Kill"]["1"]["Progress"], 60);
    EXPECT_EQ(c.Rpc("claim_quest_reward", {{"questId", 1}, {"questGroup", "Quests"}})["IsSuccess"], false)
        << "not finished yet";
    quests = c.Rpc("update_quests_data", {{"Kill", {{"-1", {{"Add", 60}}}}}});
    // 60 + 60 would be 120, but the stored progress stops at the 100 the quest asks for.
    EXPECT_EQ(quests["Quests"]["Kill"]["1"]["Progress"], 100) << "capped at the quest's count";
    // State 2 is finished but unclaimed: the next claim succeeds from it and moves the quest to 4,
    // from which a further claim is refused.
    EXPECT_EQ(quests["Quests"]["Kill"]["1"]["QuestsState"], 2);

    auto first = c.Rpc("claim_quest_reward", {{"questId", 1}, {"questGroup", "Quests"}});
    auto second = c.Rpc("claim_quest_reward", {{"questId", 1}, {"questGroup", "Quests"}});
    EXPECT_EQ(first["Currencies"]["Coin"], 100);
    EXPECT_EQ(second["IsSuccess"], false);
    // The refused claim still reports the balance, and 100 instead of 200 shows that the reward
    // was paid once.
    EXPECT_EQ(second["Currencies"]["Coin"], 100);
    // A claim answers with the whole record, so the quests sit one level deeper than in the reply
    // to update_quests_data.
    EXPECT_EQ(first["Quests"]["Quests"]["Kill"]["1"]["QuestsState"], 4);

    // A chest is also claimed once: the same type and id are sent twice, and the second is
    // refused.
    auto chest = c.Rpc("claim_chest_reward", {{"chestType", "Daily"}, {"chestId", 20}, {"source", "x"}});
    auto chestAgain = c.Rpc("claim_chest_reward", {{"chestType", "Daily"}, {"chestId", 20}, {"source", "x"}});
    EXPECT_EQ(chest["IsSuccess"], true);
    EXPECT_EQ(chestAgain["IsSuccess"], false);
}

}  // namespace
}  // namespace local_server_test
