// Granting rewards the server already credited: which refreshes each type raises, that the red dots
// are recomputed once a frame however many rewards, and the choice-chest rules.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/CurrencyType.h"

#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/server/GameHelper.h"

namespace {

// Quality and the other fields stay at their initial values; the tests below set a gift bag's
// contents themselves.
RewardInfo Reward(RewardType type, int count, int itemId = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    return reward;
}

// Counts what a grant raised, by name.
class Rewards : public ::testing::Test {
protected:
    // Both currency events count under one key, so the tests see that the currency display is
    // refreshed and not through which event. Unlock events add the id to the key, which lets a
    // case check that the right actor or skin was announced.
    void SetUp() override {
        StaticsRegistry::ResetAll();
        GameEventManager::AddEventListener(GameEvents::UpdateCurrencyAll, EventHandler<>(this, [this] { ++raised["currency"]; }));
        GameEventManager::AddEventListener(GameEvents::UpdateCurrency,
                                           EventHandler<CurrencyType>(this, [this](CurrencyType) { ++raised["currency"]; }));
        GameEventManager::AddEventListener(GameEvents::ShowTalentPointCurrency,
                                           EventHandler<>(this, [this] { ++raised["talent"]; }));
        // The name is captured by value because the loop variable no longer exists when the event
        // is raised.
        for (const char* name : {Texts::EventOnUnlockActor, Texts::EventOnUnlockActorSkin, Texts::EventOnUnlockWeaponSkin})
            EventDispatcher::AddEventListener(name, EventHandler<int>(this, [this, name](int id) { raised[name + std::to_string(id)]++; }));
        EventDispatcher::AddEventListener(Texts::EventUpdateMainModuleUnlocked, EventHandler<>(this, [this] { ++raised["modules"]; }));
        EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [this] { ++raised["redDots"]; }));
        for (const char* name : {Texts::EventOpenSelectPropUI, Texts::EventOpenResetRoleUI})
            EventDispatcher::AddEventListener(name, EventHandler<RewardInfo>(this, [this, name](RewardInfo) { ++raised[name]; }));
    }
    // The listeners hold this fixture's address and are spread over two dispatchers. Both must be
    // emptied before the fixture is destroyed, or a later event would call into a dead object.
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // Ends the frame, where the red-dot pass runs.
    void EndFrame() { runtime.Step(0.02f); }

    engine::Runtime runtime;
    // A missing key means the event was never raised, so comparing the whole map also catches
    // unexpected events. Reading a key with [] inserts it with 0, which would upset such a
    // comparison made afterwards.
    std::map<std::string, int> raised;
};

// The flag controls some refreshes and not others. Experience refreshes the currency when asked,
// while equipment, keys, roles and skins raise their events even with the flag off. Pieces and
// props raise nothing even with it on.
TEST_F(Rewards, EachTypeRaisesItsRefreshes) {
    struct Case {
        RewardInfo reward;
        bool refresh;
        std::map<std::string, int> expected;
    };
    const std::vector<Case> cases = {
        {Reward(RewardType::Diamond, 5), false, {}},
        {Reward(RewardType::Coin, 5), true, {{"currency", 1}}},
        // Patrol income refreshes the coins whatever the caller asked.
        {Reward(RewardType::OfflineCoin, 2), false, {{"currency", 1}}},
        {Reward(RewardType::UserExp, 9), false, {}},
        {Reward(RewardType::UserExp, 9), true, {{"currency", 1}}},
        {Reward(RewardType::Equip, 1, 3001), false, {{"modules", 1}, {"redDots", 1}}},
        {Reward(RewardType::TalentPoint, 1), false, {{"talent", 1}, {"redDots", 1}}},
        {Reward(RewardType::GoldenKey, 1), false, {{"redDots", 1}}},
        {Reward(RewardType::Role, 1, 104), false, {{std::string(Texts::EventOnUnlockActor) + "104", 1}, {"redDots", 1}}},
        {Reward(RewardType::WeaponSkin, 1, 7), false,
         {{std::string(Texts::EventOnUnlockWeaponSkin) + "7", 1}, {"redDots", 1}}},
        {Reward(RewardType::RolePiece, 10, 104), true, {}},
        {Reward(RewardType::UserProp, 1, 2001), true, {}},
        {Reward(RewardType::WeaponPiece, 3), true, {}},
        {Reward(static_cast<RewardType>(60), 1), true, {}},
    };
    for (const Case& c : cases) {
        raised.clear();
        // PayReward may change the reward it is given, so it gets a copy and the table stays as
        // written.
        RewardInfo reward = c.reward;
        GameHelper::PayReward(reward, "胜利结算奖励", c.refresh);
        // The red dots are recomputed at the end of the frame, so the frame must end before the
        // map is compared. Otherwise the pass would be missing here and be counted in the next
        // case.
        EndFrame();
        EXPECT_EQ(raised, c.expected) << static_cast<int>(c.reward.Type) << " refresh " << c.refresh;
    }
}

// The outer bag has a count of 0, its inner bag holds a coin reward of -4 and a choice chest of 0,
// and each is treated as 1. Opening a bag goes down through bags inside it.
TEST_F(Rewards, CountsBelowOneAreGrantedAsOneAndGiftBagsOpenRecursivelyWithRefresh) {
    RewardInfo inner = Reward(RewardType::GiftBag, 1);
    inner.GiftBagReward = std::vector{Reward(RewardType::Coin, -4), Reward(RewardType::ChoiceEquips, 0, 55)};
    RewardInfo outer = Reward(RewardType::GiftBag, 0);
    outer.GiftBagReward = std::vector{inner, Reward(RewardType::Diamond, 2)};
    std::vector<RewardInfo> list{outer};
    GameHelper::PayReward(list, "邮件奖励", false);
    EndFrame();
    EXPECT_EQ(list[0].Count, 1);
    const auto& granted = *list[0].GiftBagReward;
    EXPECT_EQ((*granted[0].GiftBagReward)[0].Count, 1) << "the caller's records hold the raised counts";
    // The inner coin and the diamond both refresh although the caller asked for no refresh.
    EXPECT_EQ(raised["currency"], 2);
    // The choice chest is remembered by its item id, 55, even though it lay two bags deep with a
    // count of 0.
    EXPECT_EQ(BagSystem::NewChoiceChests, (std::vector<int>{55}));
}

// Each call grants 25 keys and 25 pieces of equipment, and both types ask for a red-dot pass. The
// two calls make 100 grants in one frame but must cause a single pass. The frame after it, without
// a grant, must add none.
TEST_F(Rewards, RedDotsAreRecomputedOnceAFrameHoweverManyRewards) {
    std::vector<RewardInfo> rewards;
    for (int i = 0; i < 50; ++i) rewards.push_back(Reward(i % 2 ? RewardType::Equip : RewardType::SliverKey, 1, 3001));
    GameHelper::PayReward(rewards, "邮件奖励", true);
    GameHelper::PayReward(rewards, "邮件奖励", true);
    EXPECT_EQ(raised["redDots"], 0) << "not before the frame ends";
    EndFrame();
    EXPECT_EQ(raised["redDots"], 1);
    EndFrame();
    EXPECT_EQ(raised["redDots"], 1);
    GameHelper::PayReward(rewards[0], "邮件奖励", true);
    EndFrame();
    EXPECT_EQ(raised["redDots"], 2) << "a later frame's grant gets its own pass";
}

// Uses no fixture, because the fixture's runtime lives for the whole test and this case needs one
// that ends early. The first runtime is destroyed before its frame ends, with a pass still due. If
// the mark for that pass stayed set, the next grant would take it as already arranged and no pass
// would ever run.
TEST(RedDots, APassLeftDueByAnEndedRuntimeDoesNotSilenceTheNext) {
    StaticsRegistry::ResetAll();
    int passes = 0;
    // The variable serves merely as an address that identifies the listener's owner.
    int owner = 0;
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(&owner, [&] { ++passes; }));
    RewardInfo equip = Reward(RewardType::Equip, 1, 3001);
    {
        engine::Runtime ended;
        GameHelper::PayReward(equip, "邮件奖励", true);
    }
    engine::Runtime next;
    GameHelper::PayReward(equip, "邮件奖励", true);
    next.Step(0.02f);
    // One pass and not two: the pass left over from the ended runtime is dropped, and the new
    // grant brings its own.
    EXPECT_EQ(passes, 1);
    EventDispatcher::Cleanup();
    StaticsRegistry::ResetAll();
}

// Whether a reward needs a choice or shows a random list is read from the flags in its prop record
// and not from its type name: ChoiceEquips has no flag set here and answers false to both. The
// info is shown when either of the two is true.
TEST_F(Rewards, ChestRules) {
    BagSystem::PropInfoDic[RewardType::ChoiceChest].IsChoiceChest = true;
    BagSystem::PropInfoDic[RewardType::RandomEquips].IsRandomChest = true;
    struct Case {
        RewardType type;
        bool choice, random;
    };
    for (const Case& c : {Case{RewardType::ChoiceChest, true, false}, Case{RewardType::RandomEquips, false, true},
                          Case{RewardType::ChoiceEquips, false, false}}) {
        EXPECT_EQ(GameHelper::CheckRewardNeedChoice(Reward(c.type, 1)), c.choice);
        EXPECT_EQ(GameHelper::CheckNeedShowRandomRewardList(Reward(c.type, 1)), c.random);
        EXPECT_EQ(GameHelper::CheckShowRewardInfo(Reward(c.type, 1)), c.choice || c.random);
    }

    for (RewardType type : {RewardType::HeadIcon, RewardType::ADTicket, RewardType::WeaponSkinChoiceChest, RewardType::ResetRole})
        GameHelper::DoUseBagRewardItem(Reward(type, 1));
    // Four items were used but two events are expected. Comparing the whole map also proves that
    // the other two uses raised nothing.
    EXPECT_EQ(raised, (std::map<std::string, int>{{Texts::EventOpenSelectPropUI, 1}, {Texts::EventOpenResetRoleUI, 1}}));

    const std::vector<RewardInfo> list{Reward(RewardType::Coin, 100), Reward(RewardType::ChoiceEquips, 1, 9),
                                       Reward(RewardType::RolePieceChoiceChest, 4, 8)};
    // Turns the chosen id into the reward to be paid. The equipment chest is removed from the list
    // and the chosen piece is appended at the end, so the size stays at 3 while the order of the
    // others is kept.
    const auto equip = GameHelper::ChoiceGeneratePayRewards(3005, list, list[1]);
    ASSERT_EQ(equip.size(), 3u);
    EXPECT_EQ(equip[0].Type, RewardType::Coin);
    EXPECT_EQ(equip[1].Type, RewardType::RolePieceChoiceChest) << "a role-piece box is not taken out";
    EXPECT_EQ(equip[2].Type, RewardType::Equip);
    EXPECT_EQ(equip[2].ItemId, 3005);
    EXPECT_EQ(equip[2].Quality, 3);
    const auto piece = GameHelper::ChoiceGeneratePayRewards(104, list, list[2]);
    ASSERT_EQ(piece.size(), 3u);
    EXPECT_EQ(piece[2].Type, RewardType::RolePiece);
    // The box was held 4 times, so the choice yields 4 pieces of the chosen role and not 1.
    EXPECT_EQ(piece[2].Count, 4);
}

}  // namespace
