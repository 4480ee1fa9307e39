// Special packages: the stored choices and the rewards they give, the purchases left, the buy-days
// rewards that wait, a purchase completed locally, and the shipped tables.
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeOptions.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/player/UserData.h"

namespace {

// Sets only the type and the count and leaves the rest of the reward at its defaults.
RewardInfo Reward(RewardType type, int count) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    return reward;
}

// Pack 7: a fixed coin reward in slot 1, three choices in slot 2, two in slot 3.
class SpecialPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop system and the user data live in statics, so they are reset before each test as
        // well as after it.
        StaticsRegistry::ResetAll();
        pack.Id = 7;
        pack.Limit = 3;
        pack.FixedRewards = std::map<int, RewardInfo>{{1, Reward(RewardType::Coin, 100)}};
        pack.ChoiceRewards = std::map<int, std::vector<RewardInfo>>{
            {2, {Reward(RewardType::Diamond, 1), Reward(RewardType::Diamond, 2), Reward(RewardType::Diamond, 3)}},
            {3, {Reward(RewardType::SliverKey, 1), Reward(RewardType::SliverKey, 2)}}};
        // Registers a copy, so a test that later edits a pack of its own does not change what a
        // lookup of id 7 finds.
        SpecialPackageSystem::SpecialPackageInfoDicById[7] = std::make_shared<SpecialPackageInfo>(pack);
        // Choose and most tests write straight through this block, so it has to hold a value
        // before they run.
        UserData::userShopData.emplace();
    }
    void TearDown() override {
        // Listeners may capture a test's locals by reference, and those are gone by now. Dropping
        // them first keeps the reset from reaching a stale one.
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // Replaces the stored choices of all packs with those of pack 7. Each entry maps a slot to a
    // zero-based index into that slot's list.
    void Choose(std::map<int, int> choices) {
        UserData::userShopData->SpecialPackageUserChoiceDic = std::map<int, std::map<int, int>>{{7, std::move(choices)}};
    }
    // The counts differ within each slot, so the list of counts tells which choices were given and
    // in what order.
    static std::vector<int> Counts(const std::vector<RewardInfo>& rewards) {
        std::vector<int> counts;
        for (const auto& reward : rewards) counts.push_back(reward.Count);
        return counts;
    }
    SpecialPackageInfo pack;
};

// A row's counts begin with the fixed 100 and go on in slot order. With slot 2 at index 1 and slot
// 3 at index 0, the lists give counts 2 and 1, hence 100, 2, 1. One chosen slot is enough for the
// pack to count as filled. Index 3 is past slot 2's three entries and index -1 is before them.
// Both add nothing, but only the negative one leaves the pack unfilled.
TEST_F(SpecialPackage, TheStoredChoicesFillThePackAndGiveTheirRewards) {
    const struct {
        const char* what;
        std::optional<std::map<int, int>> choices;
        bool filled;
        std::vector<int> counts;
    } cases[] = {
        {"nothing chosen", std::nullopt, false, {100}},
        {"one slot chosen, the other not", std::map<int, int>{{2, 2}}, true, {100, 3}},
        {"both chosen", std::map<int, int>{{2, 1}, {3, 0}}, true, {100, 2, 1}},
        {"the first entry is a choice", std::map<int, int>{{3, 0}}, true, {100, 1}},
        {"an index past the list adds nothing", std::map<int, int>{{2, 3}}, true, {100}},
        {"a negative index adds nothing", std::map<int, int>{{2, -1}}, false, {100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's choices, so the row without choices runs with no dictionary at
        // all.
        UserData::userShopData->SpecialPackageUserChoiceDic.reset();
        if (c.choices) Choose(*c.choices);
        EXPECT_EQ(SpecialPackageSystem::CheckIsFilledRewards(pack), c.filled);
        EXPECT_EQ(Counts(SpecialPackageSystem::GetAllFilledRewards(pack)), c.counts);
    }
    // The last row's index -1 is still stored here. The pack counts as filled all the same,
    // because without choice rewards there is nothing for the stored choices to satisfy.
    SpecialPackageInfo fixedOnly = pack;
    fixedOnly.ChoiceRewards.reset();
    EXPECT_TRUE(SpecialPackageSystem::CheckIsFilledRewards(fixedOnly)) << "nothing to choose";
}

TEST_F(SpecialPackage, PurchasesLeftAreTheLimitLessThisCyclesPurchases) {
    EXPECT_EQ(SpecialPackageSystem::GetRewardRemainTimes(7), 3) << "not bought";
    // Two of the three allowed purchases are used, so 3 - 2 = 1 is left.
    UserData::userShopData->SpecialPackageBuyTimes = std::map<int, int>{{7, 2}};
    EXPECT_EQ(SpecialPackageSystem::GetRewardRemainTimes(7), 1);
    EXPECT_EQ(SpecialPackageSystem::GetRewardRemainTimes(8), 0) << "no such pack";
    // The pack's limit comes from the static table, so it still answers 3 without user data. The
    // accessors fall back to an empty map and a default date instead of failing.
    UserData::userShopData.reset();
    EXPECT_EQ(SpecialPackageSystem::GetRewardRemainTimes(7), 3) << "no shop block: nothing bought";
    EXPECT_TRUE(SpecialPackageSystem::SpecialPackageBuyTimes().empty());
    EXPECT_EQ(SpecialPackageSystem::SpecialPackageLastBuyDay(), DateTime());
}

TEST_F(SpecialPackage, ABuyDaysRewardWaitsFromItsDaysUntilClaimed) {
    // The second number of each entry is the days it needs, here 3 and 7. At 5 bought days the
    // first is reached and still unclaimed, so something waits.
    SpecialPackageSystem::SpecialPackageBuyDaysRewards = {{1, 3, {}}, {2, 7, {}}};
    UserData::userShopData->SpecialPackageAdditionalBuyDays = 5;
    EXPECT_TRUE(SpecialPackageSystem::CheckHasDontGetBuyDaysReward());
    // The claimed list holds day counts, not the entries' first numbers: 3 settles the reward that
    // needs 3 days.
    UserData::userShopData->SpecialPackageBuyDaysRewardHasGet = std::vector<int>{3};
    EXPECT_FALSE(SpecialPackageSystem::CheckHasDontGetBuyDaysReward()) << "7 days not reached";
    UserData::userShopData->SpecialPackageAdditionalBuyDays = 7;
    EXPECT_TRUE(SpecialPackageSystem::CheckHasDontGetBuyDaysReward()) << "exactly 7";
    UserData::userShopData.reset();
    EXPECT_FALSE(SpecialPackageSystem::CheckHasDontGetBuyDaysReward());
}

// The event carries the rewards passed to the call, count 5, and not the pack's own fixed 100. A
// product missing from the product index raises no event.
TEST_F(SpecialPackage, AMoneyPurchaseCompletesOnlyAPaidPacksProduct) {
    std::vector<std::vector<RewardInfo>> bought;
    EventDispatcher::AddEventListener(Texts::EventOnBuySpecialPackage,
                                      EventHandler<std::vector<RewardInfo>>(this, [&](std::vector<RewardInfo> r) { bought.push_back(r); }));
    // A separate copy gets the product id, so the pack registered under id 7 stays without one.
    auto paid = std::make_shared<SpecialPackageInfo>(pack);
    paid->PlayId = "qx_pack";
    SpecialPackageSystem::SpecialPackageInfoDicByPid["qx_pack"] = paid;
    SpecialPackageSystem::MoneyBuySpecialPackage("qx_other", {Reward(RewardType::Coin, 1)});
    EXPECT_TRUE(bought.empty());
    SpecialPackageSystem::MoneyBuySpecialPackage("qx_pack", {Reward(RewardType::Coin, 5)});
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(Counts(bought[0]), std::vector<int>{5});
}

TEST(SpecialPackageTables, TheShippedPacksIndexByIdAndThePaidOnesByProduct) {
    StaticsRegistry::ResetAll();
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    engine::Runtime runtime(options);
    // Capturing has to start before the load, or warnings about the tables would not be counted.
    engine::LogCapture logs;
    SpecialPackageSystem::LoadStaticDatas();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
    std::size_t packs = 0;
    // Adds up the packs of every cycle. The index by id has the same size only if no id occurs
    // twice, since a repeated id would fill one entry.
    for (const auto& [cycle, list] : SpecialPackageSystem::SpecialPackageInfosByCycle) packs += list.size();
    EXPECT_EQ(SpecialPackageSystem::SpecialPackageInfosByCycle.size(), 3u);
    EXPECT_EQ(SpecialPackageSystem::SpecialPackageInfoDicById.size(), packs);
    for (const auto& [pid, pack] : SpecialPackageSystem::SpecialPackageInfoDicByPid) {
        EXPECT_FALSE(pack->IsAD) << pid;
        EXPECT_EQ(pack->PlayId, pid);
    }
    EXPECT_LT(SpecialPackageSystem::SpecialPackageInfoDicByPid.size(), packs) << "video packs have no product";
    EXPECT_FALSE(SpecialPackageSystem::SpecialPackageBuyDaysRewards.empty());
    // Removes the shipped tables from the statics while the runtime still exists, so that later
    // tests do not find them.
    StaticsRegistry::ResetAll();
}

}  // namespace
