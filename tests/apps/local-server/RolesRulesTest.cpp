// The roles', costumes' and talents' actions on the server, by the shipped tables: a role is chosen only
// when owned, levels are paid by their row and stay below the player, stars by pieces, a reset gives the
// levels back for one reset item; parts are bought with diamonds and worn only when owned; talents only
// as the next of their track.
#include <gtest/gtest.h>

#include "apps/local-server/Database.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

// One logged-in player sends role, costume and talent actions, and the tests compare the blocks in
// each reply with sums worked out from the price tables. Give prepares a situation by writing the
// stored record directly, past the server's own rules; Act and Buy then go through the server like
// a real client. State carries over from step to step within a test, so the order of the calls
// matters to the expected numbers.
class LocalServerRoles : public ::testing::Test {
protected:
    void SetUp() override {
        c.LoginDevice("device-roles-0001");
        // Give updates an existing row and inserts none, so the record has to exist before a test
        // calls it.
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    // Replaces these fields of the player's blocks.
    void Give(const json& blocks) {
        // This opens the running server's own database file, so the tests rely on the server
        // seeing the new values at its next call.
        local_server::Database db(s.dataDir + "/server.db");
        auto record = json::parse(db.Text("SELECT blocks FROM records").value_or("{}"));
        // A named field is replaced whole, while its neighbours in the block stay. Giving Coin
        // 10000 leaves RoleExp as it was, but giving OwnedTroopIds replaces the entire list.
        for (const auto& [block, fields] : blocks.items())
            for (const auto& [field, value] : fields.items()) record[block][field] = value;
        // There is no WHERE clause, so the same blocks go to every row; this fits a fixture with
        // one player.
        db.Exec("UPDATE records SET blocks=?", {record.dump()});
    }
    // Even a plain id is sent as text: json(101) becomes "101".
    json Act(const std::string& name, const json& payload) {
        return c.Rpc("equip_handler", {{"handlerName", name}, {"payload", payload.dump()}});
    }
    json Buy(const std::string& product, int index) {
        return c.Rpc("purchase", {{"productName", product}, {"payload", std::to_string(index)}, {"source", "t"}});
    }

    RunningServer s{"roles"};
    Client c = s.NewClient();
};

TEST_F(LocalServerRoles, ANewPlayerOwnsTheStarterRoleAndSelectsOnlyOwnedRoles) {
    auto r = c.Rpc("get_user_datas");
    EXPECT_EQ(r["Equips"]["SelectedTroopId"], 101);
    EXPECT_EQ(Act("SelectTroop", json(102))["IsSuccess"], false);
    Give({{"Equips", {{"OwnedTroopIds", {101, 102}}}}});
    r = Act("SelectTroop", json(102));
    EXPECT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Equips"]["SelectedTroopId"], 102);
}

TEST_F(LocalServerRoles, LevelsArePaidByTheirRowBelowThePlayersLevelAndAResetGivesThemBack) {
    // Row i costs 100 (i + 1) coins and 10 (i + 1) experience.
    Give({{"Currencies", {{"Coin", 250}, {"RoleExp", 100}}}, {"Stats", {{"UserLevel", 3}}}});
    // Level 0 pays row 0: 250 - 100 leaves 150 coins and 100 - 10 leaves 90 experience.
    auto r = Act("UpgradeTroopLevel", json(101));
    ASSERT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Equips"]["TroopLevelDic"]["101"], 1);
    EXPECT_EQ(r["Currencies"]["Coin"], 150);
    EXPECT_EQ(r["Currencies"]["RoleExp"], 90);
    // Row 1 takes 200 coins: short.
    EXPECT_EQ(Act("UpgradeTroopLevel", json(101))["IsSuccess"], false);
    // The purse is now 10000 coins with the 90 experience untouched, so row 1 leaves 9800 and 70.
    Give({{"Currencies", {{"Coin", 10000}}}});
    EXPECT_EQ(Act("UpgradeTroopLevel", json(101))["IsSuccess"], true);
    // Stored 2 with a player of level 3: at the owner's level.
    r = Act("UpgradeTroopLevel", json(101));
    EXPECT_EQ(r["IsSuccess"], false);
    EXPECT_EQ(r["Equips"]["TroopLevelDic"]["101"], 2);
    EXPECT_EQ(Act("UpgradeTroopLevel", json(105))["IsSuccess"], false);

    EXPECT_EQ(Act("ResetRole", json(101))["IsSuccess"], false);  // no reset item
    Give({{"Equips", {{"OwnedResetRole", 1}}}});
    r = Act("ResetRole", json(101));
    ASSERT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Equips"]["TroopLevelDic"]["101"], 0);
    EXPECT_EQ(r["Equips"]["OwnedResetRole"], 0);
    // The reset returns rows 0 and 1 together, 100 + 200 = 300 coins, on top of the 9800 left. The
    // first 100 was paid from the earlier purse, so the total ends above 10000, at 10100.
    EXPECT_EQ(r["Currencies"]["Coin"], 10000 - 200 + 300);
    // In the same way 70 experience plus 10 + 20 gives 100.
    EXPECT_EQ(r["Currencies"]["RoleExp"], 90 - 20 + 30);
    const auto rewards = json::parse(r["Payload"].get<std::string>());
    // The payload lists the refund as two rewards, with the 300 coins first.
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]["Count"], 300);
}

TEST_F(LocalServerRoles, AStarTakesItsPiecesUpToTheLastStar) {
    Give({{"Equips", {{"OwnedTroopPieceDic", {{"101", 75}}}}}});
    // The three stars cost 70 of the 75 pieces, so the stock runs 65, 55 - 10 = 45, then 5.
    const int costs[] = {10, 20, 40};
    int pieces = 75;
    for (int star = 0; star < 3; ++star) {
        auto r = Act("UpgradeTroopStar", json(101));
        ASSERT_EQ(r["IsSuccess"], true) << star;
        pieces -= costs[star];
        EXPECT_EQ(r["Equips"]["OwnedTroopPieceDic"]["101"], pieces);
        EXPECT_EQ(r["Equips"]["TroopStarDic"]["101"], star + 1);
    }
    EXPECT_EQ(Act("UpgradeTroopStar", json(101))["IsSuccess"], false);
}

TEST_F(LocalServerRoles, PartsAreBoughtWithDiamondsOnceAndWornOnlyWhenOwned) {
    Give({{"Currencies", {{"Diamond", 250}}}});
    // The role and the slot are right here; the part is refused because it has not been bought
    // yet.
    EXPECT_EQ(Act("EquipSkin", {{"actorId", 101}, {"skinId", 2001}, {"skinType", "Head"}})["IsSuccess"], false);
    EXPECT_EQ(Act("DiamondBuySkinPart", {{"partId", 2004}})["IsSuccess"], false);  // not sold for diamonds
    auto r = Act("DiamondBuySkinPart", {{"partId", 2001}});
    ASSERT_EQ(r["IsSuccess"], true);
    // Part 2001 costs 200, so 250 becomes 50, and the refused part 2004 has taken nothing.
    EXPECT_EQ(r["Currencies"]["Diamond"], 50);
    EXPECT_TRUE(r["Equips"]["ActorOwnedParts"].contains("2001"));
    EXPECT_EQ(Act("DiamondBuySkinPart", {{"partId", 2001}})["IsSuccess"], false);
    EXPECT_EQ(Act("DiamondBuySkinPart", {{"partId", 2002}})["IsSuccess"], false);  // 300 with 50 held

    // The part is owned by now, so the slot decides: 2001 goes on as "Head" and is refused as
    // "Hair".
    EXPECT_EQ(Act("EquipSkin", {{"actorId", 101}, {"skinId", 2001}, {"skinType", "Hair"}})["IsSuccess"], false);
    r = Act("EquipSkin", {{"actorId", 101}, {"skinId", 2001}, {"skinType", "Head"}});
    ASSERT_EQ(r["IsSuccess"], true);
    // A slot holds two ids. EquipSkin is checked by StatsId, and EquipSkinPart with isStats false
    // sets ShowId.
    EXPECT_EQ(r["Equips"]["ActorUsedParts"]["101"]["Head"]["StatsId"], 2001);
    r = Act("EquipSkinPart", {{"actorId", 101}, {"partId", 2001}, {"isStats", false}});
    EXPECT_EQ(r["Equips"]["ActorUsedParts"]["101"]["Head"]["ShowId"], 2001);
    // The part is owned but role 102 is not, and both are needed.
    EXPECT_EQ(Act("EquipSkin", {{"actorId", 102}, {"skinId", 2001}, {"skinType", "Head"}})["IsSuccess"], false);
    r = Act("RemoveSkin", {{"actorId", 101}, {"skinType", "Head"}});
    ASSERT_EQ(r["IsSuccess"], true);
    // Removing erases the slot's key instead of storing a zero, and a second removal then finds
    // nothing to take off.
    EXPECT_FALSE(r["Equips"]["ActorUsedParts"]["101"].contains("Head"));
    EXPECT_EQ(Act("RemoveSkin", {{"actorId", 101}, {"skinType", "Head"}})["IsSuccess"], false);
}

TEST_F(LocalServerRoles, TalentsAreSoldOnlyAsTheNextOfTheirTrackAtTheLevelAndPrice) {
    // Normal: 200 coins at level 1, 400 at level 2. Special: 1 point at level 5.
    Give({{"Currencies", {{"Coin", 500}, {"TalentPoint", 1}}}, {"Stats", {{"UserLevel", 1}}}});
    EXPECT_EQ(Buy("UnlockTalent", 1)["IsSuccess"], false);
    auto r = Buy("UnlockTalent", 0);
    ASSERT_EQ(r["IsSuccess"], true);
    // Index holds the last unlocked talent counted from 0, so 0 here means that the first one is
    // owned.
    EXPECT_EQ(r["Stats"]["Index"], 0);
    EXPECT_EQ(r["Currencies"]["Coin"], 300);
    EXPECT_EQ(Buy("UnlockTalent", 0)["IsSuccess"], false);
    EXPECT_EQ(Buy("UnlockTalent", 1)["IsSuccess"], false);  // level 1 of 2
    // The one point would pay for it, but level 1 is below the 5 it asks for.
    EXPECT_EQ(Buy("UnlockSpecialTalent", 0)["IsSuccess"], false);
    // Only UserLevel changes, so Index stays 0 and the normal track still continues at talent 1.
    Give({{"Stats", {{"UserLevel", 5}}}});
    r = Buy("UnlockSpecialTalent", 0);
    ASSERT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Stats"]["SpecialIndex"], 0);
    EXPECT_EQ(r["Currencies"]["TalentPoint"], 0);
    // Level 5 now satisfies the level rule, which leaves the price as the reason for the refusal.
    EXPECT_EQ(Buy("UnlockTalent", 1)["IsSuccess"], false);  // 400 coins with 300 held
}

}  // namespace
}  // namespace local_server_test
