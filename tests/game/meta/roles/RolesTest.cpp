// Roles over the level table and the equipment block: levels and their rows, the two maxima, stars,
// unlocking by pieces, the core and shown HP and attack, the reset refund and the purchases.
#include <nlohmann/json.hpp>

#include "game/data/CurrencyType.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "tests/game/meta/roles/RolesFixture.h"

namespace {

// Adds a 30-row level table and a troop with 1000 HP and 100 attack, round numbers from which the
// expected values can be worked out by hand. Actor and Own then describe the role records and what
// the player holds.
class Roles : public RolesTest {
protected:
    void SetUp() override {
        RolesTest::SetUp();
        // Row i: costs 10 + i coins and i experience, gives 100 * (i + 1) HP and i + 1 attack.
        TroopSystem::TroopLevelInfos.emplace();
        // The row index is one below its LV, so a stored level n points at the row that the next
        // level-up pays for. The last row, index 29, is LV 30 and costs 39 coins and 29
        // experience, for 3000 HP and 30 attack.
        for (int i = 0; i < 30; ++i) TroopSystem::TroopLevelInfos->push_back({i + 1, 10 + i, i, i + 1, 100 * (i + 1)});
        troop.Id = 101;
        troop.Info.emplace().maxHp = 1000;
        troop.Attack = 100;
    }
    // Adds a role record and hands it back for the test to fill in further. Records are appended,
    // so a second call with the same id adds another entry instead of replacing the first, which
    // is why tests that rebuild a role in a loop clear the dictionary first.
    static std::shared_ptr<ActorInfo> Actor(int id, bool isS = false) {
        auto actor = std::make_shared<ActorInfo>();
        actor->Id = id;
        actor->IsS = isS;
        TroopSystem::ActorInfoDic.emplace_back(id, actor);
        return actor;
    }
    static RoleLevelBuff Buffs(std::vector<int> ids, bool global = false) {
        RoleLevelBuff buff;
        buff.BuffIds = std::move(ids);
        buff.IsGlobal = global;
        return buff;
    }
    // Replaces ownership, levels and stars together. Left-out maps become empty, so a case never
    // inherits levels or stars from the one before, but pieces and the selected role stay as they
    // were.
    static void Own(std::vector<int> ids, std::map<int, int> levels = {}, std::map<int, int> stars = {}) {
        Equips().OwnedTroopIds = std::move(ids);
        Equips().TroopLevelDic = std::move(levels);
        Equips().TroopStarDic = std::move(stars);
    }
    TroopInfo troop;
};

// Having no stored level counts as level 0: there is no current row yet, and the next one is the
// first of the table.
TEST_F(Roles, ARoleWithoutALevelEntryIsAtLevelZeroWithTheFirstRowNext) {
    Own({101});
    EXPECT_EQ(TroopSystem::GetTroopLevel(101), 0);
    EXPECT_EQ(TroopSystem::GetTroopCurrentLevelInfo(101), nullptr);
    // This has to be an assertion that stops the test, because the next line dereferences the row.
    ASSERT_NE(TroopSystem::GetTroopNextLevelInfo(101), nullptr);
    EXPECT_EQ(TroopSystem::GetTroopNextLevelInfo(101)->LV, 1);
    // Without the block every reading is 0, false or none.
    UserData::userEquipData.reset();
    EXPECT_EQ(TroopSystem::GetTroopStar(101), 0);
    EXPECT_EQ(TroopSystem::GetTroopPieceCount(101), 0);
    EXPECT_FALSE(TroopSystem::CheckTroopOwned(101));
    EXPECT_TRUE(TroopSystem::OwnedTroopIds().empty());
}

// Two limits apply. The player's level caps a role once its stored level plus one reaches it, so
// player 5 stops at stored 4, and the table's end caps it at stored 30. The real maximum is true
// for the table's end alone. At that end the next row stays the last one, LV 30, instead of
// becoming none.
TEST_F(Roles, ARoleLevelsUpToTheTableEndAndNeverPastItsOwner) {
    struct Case {
        const char* name;
        int playerLevel, stored;
        bool maxLevel, realMax, canUpgrade;
        int nextRowLv;
    };
    const Case cases[] = {
        {"player 40, stored 29: row 29 is next", 40, 29, false, false, true, 30},
        {"player 40, stored 30: the table's end", 40, 30, true, true, false, 30},
        {"player 5, stored 4: at the owner's level", 5, 4, true, false, false, 5},
        {"player 5, stored 3", 5, 3, false, false, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stats().UserLevel = c.playerLevel;
        // The wallet holds far more than any row costs, so in these cases the level limits alone
        // decide whether an upgrade is possible.
        Wallet().Coin = 1000;
        Wallet().RoleExp = 1000;
        Own({101}, {{101, c.stored}});
        EXPECT_EQ(TroopSystem::CheckTroopMaxLevel(101), c.maxLevel);
        EXPECT_EQ(TroopSystem::CheckTroopRealMaxLevel(101), c.realMax);
        EXPECT_EQ(TroopSystem::CheckTroopCanUpgrade(101), c.canUpgrade);
        EXPECT_EQ(TroopSystem::GetTroopNextLevelInfo(101)->LV, c.nextRowLv);
    }
    // The costs of row 29 (39 coins, 29 experience) must be held; a role not owned never levels.
    Stats().UserLevel = 40;
    Own({101}, {{101, 29}});
    // Each currency is tried one short while the other suffices: 38 coins with the 1000 experience
    // left from the loop, then 39 coins with 28 experience. Holding exactly the cost is enough.
    Wallet().Coin = 38;
    EXPECT_FALSE(TroopSystem::CheckTroopCanUpgrade(101));
    Wallet().Coin = 39;
    Wallet().RoleExp = 28;
    EXPECT_FALSE(TroopSystem::CheckTroopCanUpgrade(101));
    Wallet().RoleExp = 29;
    EXPECT_TRUE(TroopSystem::CheckTroopCanUpgrade(101));
    // Role 101 keeps its level entry and the wallet still covers the cost, so the refusal comes
    // from ownership alone.
    Own({102}, {{101, 29}});
    EXPECT_FALSE(TroopSystem::CheckTroopCanUpgrade(101));
}

TEST_F(Roles, StarsAndUnlockingByPiecesFollowTheRoleRecord) {
    auto actor = Actor(101);
    // The list is indexed by the current star: going from star 0 costs 5 pieces and from star 1
    // costs 10. Its length is the highest star, here 2.
    actor->StarUpCostPieceCount = std::vector<int>{5, 10};
    actor->UnlockPieceCount = 20;
    // Roles 102 and 103 have no star costs, so they count as being at their highest star from star
    // 0 on. A role without any record, such as 104, does not.
    Actor(102)->UnlockPieceCount = 0;
    Actor(103)->UnlockPieceCount = 5;
    struct Case {
        const char* name;
        std::vector<int> owned;
        std::map<int, int> stars, pieces;
        int role;
        bool maxStar, canStarUp, canUnlock;
    };
    const Case cases[] = {
        {"star 0 with 5 pieces", {101}, {}, {{101, 5}}, 101, false, true, false},
        {"star 1 with 9 pieces", {101}, {{101, 1}}, {{101, 9}}, 101, false, false, false},
        {"star 2 is the highest", {101}, {{101, 2}}, {{101, 99}}, 101, true, false, false},
        {"not owned with the unlock pieces", {}, {}, {{101, 20}}, 101, false, false, true},
        {"not owned, one piece short", {}, {}, {{101, 19}}, 101, false, false, false},
        {"an unlock count of 0 never unlocks", {}, {}, {{102, 500}}, 102, true, false, false},
        {"no piece entry never unlocks", {}, {}, {}, 103, true, false, false},
        {"a role without a record", {104}, {}, {{104, 50}}, 104, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.owned, {}, c.stars);
        // Own leaves the pieces alone, so they are set for each case separately, including the
        // cases that need an empty map.
        Equips().OwnedTroopPieceDic = c.pieces;
        EXPECT_EQ(TroopSystem::CheckTroopMaxStar(c.role), c.maxStar);
        EXPECT_EQ(TroopSystem::CheckTroopCanStarUp(c.role), c.canStarUp);
        EXPECT_EQ(TroopSystem::CheckActorCanUnlock(c.role), c.canUnlock);
    }
    // HasActorCanUnlock asks whether any role can be unlocked. With nothing owned, role 103 with
    // exactly its 5 pieces is enough, and with 4 no role qualifies.
    Own({});
    Equips().OwnedTroopPieceDic = std::map<int, int>{{103, 5}};
    EXPECT_TRUE(TroopSystem::HasActorCanUnlock());
    Equips().OwnedTroopPieceDic = std::map<int, int>{{103, 4}};
    EXPECT_FALSE(TroopSystem::HasActorCanUnlock());
}

// The level row is added before the S factor is applied, and the result is cut to a whole number.
// At row 1 that gives (1000 + 200) * 1.2 = 1440 HP and (100 + 2) * 1.2 = 122.4, so 122 attack.
TEST_F(Roles, CoreValuesAddTheLevelRowAndScaleAnSGradeRole) {
    struct Case {
        const char* name;
        bool hasActor, isS;
        // No value means no level entry, which adds no row, while a stored 0 already adds row 0
        // with its 100 HP and 1 attack. A stored level past the table keeps the last row, 1000 +
        // 3000 = 4000 HP.
        std::optional<int> stored;
        int hp, attack;
    };
    const Case cases[] = {
        {"no role record", false, false, std::nullopt, 1000, 100},
        {"S grade, factor 1.2", true, true, std::nullopt, 1200, 120},
        {"not S", true, false, std::nullopt, 1000, 100},
        {"stored 0 takes row 0", true, false, 0, 1100, 101},
        {"stored 30 keeps row 29", true, false, 30, 4000, 130},
        {"S grade at row 1", true, true, 1, 1440, 122},
    };
    StaticDatas::SActorBasePropertiesFactor = 1.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Actor appends, so without clearing, the record of an earlier case would remain beside
        // the new one with a different grade.
        TroopSystem::ActorInfoDic.clear();
        if (c.hasActor) Actor(101, c.isS);
        Own({101}, c.stored ? std::map<int, int>{{101, *c.stored}} : std::map<int, int>{});
        EXPECT_EQ(TroopSystem::GetTroopCoreHp(&troop), c.hp);
        EXPECT_EQ(TroopSystem::GetTroopCoreAttack(&troop), c.attack);
    }
    EXPECT_EQ(TroopSystem::GetTroopCoreHp(nullptr), 0);
    EXPECT_EQ(TroopSystem::GetTroopCoreAttack(nullptr), 0);
}

// Flat amounts are added first, then the percentage scales the sum, and the additional kinds come
// last, unscaled. The first case is (1000 + 100) * 1.1 + 5 = 1215 HP.
TEST_F(Roles, ShownValuesCountLevelStarSkillAndWornPartBuffs) {
    Buff(1, BuffType::MaxHP, 100);
    Buff(2, BuffType::MaxHP, 0, 0.1f);
    Buff(3, BuffType::AdditionalHp, 5);
    Buff(4, BuffType::MaxHP, 50);
    Buff(5, BuffType::Attack, 10, 0.5f);
    Buff(6, BuffType::AdditionalAttack, 3);
    Buff(9, BuffType::MoveSpeed, 999);
    // No level rows: the core stays 1000 HP and 100 attack whatever the stored level.
    TroopSystem::TroopLevelInfos->assign(1, TroopLevelInfo{});
    struct Case {
        const char* name;
        // Run by the loop after the tables are cleared, since each setup adds its role records and
        // player block anew.
        std::function<void()> setUp;
        int hp, attack;
    };
    const Case cases[] = {
        {"1000, +100, 10 %, +5",
         [] {
             // Without a stored level the role is at 0, which already reaches level key 1, so all
             // three buffs of that entry count.
             Actor(101)->LevelBuffDic = std::map<int, RoleLevelBuff>{{1, Buffs({1, 2, 3})}};
             Own({101});
         },
         1215, 100},
        {"a key 2 level buff waits for stored level 1",
         [] {
             // A level buff counts up to the stored level plus one. At stored level 0 that limit
             // is 1, so key 2 is still out of reach.
             Actor(101)->LevelBuffDic = std::map<int, RoleLevelBuff>{{2, Buffs({4})}};
             Own({101});
         },
         1000, 100},
        {"the key 2 level buff at stored level 1",
         [] {
             // The same entry with the stored level raised to 1 lifts the limit to 2 and adds 50
             // HP.
             Actor(101)->LevelBuffDic = std::map<int, RoleLevelBuff>{{2, Buffs({4})}};
             Own({101}, {{101, 1}});
         },
         1050, 100},
        {"another role's buffs count only when global",
         [] {
             Actor(101);
             // Both keys are within reach of stored level 5, so the global flag alone separates
             // them: key 1 gives its 50 HP, and key 2 would have given 100 more.
             Actor(102)->LevelBuffDic = std::map<int, RoleLevelBuff>{{1, Buffs({4}, true)}, {2, Buffs({1})}};
             // The star buff is not global either, so its additional 3 attack must stay out of
             // role 101's values.
             Actor(102)->StarBuffDic = std::map<int, RoleLevelBuff>{{1, Buffs({6})}};
             Own({102}, {{102, 5}});
         },
         1050, 100},
        {"the selected role's highest star skill with a list, no lower one",
         [] {
             Actor(101);
             // Star 2 reaches key 3, but that entry has no buff list, so the choice falls back to
             // key 2: (100 + 10) * 1.5 = 165 attack. Key 1 would add 50 HP, and the unchanged 1000
             // shows that star skills don't stack.
             Actor(102)->StarSkillDic =
                 std::map<int, RoleLevelBuff>{{1, Buffs({4})}, {2, Buffs({5})}, {3, RoleLevelBuff{}}};
             Own({102}, {}, {{102, 2}});
             Equips().SelectedTroopId = 102;
         },
         1000, 165},
        {"a star skill of a role that is not selected",
         [] {
             Actor(101);
             // Star key 1 is within reach at star 0, so the skill is left out because its role is
             // not the selected one.
             Actor(102)->StarSkillDic = std::map<int, RoleLevelBuff>{{1, Buffs({5})}};
             Own({102});
             Equips().SelectedTroopId = 101;
         },
         1000, 100},
        {"kinds the screens do not show add nothing",
         [] {
             // Move speed is neither HP nor attack. Its large amount would be plain to see if it
             // leaked into either value.
             Actor(101)->LevelBuffDic = std::map<int, RoleLevelBuff>{{1, Buffs({9})}};
             Own({101});
         },
         1000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TroopSystem::ActorInfoDic.clear();
        // Dropping the whole block also forgets the selected role, which Own doesn't touch and
        // which would otherwise carry over into the next case.
        UserData::userEquipData.reset();
        c.setUp();
        int hp = 0, attack = 0;
        TroopSystem::GetTroopShownHpAndAttack(&troop, hp, attack);
        EXPECT_EQ(hp, c.hp);
        EXPECT_EQ(attack, c.attack);
    }
}

TEST_F(Roles, WornPartsAndReachedSetsJoinTheShownValuesAndAMissingBuffIsLogged) {
    Buff(1, BuffType::MaxHP, 100);
    Buff(2, BuffType::AdditionalHp, 5);
    Buff(3, BuffType::Attack, 7);
    TroopSystem::TroopLevelInfos->assign(1, TroopLevelInfo{});
    // Buff 7 is never registered. The entry is reached at level 0, so the lookup fails, gets
    // logged, and the remaining buffs still count.
    Actor(101)->LevelBuffDic = std::map<int, RoleLevelBuff>{{1, Buffs({7})}};
    // The worn and the shown part carry the same two buffs, so together they give twice 100 HP
    // plus twice 5 additional HP.
    auto worn = std::make_shared<SkinInfo>();
    worn->Id = 5;
    worn->Type = PartType::Head;
    worn->BuffIds = std::vector<int>{1};
    worn->ShowBuffIds = std::vector<int>{2};
    auto shown = std::make_shared<SkinInfo>();
    shown->Id = 6;
    shown->Type = PartType::Head;
    shown->BuffIds = std::vector<int>{1};
    shown->ShowBuffIds = std::vector<int>{2};
    for (const auto& part : {worn, shown}) SkinSystem::SkinInfoDic[part->Id] = part;
    auto set = std::make_shared<CostumeSetInfo>();
    // The set lists part 5 and not part 6, so its threshold of 1 is met by the worn part alone and
    // adds buff 3, which takes the attack from 100 to 107.
    set->CompatibleParts = {5};
    set->SetBuffs = {{1, {"", {3}}}};
    SkinSystem::CostumeSetInfos.emplace().push_back(set);
    Own({101});
    // One slot holds two ids: StatsId names the worn part and ShowId the one displayed. They
    // differ here so that the buffs of each can be counted.
    Equips().ActorUsedParts = std::map<int, JsonValue>{
        {101, nlohmann::json::parse(R"({"Head": {"Type": 1, "StatsId": 5, "ShowId": 6}})")}};
    int hp = 0, attack = 0;
    TroopSystem::GetTroopShownHpAndAttack(&troop, hp, attack);
    // Both parts give all their buffs here; the set's threshold 1 is reached by the worn part.
    EXPECT_EQ(hp, 1000 + 200 + 10);
    EXPECT_EQ(attack, 107);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "装备buff不存在: 7"), 1);
}

// The refund sums the rows below the given level. Level 3 pays back rows 0 to 2, which is 33 coins
// and 3 experience. A level past the table is held to its 30 rows, so 99 gives 300 + 435 = 735
// coins and 435 experience.
TEST_F(Roles, ResetRefundsTheLevelsBelowTheLevelReadBeforeTheRequest) {
    // With 0 stored, a refund worked out from the stored level would be nothing, so the amounts
    // must come from the level passed in.
    Own({101}, {{101, 0}});  // the reply has put the role back at 0
    struct Case {
        int levelBefore, coins, exp;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 10 + 11 + 12, 0 + 1 + 2}, Case{99, 30 * 10 + 435, 435}}) {
        SCOPED_TRACE(c.levelBefore);
        const auto rewards = TroopSystem::ResetRole(101, c.levelBefore);
        // Both rewards are returned even at level 0, with a count of 0, so the entries can be read
        // by position.
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[0].Type, RewardType::Coin);
        EXPECT_EQ(rewards[0].Count, c.coins);
        EXPECT_EQ(rewards[1].Type, RewardType::RoleExp);
        EXPECT_EQ(rewards[1].Count, c.exp);
    }
}

// The row is chosen by the level passed in, not by the stored 30. From 29 there is a row to pay
// for and both events fire; from 30 there is none, so neither does.
TEST_F(Roles, ALevelUpRecordsTheSpendingOfTheRowOfTheLevelReadBeforeTheRequest) {
    int coinEvents = 0, redDots = 0;
    // The event carries the currency's type, and counting coins alone keeps an update of another
    // currency from passing for the coin spending.
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, EventHandler<CurrencyType>(this, [&](CurrencyType type) {
                                           coinEvents += type == CurrencyType::Coin;
                                       }));
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [&] { ++redDots; }));
    // The reply has already put the role at 30, the table's end; the level-up was from 29.
    Own({101}, {{101, 30}});
    struct Case {
        int levelBefore;
        bool spent;
    };
    for (const Case& c : {Case{29, true}, Case{30, false}}) {
        SCOPED_TRACE(c.levelBefore);
        // The listeners stay registered through the loop, so the counters go back to zero or the
        // first case's events would count for the second.
        coinEvents = redDots = 0;
        TroopSystem::UpgradeTroopLevel(101, c.levelBefore);
        EXPECT_EQ(coinEvents > 0, c.spent);
        EXPECT_EQ(redDots > 0, c.spent);
    }
}

TEST_F(Roles, SelectingARoleAnswersAndTheTrialRoleStandsInForTheSelectedOne) {
    // The server refuses the request, which shows that the callback runs on failure too and that
    // the selected role then stays 101.
    server->Register("equip_handler", [](const std::string&) {
        return nlohmann::json{{"IsSuccess", false}}.dump();
    });
    Equips().SelectedTroopId = 101;
    int finished = 0;
    TroopSystem::UpdateSelectedActor(102, [&] { ++finished; });
    Answer();
    EXPECT_EQ(finished, 1);
    const auto sent = nlohmann::json::parse(server->CallsOf("equip_handler").at(0).Payload.value());
    EXPECT_EQ(sent["handlerName"], "SelectTroop");
    // The role id travels as text, so the payload is compared with a string and not with a number.
    EXPECT_EQ(sent["payload"], "102");
    EXPECT_EQ(TroopSystem::UsingSelectedTroopId(), 101);
    // The trial role takes precedence without changing the stored selection, and the end of a
    // battle drops it, which brings 101 back.
    TroopSystem::SetTrailTroopId(105);
    EXPECT_EQ(TroopSystem::UsingSelectedTroopId(), 105);
    TroopSystem::OnBattleEnd();
    EXPECT_EQ(TroopSystem::UsingSelectedTroopId(), 101);
}

TEST_F(Roles, AMoneyPurchaseGrantsTheRoleOrSkinOfItsProductAndOthersDoNothing) {
    auto actor = Actor(101);
    actor->UnlockPurchasePId = "role_101";
    // Purchases look a role up by its product id in a separate dictionary. Actor fills the one
    // keyed by role id, so this entry has to be added by hand.
    TroopSystem::ActorInfoDicByPid["role_101"] = actor;
    auto skin = std::make_shared<ActorSkinInfo>();
    skin->Id = 10101;
    skin->UnlockPurchasePId = "skin_10101";
    TroopSystem::ActorSkinInfoDicByPid["skin_10101"] = skin;
    std::vector<int> unlockedRoles, unlockedSkins;
    int shown = 0, boughtRole = 0, boughtSkin = 0;
    EventDispatcher::AddEventListener(Texts::EventOnUnlockActor, EventHandler<int>(this, [&](int id) { unlockedRoles.push_back(id); }));
    EventDispatcher::AddEventListener(Texts::EventOnUnlockActorSkin,
                                      EventHandler<int>(this, [&](int id) { unlockedSkins.push_back(id); }));
    EventDispatcher::AddEventListener(Texts::EventShowRewardUI, EventHandler<std::vector<RewardInfo>>(
                                                                    this, [&](const std::vector<RewardInfo>&) { ++shown; }));
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseBuyActor, EventHandler<>(this, [&] { ++boughtRole; }));
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseBuyActorSkin, EventHandler<>(this, [&] { ++boughtSkin; }));
    // A single default reward is enough, since the listener counts how often rewards are shown and
    // not what they hold.
    std::vector<RewardInfo> rewards(1);
    TroopSystem::MoneyBuyRole("role_101", rewards);
    TroopSystem::MoneyBuyActorSkin("skin_10101", rewards);
    // The product exists, but as a skin and not as a role. Of the five calls, the two whose
    // product matches the kind asked for unlock something, show rewards and raise their purchase
    // event.
    TroopSystem::MoneyBuyRole("skin_10101", rewards);
    TroopSystem::MoneyBuyActorSkin("nothing", rewards);
    TroopSystem::MoneyBuySkinGift("gift", rewards);
    // Comparing the whole list also catches a role unlocked twice or a wrong one added beside it.
    EXPECT_EQ(unlockedRoles, std::vector<int>{101});
    EXPECT_EQ(unlockedSkins, std::vector<int>{10101});
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(boughtRole, 1);
    EXPECT_EQ(boughtSkin, 1);
}

}  // namespace
