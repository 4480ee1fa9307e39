// The equipment actions on the server, by the shipped equipment tables: slots follow the stale-request
// check, level-ups are paid and capped, merges take exactly what their rule takes, downgrades give back
// what was spent, and a skin is put on only when owned and of that weapon.
#include <gtest/gtest.h>

#include "apps/local-server/Database.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

// Puts a chosen set of equipment into the player's stored record, sends one equipment action at a
// time and checks the blocks in the reply. Piece builds a single item, Give writes the items with
// any materials, slots and coins straight into the database, and Act sends the action to the
// running server. Give comes first in each test, since it replaces the whole equipment block.
// Pieces sent in requests often differ from the stored ones, so the results show that the server
// goes by its own record.
json Piece(int id, int equipId, int quality = 0, int level = 1) {
    return {{"Id", id}, {"EquipId", equipId}, {"Quality", quality}, {"Level", level}, {"IsEquiped", false}, {"EquipedSlot", 0}};
}

class LocalServerEquip : public ::testing::Test {
protected:
    void SetUp() override {
        c.LoginDevice("device-equip-0001");
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    // Gives the player these pieces, materials and coins.
    void Give(const std::vector<json>& pieces, json extra = json::object(), int coins = 0) {
        // This opens the same database file the running server uses, so the tests rely on the
        // server's next request seeing what is written here.
        local_server::Database db(s.dataDir + "/server.db");
        auto blocks = json::parse(db.Text("SELECT blocks FROM records").value_or("{}"));
        json all = json::object();
        // Pieces are keyed by their Id as text, since JSON object keys are strings.
        for (const auto& p : pieces) all[std::to_string(p["Id"].get<int>())] = p;
        extra["AllEquipDic"] = all;
        // The block is replaced, not merged: slots, materials or skins that the caller leaves out
        // of extra are gone afterwards.
        blocks["Equips"] = extra;
        blocks["Currencies"]["Coin"] = coins;
        // There is no WHERE clause, which suits a database holding this one player.
        db.Exec("UPDATE records SET blocks=?", {blocks.dump()});
    }
    json Act(const std::string& name, const json& payload) {
        return c.Rpc("equip_handler", {{"handlerName", name}, {"payload", payload.dump()}});
    }

    RunningServer s{"equip"};
    Client c = s.NewClient();
};

TEST_F(LocalServerEquip, ASlotChangesOnlyWhenTheOldIdIsWhatItHolds) {
    // Pieces 12 and 13 compete for slot 0, while 14 goes into slot 1. An OldEquipId of -1 claims
    // that the slot is empty.
    Give({Piece(12, 1001), Piece(13, 1002), Piece(14, 2001)});
    auto r = Act("EquipOneEquip", {{"OldEquipId", -1}, {"NewEquipId", 12}});
    ASSERT_EQ(r["IsSuccess"], true);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(r["Equips"]["EquippedDic"], (json{{"0", 12}}));
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["12"]["IsEquiped"], true);
    // A stale request: the slot no longer holds nothing.
    r = Act("EquipOneEquip", {{"OldEquipId", -1}, {"NewEquipId", 13}});
    EXPECT_EQ(r["IsSuccess"], false);
    EXPECT_EQ(r["Equips"]["EquippedDic"], (json{{"0", 12}}));
    r = Act("EquipOneEquip", {{"OldEquipId", 12}, {"NewEquipId", 13}});
    EXPECT_EQ(r["Equips"]["EquippedDic"], (json{{"0", 13}}));
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["12"]["IsEquiped"], false);
    // The stale check looks at the slot of the new piece: slot 1 is empty, so -1 is right here
    // even though slot 0 is taken.
    r = Act("EquipOneEquip", {{"OldEquipId", -1}, {"NewEquipId", 14}});
    EXPECT_EQ(r["Equips"]["EquippedDic"], (json{{"0", 13}, {"1", 14}}));
    r = Act("UnequipOneEquip", json(13));
    EXPECT_EQ(r["Equips"]["EquippedDic"], (json{{"1", 14}}));
    EXPECT_EQ(Act("UnequipOneEquip", json(13))["IsSuccess"], false);
    EXPECT_EQ(Act("EquipOneEquip", {{"OldEquipId", -1}, {"NewEquipId", 99}})["IsSuccess"], false);
}

TEST_F(LocalServerEquip, LevelsArePaidByTheCostTableAndALevelDownGivesThemBack) {
    // Level n costs 100 n coins and n materials (the weapon's is 101).
    Give({Piece(12, 1001)}, {{"LevelUpItemDic", {{"101", 10}}}}, 1000);
    auto r = Act("LevelUpEquip", Piece(12, 1001));
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["12"]["Level"], 2);
    EXPECT_EQ(r["Currencies"]["Coin"], 900);
    // Going from level 2 to 5 costs 200 + 300 + 400 = 900 coins and 2 + 3 + 4 = 9 materials, which
    // uses up exactly what the first level-up left.
    r = Act("LevelUpEquipToMax", Piece(12, 1001));
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["12"]["Level"], 5);
    EXPECT_EQ(r["Currencies"]["Coin"], 0);
    EXPECT_EQ(r["Equips"]["LevelUpItemDic"]["101"], 0);
    EXPECT_EQ(Act("LevelUpEquip", Piece(12, 1001))["IsSuccess"], false);
    // The request says level 1 but the stored piece is at 5, and the refund follows the stored
    // level: 100 + 200 + 300 + 400 = 1000 coins and 10 materials.
    r = Act("LevelDownEquip", Piece(12, 1001));
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["12"]["Level"], 1);
    EXPECT_EQ(r["Currencies"]["Coin"], 1000);
    EXPECT_EQ(r["Equips"]["LevelUpItemDic"]["101"], 10);
    EXPECT_EQ(Act("LevelDownEquip", Piece(12, 1001))["IsSuccess"], false);
}

TEST_F(LocalServerEquip, AMergeConsumesExactlyWhatTheRuleTakes) {
    // White: two more of the same equipment.
    Give({Piece(1, 1001), Piece(2, 1001), Piece(3, 1001), Piece(4, 1002)}, {{"EquippedDic", {{"0", 2}}}});
    const auto merge = [&](std::vector<int> ids, json materials = json::array()) {
        json equips = json::array();
        // Every piece is sent as equipment 1001, even id 4, which is stored as 1002. The refusal
        // of 1, 2 and 4 therefore shows that the stored kind decides.
        for (int id : ids) equips.push_back(Piece(id, 1001));
        return Act("MergeEquips", {{"equips", equips}, {"mergeMaterials", materials}});
    };
    EXPECT_EQ(merge({1, 2})["IsSuccess"], false);
    EXPECT_EQ(merge({1, 2, 4})["IsSuccess"], false);
    // Naming piece 1 twice must not make two pieces count as three.
    EXPECT_EQ(merge({1, 1, 2})["IsSuccess"], false);
    // A material does not stand in for the missing third piece. These refusals must also leave the
    // pieces untouched, as the merge below needs all three.
    EXPECT_EQ(merge({1, 2}, json::array({200}))["IsSuccess"], false);
    auto r = merge({1, 2, 3});
    ASSERT_EQ(r["IsSuccess"], true);
    // The first piece named survives with its quality raised by one; the others are consumed,
    // including piece 2, which was in slot 0.
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["1"]["Quality"], 1);
    EXPECT_FALSE(r["Equips"]["AllEquipDic"].contains("2"));
    EXPECT_FALSE(r["Equips"]["EquippedDic"].contains("0")) << "a consumed piece leaves its slot";
    EXPECT_EQ(json::parse(r["Payload"].get<std::string>())["Id"], 1);
}

TEST_F(LocalServerEquip, MergeAllLowMergesEachLowPieceOnceAndSaysWhichOnes) {
    Give({Piece(1, 1001), Piece(2, 1001), Piece(3, 1001), Piece(4, 2001), Piece(5, 2001), Piece(6, 2001, 3)});
    auto r = Act("MergeAllLowEquips", json::object());
    ASSERT_EQ(r["IsSuccess"], true);
    const auto merged = json::parse(r["Payload"].get<std::string>());
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]["Id"], 1);
    // Six pieces less the two consumed leave four. The 2001 pieces stay as they are: two low ones
    // are too few, and the third has quality 3.
    EXPECT_EQ(r["Equips"]["AllEquipDic"].size(), 4u);
    // Nothing left to merge: no success, so the client's loop ends.
    EXPECT_EQ(Act("MergeAllLowEquips", json::object())["IsSuccess"], false);
}

TEST_F(LocalServerEquip, AQualityDowngradeGivesBackTheMergeMaterialsAndTheLevels) {
    // Purple1 falls to Purple; the Purple rule took 3; levels 1 and 2 cost 300 coins and 3 materials.
    Give({Piece(7, 1001, 4, 3)}, json::object(), 0);
    // The piece sent carries quality 0 and level 1, but the stored quality 4 and level 3 determine
    // the result and the refund.
    auto r = Act("QualityDownEquip", Piece(7, 1001));
    ASSERT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["7"]["Quality"], 3);
    EXPECT_EQ(r["Equips"]["AllEquipDic"]["7"]["Level"], 1);
    EXPECT_EQ(r["Equips"]["MergeItemDic"]["230"], 3);
    EXPECT_EQ(r["Equips"]["LevelUpItemDic"]["101"], 3);
    EXPECT_EQ(r["Currencies"]["Coin"], 300);
    EXPECT_EQ(Act("QualityDownEquip", Piece(7, 1001))["IsSuccess"], false) << "Purple has no lower quality";
}

TEST_F(LocalServerEquip, ASkinIsPutOnOnlyWhenOwnedAndOfThatWeapon) {
    // Skin 5 is owned and belongs to weapon 1001. No pieces are given, so choosing a skin does not
    // require holding the weapon.
    Give({}, {{"OwnedWeaponSkinIds", {5}}});
    EXPECT_EQ(Act("SelectWeaponSkin", {{"weaponId", 1001}, {"skinId", 6}, {"isEquip", true}})["IsSuccess"], false);
    EXPECT_EQ(Act("SelectWeaponSkin", {{"weaponId", 1002}, {"skinId", 5}, {"isEquip", true}})["IsSuccess"], false);
    auto r = Act("SelectWeaponSkin", {{"weaponId", 1001}, {"skinId", 5}, {"isEquip", true}});
    EXPECT_EQ(r["Equips"]["WeaponUsingSkinDic"], (json{{"1001", 5}}));
    r = Act("SelectWeaponSkin", {{"weaponId", 1001}, {"skinId", 5}, {"isEquip", false}});
    // Taking the skin off removes the weapon's entry instead of leaving a zero behind.
    EXPECT_TRUE(r["Equips"]["WeaponUsingSkinDic"].empty());
}

}  // namespace
}  // namespace local_server_test
