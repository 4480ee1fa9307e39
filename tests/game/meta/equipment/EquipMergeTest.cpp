// What the merge, level-up and downgrade screens may offer, the one-tap merge of low pieces against a
// scripted server, and the weighted drop.
#include <nlohmann/json.hpp>

#include "engine/math/Random.h"
#include "tests/game/meta/equipment/EquipFixture.h"

namespace {

using Q = EquipQuality;

// Sets up two weapon kinds and one clothing kind, which is enough to tell the same equipment, the
// same part and another part from each other. White takes two of the same equipment, while Blue
// and Purple take two and three items of the same part.
class EquipMerge : public EquipTest {
protected:
    void SetUp() override {
        // The base step resets the static tables, so the rows below must come after it.
        EquipTest::SetUp();
        Kind(1001, EquipPartType::Weapon, 900);
        Kind(1002, EquipPartType::Weapon, 901);
        Kind(2001, EquipPartType::Clothing);
        Rule(Q::White, EquipMergeCostItemType::SameEquip, Q::White, 2, Q::Green);
        Rule(Q::Blue, EquipMergeCostItemType::SamePart, Q::Blue, 2, Q::Purple);
        Rule(Q::Purple, EquipMergeCostItemType::SamePart, Q::Purple, 3, Q::Purple1);
        // The two Purple materials have ids in the 230s and the Blue one does not; the random
        // material check in the last case relies on that.
        weaponPurple = Material(231, Q::Purple, EquipPartType::Weapon);
        clothingPurple = Material(232, Q::Purple, EquipPartType::Clothing);
        weaponBlue = Material(221, Q::Blue, EquipPartType::Weapon);
        // The row at index n is the cost of leaving level n + 1, coins first and then materials:
        // level 1 costs 10 coins and 1 material, level 3 costs 30 and 3.
        for (int n = 0; n < 10; ++n) EquipSystem::EquipLevelUpCostInfos.push_back({10 * (n + 1), n + 1});
        auto item = std::make_shared<EquipLevelUpItem>();
        item->Id = 101;
        EquipSystem::EquipLevelUpItems.push_back(item);
        EquipSystem::EquipLevelUpItemDic[101] = item;
        // Only weapons get a level-up item by part.
        EquipSystem::EquipLevelUpItemDicByPartType[EquipPartType::Weapon] = item;
    }
    std::shared_ptr<MergeMaterialInfo> weaponPurple, clothingPurple, weaponBlue;
};

// The first equipment in a selection is the main piece, and the others are what the merge
// consumes. Pieces and materials together must match the rule's count exactly, so one too many is
// refused as well as one too few.
TEST_F(EquipMerge, ASelectionMustConsumeExactlyTheRulesCountOfAcceptedItems) {
    const auto main = Piece(1, 1001, 0), same = Piece(2, 1001, 0), same2 = Piece(3, 1001, 0), other = Piece(4, 1002, 0);
    const auto purpleMain = Piece(5, 1001, 3), purpleWeapon = Piece(6, 1002, 3), purpleClothing = Piece(7, 2001, 3);
    const auto bluePurple = Piece(8, 1002, 2);
    struct Case {
        const char* name;
        // These are plain pointers to the pieces above and to the fixture's material rows, both of
        // which outlive the loop.
        std::vector<const EquipDynamicData*> equips;
        std::vector<const MergeMaterialInfo*> materials;
        bool want;
    };
    // For Purple, one other weapon and two weapon materials make the three items. Under the White
    // rule a material cannot stand in for the second piece. A null main piece gives false even
    // though the two others would be enough.
    const Case cases[] = {
        {"same equip x2", {&main, &same, &same2}, {}, true},
        {"same equip, one material", {&main, &same}, {weaponPurple.get()}, false},
        {"same equip x3", {&main, &same, &same2, &same2}, {}, false},
        {"another equipment", {&main, &same, &other}, {}, false},
        {"same part: a piece and two materials", {&purpleMain, &purpleWeapon}, {weaponPurple.get(), weaponPurple.get()}, true},
        {"same part: one material short", {&purpleMain, &purpleWeapon}, {weaponPurple.get()}, false},
        {"same part: another part's piece", {&purpleMain, &purpleClothing}, {weaponPurple.get(), weaponPurple.get()}, false},
        {"same part: another part's material", {&purpleMain, &purpleWeapon}, {weaponPurple.get(), clothingPurple.get()}, false},
        {"same part: a material of the wrong quality", {&purpleMain, &purpleWeapon}, {weaponPurple.get(), weaponBlue.get()}, false},
        {"same part: a piece of the wrong quality", {&purpleMain, &bluePurple}, {weaponPurple.get(), weaponPurple.get()}, false},
        {"no main piece", {nullptr, &same, &same2}, {}, false},
        {"nothing", {}, {}, false},
        {"a quality without a rule", {&bluePurple, &bluePurple}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(EquipSystem::CheckEquipCanMerge(c.equips, c.materials), c.want) << c.name;
}

TEST_F(EquipMerge, AnOwnedPieceCountsOtherPiecesFirstThenMaterialsButNeverItself) {
    struct Case {
        const char* name;
        std::vector<EquipDynamicData> pieces;
        int materials;  // owned Purple weapon materials
        bool want;      // piece 1 mergeable
    };
    // Worked through for Purple, which needs three: one other weapon and two materials are enough,
    // with one material it is one short, and three materials do without any other piece. Kind 4242
    // has no row and so no known part, which leaves two materials against three.
    const Case cases[] = {
        {"one matching piece and two materials", {Piece(1, 1001, 3), Piece(2, 1002, 3)}, 2, true},
        {"one matching piece and one material", {Piece(1, 1001, 3), Piece(2, 1002, 3)}, 1, false},
        {"three materials alone", {Piece(1, 1001, 3)}, 3, true},
        {"three other pieces", {Piece(1, 1001, 3), Piece(2, 1002, 3), Piece(3, 1001, 3), Piece(4, 1002, 3)}, 0, true},
        {"pieces of another part do not count", {Piece(1, 1001, 3), Piece(2, 2001, 3), Piece(3, 2001, 3)}, 1, false},
        {"same equip: itself is not the second piece", {Piece(1, 1001, 0), Piece(2, 1001, 0)}, 0, false},
        {"same equip: materials never fill in", {Piece(1, 1001, 0), Piece(2, 1001, 0)}, 5, false},
        {"same equip: two others", {Piece(1, 1001, 0), Piece(2, 1001, 0), Piece(3, 1001, 0)}, 0, true},
        {"same part: pieces without a row do not count", {Piece(1, 1001, 3), Piece(2, 4242, 3), Piece(3, 4242, 3)}, 2, false},
        {"blue: one other and one material", {Piece(1, 1001, 2), Piece(2, 1002, 2)}, 1, true},
        {"blue: one other, no material", {Piece(1, 1001, 2), Piece(2, 1002, 2)}, 0, false},
    };
    for (const Case& c : cases) {
        auto& block = Own(c.pieces);
        // Both the Purple material 231 and the Blue one 221 get the same amount, so one number
        // serves the Purple and the Blue cases.
        block.MergeItemDic = std::map<int, int>{{231, c.materials}, {221, c.materials}};
        // Piece 1 is itself in the bag that is searched, so it must be left out of its own count:
        // two White pieces give it just one partner where two are needed.
        EXPECT_EQ(EquipSystem::CheckEquipCanMerge(EquipSystem::AllEquipDic()->at(1)), c.want) << c.name;
        // The whole-bag questions agree with asking piece by piece.
        bool any = false, low = false;
        // Works out both answers again from the single-piece check, with quality 2, Blue, as the
        // highest that counts as low.
        for (const auto& [id, piece] : *EquipSystem::AllEquipDic()) {
            const bool can = EquipSystem::CheckEquipCanMerge(piece);
            any = any || can;
            low = low || (can && piece.Quality <= 2);
        }
        EXPECT_EQ(EquipSystem::CheckCanMergeAnyEquip(), any) << c.name;
        EXPECT_EQ(EquipSystem::CheckCanMergeAllLowEquips(), low) << c.name;
    }
    // A player without an equipment block gets a plain no.
    UserData::userEquipData.reset();
    EXPECT_FALSE(EquipSystem::CheckCanMergeAnyEquip());
}

TEST_F(EquipMerge, MergeAllLowLooksOnlyAtBlueAndBelow) {
    // Each of these four Purple weapons has three partners, so the bag is mergeable, but nothing
    // in it is low.
    Own({Piece(1, 1001, 3), Piece(2, 1002, 3), Piece(3, 1001, 3), Piece(4, 1002, 3)});
    EXPECT_TRUE(EquipSystem::CheckCanMergeAnyEquip());
    EXPECT_FALSE(EquipSystem::CheckCanMergeAllLowEquips());
    Own({Piece(1, 1001, 0), Piece(2, 1001, 0), Piece(3, 1001, 0), Piece(9, 2001, 6)});
    EXPECT_TRUE(EquipSystem::CheckCanMergeAllLowEquips());
    // The payload is nested by equipment id, then by quality, both as string keys, with the list
    // of pieces inside. The clothing piece of quality 6 is above the limit, so its id does not
    // appear at all.
    const auto payload = nlohmann::json::parse(EquipSystem::MergeAllLowEquipsPayload());
    EXPECT_EQ(payload["1001"]["0"].size(), 3u);
    EXPECT_FALSE(payload.contains("2001"));
    EXPECT_EQ(payload["1001"]["0"][0]["Id"], 1);
}

// A server whose every merge pass turns the first white piece green, consumes the two other whites
// and the green of the pass before, and hands out three new whites, so something stays mergeable.
class MergeAllServer : public EquipMerge {
protected:
    std::string Pass(bool success) {
        ++passes;
        nlohmann::json all = nlohmann::json::object();
        nlohmann::json merged = nlohmann::json::array();
        // Passes 1 to 4 turn pieces 1, 4, 7 and 10 green. Each pass adds the three ids that
        // follow: after pass 1 these are 4, 5 and 6, and the first of them is the next green.
        const int green = 1 + 3 * (passes - 1);
        merged.push_back({{"Id", green}, {"EquipId", 1001}, {"Quality", 1}, {"Level", 1}});
        all[std::to_string(green)] = merged[0];
        for (int w = green + 3; w < green + 6; ++w)
            all[std::to_string(w)] = {{"Id", w}, {"EquipId", 1001}, {"Quality", 0}, {"Level", 1}};
        // The payload is JSON text inside the JSON reply, so the merged list is dumped by itself
        // first. A failed reply still carries that list, and the client must not count it.
        nlohmann::json reply = {{"IsSuccess", success}, {"Payload", merged.dump()}};
        // The bag sent back holds only this pass's green and its new whites, so the greens of
        // earlier passes are no longer in it.
        if (success) reply["Equips"] = {{"AllEquipDic", all}};
        return reply.dump();
    }
    int passes = 0;
};

// A depth of three means one pass plus three further ones. Each needs its own reply, so the frames
// must be stepped until the callback has run.
TEST_F(MergeAllServer, DepthThreeSendsFourPassesAndDropsWhatALaterPassConsumed) {
    Own({Piece(1, 1001, 0), Piece(2, 1001, 0), Piece(3, 1001, 0)});
    server->Register("equip_handler", [this](const std::string&) { return Pass(true); });
    // An unset value means that the callback has not run yet, which an empty list could not tell
    // apart from a merge without results.
    std::optional<std::vector<int>> result;
    EquipSystem::MergeAllLowEquips(3, {}, [&](std::vector<EquipDynamicData>& merged) {
        result.emplace();
        for (const auto& piece : merged) result->push_back(piece.Id);
    });
    // Stops at the first result, and after ten frames at the latest, so a callback that never
    // comes shows as a failure and not as an endless loop.
    for (int frame = 0; frame < 10 && !result; ++frame) Answer();
    EXPECT_EQ(server->CallsOf("equip_handler").size(), 4u);
    ASSERT_TRUE(result);
    // The greens of passes 1 to 3 were consumed by the pass after.
    EXPECT_EQ(*result, (std::vector<int>{10}));
    const auto first = nlohmann::json::parse(server->CallsOf("equip_handler")[0].Payload.value());
    EXPECT_EQ(first["handlerName"], "MergeAllLowEquips");
}

TEST_F(MergeAllServer, AFailedPassEndsTheLoop) {
    Own({Piece(1, 1001, 0), Piece(2, 1001, 0), Piece(3, 1001, 0)});
    server->Register("equip_handler", [this](const std::string&) { return Pass(false); });
    bool finished = false;
    EquipSystem::MergeAllLowEquips(3, {}, [&](std::vector<EquipDynamicData>& merged) {
        finished = true;
        EXPECT_TRUE(merged.empty());
    });
    // Runs all ten frames without stopping early, which gives a wrongly sent second pass time to
    // show up in the call count.
    for (int frame = 0; frame < 10; ++frame) Answer();
    EXPECT_TRUE(finished);
    EXPECT_EQ(server->CallsOf("equip_handler").size(), 1u);
}

TEST_F(EquipMerge, ALevelUpNeedsRoomBelowTheCapTheMaterialsAndTheCoins) {
    auto grow = std::make_shared<EquipGrowFactor>();
    grow->Type = EquipPartType::Weapon;
    grow->QualityGrowInfos = std::vector<QualityGrowInfo>{{10, 1, 5}};
    EquipSystem::EquipGrowFactorDic[EquipPartType::Weapon] = grow;
    struct Case {
        const char* name;
        int level, materials, coins;
        bool want;
    };
    // Level 3 costs 3 materials and 30 coins; the cap is 5.
    for (const Case& c : {Case{"enough", 3, 3, 30, true}, Case{"at the cap", 5, 99, 999, false},
                          Case{"a material short", 3, 2, 30, false}, Case{"a coin short", 3, 3, 29, false}}) {
        auto& block = Own({Piece(1, 1001, 0, c.level)});
        block.LevelUpItemDic = std::map<int, int>{{101, c.materials}};
        UserData::userCurrencies.emplace();
        UserData::userCurrencies->Coin = c.coins;
        EXPECT_EQ(EquipSystem::CheckEquipCanLevelUp(1), c.want) << c.name;
    }
    // No piece has this unique id, which is a plain no as well.
    EXPECT_FALSE(EquipSystem::CheckEquipCanLevelUp(42));
}

TEST_F(EquipMerge, DowngradesGiveBackWhatTheLevelsAndTheMergesCost) {
    // Reduces each reward to type, item id, count and quality, so that whole lists, order
    // included, can be compared at once.
    auto types = [](const std::vector<RewardInfo>& rewards) {
        std::vector<std::tuple<RewardType, int, int, int>> out;
        for (const auto& r : rewards) out.emplace_back(r.Type, r.ItemId, r.Count, r.Quality);
        return out;
    };
    using T = std::vector<std::tuple<RewardType, int, int, int>>;
    // A piece at level 1 has had nothing spent on it, so there is nothing to show, not even the
    // piece. The same holds for a kind without a row, even at level 5.
    EXPECT_TRUE(EquipSystem::GetLevelDownEquipShowRewards(Piece(1, 1001, 3, 1)).empty());
    EXPECT_TRUE(EquipSystem::GetLevelDownEquipShowRewards(Piece(1, 4242, 3, 5)).empty());
    // Levels 1 to 4: materials 1 + 2 + 3 + 4, coins 10 + 20 + 30 + 40.
    EXPECT_EQ(types(EquipSystem::GetLevelDownEquipShowRewards(Piece(1, 1001, 3, 5))),
              (T{{RewardType::Equip, 1001, 0, 3}, {RewardType::EquipLevelUpMaterial, 101, 10, 0}, {RewardType::Coin, 0, 100, 0}}));
    // Purple1 steps back to Purple. What is returned follows the Purple merge rule, three items of
    // the same part, handed out as three of the weapon material 231 whatever was consumed at the
    // time.
    EquipSystem::EquipQualityDownInfoDic = {{Q::Purple1, Q::Purple}};
    EXPECT_EQ(types(EquipSystem::GetQualityDownEquipShowRewards(Piece(1, 1001, 4, 5))),
              (T{{RewardType::Equip, 1001, 0, 3},
                 {RewardType::EquipMergeMaterial, 231, 3, 0},
                 {RewardType::EquipLevelUpMaterial, 101, 10, 0},
                 {RewardType::Coin, 0, 100, 0}}));
    // At level 1 the two level refunds disappear, and the quality refund stays.
    EXPECT_EQ(types(EquipSystem::GetQualityDownEquipShowRewards(Piece(1, 1001, 4, 1))),
              (T{{RewardType::Equip, 1001, 0, 3}, {RewardType::EquipMergeMaterial, 231, 3, 0}}));
    // Purple has no entry in the downgrade table, so nothing is offered although its levels cost
    // something.
    EXPECT_TRUE(EquipSystem::GetQualityDownEquipShowRewards(Piece(1, 1001, 3, 5)).empty());
}

TEST_F(EquipMerge, TheWeightedDropYieldsOnlyQualitiesWithWeight) {
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::InitState(7);
    std::vector<float> onlyOrange(15, 0.0f);
    // Weights are indexed by quality number, and 6 is Orange. As the only weight above zero, it
    // must win each of the fifty draws.
    onlyOrange[6] = 5;
    for (int draw = 0; draw < 50; ++draw) {
        const auto drop = EquipSystem::GetDropEquip(onlyOrange);
        ASSERT_TRUE(drop) << draw;
        EXPECT_EQ(drop->Quality, static_cast<int>(Q::Orange));
        EXPECT_NE(drop->Info, nullptr);
    }
    // When no quality has any weight there is no drop at all, and no fallback to the first
    // quality.
    EXPECT_FALSE(EquipSystem::GetDropEquip(std::vector<float>(15, 0.0f)));
    // Only one level-up item is in the tables, so the random pick has to be it.
    EXPECT_EQ(EquipSystem::GetDropItem()->Id, 101);
    // Either Purple material may come up; 231 and 232 both give 23 when divided by ten.
    EXPECT_EQ(EquipSystem::GetRandomMergeMaterialId(3) / 10, 23);
    // No material has quality 9, and 0 is the answer for nothing found.
    EXPECT_EQ(EquipSystem::GetRandomMergeMaterialId(9), 0);
}

}  // namespace
