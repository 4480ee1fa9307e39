// The summer event: what the board hears after a stage change, the skip setting's default, the shop's
// lookups and the shipped tables.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeOptions.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

// Records the names of the two board events in the order they arrive, so a test can tell which one
// was raised and that nothing else from the pair followed.
class Summer : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        // The name is captured by value. It points to a string literal, so it stays valid after
        // the loop ends.
        for (const char* name : {"EventSummerAniCreat", "EventFreshTouchItem"})
            EventDispatcher::AddEventListener(name, EventHandler<>(this, [this, name] { heard.push_back(name); }));
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // As a member it is built before SetUp runs and outlives TearDown, so both resets happen with
    // a runtime present.
    engine::Runtime runtime;
    std::vector<std::string> heard;
};

// Stages 1 and 2 raise the animation event, stage 3 the refresh, and stage 4 or no stage raises
// neither. With skipping on, the refresh comes even when there is no summer data, so that answer
// does not depend on a stage.
TEST_F(Summer, AStageChangeAnimatesTheFirstTwoStagesUnlessSkipping) {
    const struct {
        bool skip;
        std::optional<int> stage;
        std::vector<std::string> heard;
    } cases[] = {
        {false, 1, {"EventSummerAniCreat"}}, {false, 2, {"EventSummerAniCreat"}}, {false, 3, {"EventFreshTouchItem"}},
        {false, 4, {}}, {false, std::nullopt, {}}, {true, 2, {"EventFreshTouchItem"}}, {true, std::nullopt, {"EventFreshTouchItem"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.skip) + " stage " + std::to_string(c.stage.value_or(-1)));
        heard.clear();
        SummerSystem::IsSkipAni = c.skip;
        // A fresh activity block drops the stage of the previous row. A row without a stage
        // therefore has the block but no summer data in it.
        UserData::userActivityData.emplace();
        if (c.stage) UserData::userActivityData->SummerSurfData.emplace().SummerStage = *c.stage;
        SummerSystem::LevelStage();
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(Summer, SkippingIsOnUnlessZeroIsStored) {
    // Starts from the opposite value, so the true below can only come from loading.
    SummerSystem::IsSkipAni = false;
    SummerSystem::LoadUserData();
    EXPECT_TRUE(SummerSystem::IsSkipAni) << "nothing stored";
    UserPrefsX::SetInt(Texts::PPKey_IsSummerSkipAni, 0);
    SummerSystem::LoadUserData();
    EXPECT_FALSE(SummerSystem::IsSkipAni);
    // Takes the stored zero away again, so it cannot decide the setting for a later reader of the
    // preferences.
    UserPrefsX::DeleteKey(Texts::PPKey_IsSummerSkipAni);
}

TEST(SummerTables, TheShippedTablesLoadAndOnlyOffersWithAProductAreLookedUpByIt) {
    StaticsRegistry::ResetAll();
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    engine::Runtime runtime(options);
    engine::LogCapture logs;
    SummerSystem::LoadStaticDatas();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
    // Equal sizes mean that no two exchange rows share a key, as a repeated key would shrink the
    // dictionary.
    EXPECT_EQ(SummerSystem::exchangeDic.size(), SummerSystem::exchangeDatas.size());
    EXPECT_FALSE(SummerSystem::MissionStaticDataDic.empty());
    // The next line calls it, so the test stops here if it was never set. That line compares
    // addresses: the user data must see this very table and not a copy.
    ASSERT_TRUE(UserData::SummerMissionStaticDataDic) << "the quests of the record are bound to this table";
    EXPECT_EQ(UserData::SummerMissionStaticDataDic(), &SummerSystem::MissionStaticDataDic);
    int withoutProduct = 0;
    for (const auto& offer : SummerSystem::ShopStaticDatas) {
        // The index is keyed by the offer's address, and at() throws if an offer was left out.
        EXPECT_EQ(SummerSystem::ShopInfoDic.at(offer.get()), offer->Id);
        if (!offer->PlayId.empty()) continue;
        ++withoutProduct;
        EXPECT_FALSE(SummerSystem::ActivityShopInfoDic.contains(offer->PlayId));
        EXPECT_FALSE(SummerSystem::ShopIndexDic.contains(offer->PlayId));
    }
    EXPECT_GE(withoutProduct, 1) << "the table keeps such an offer";
    // Each offer is either in the product index or counted as having no product. The sum matches
    // only if no two offers share a product id.
    EXPECT_EQ(SummerSystem::ShopIndexDic.size() + withoutProduct, SummerSystem::ShopStaticDatas.size());
    EXPECT_EQ(SummerSystem::ShopDailyCountList, (std::vector<int>{1, 3}));
    StaticsRegistry::ResetAll();
}

}  // namespace
