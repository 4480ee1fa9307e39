/*
 * Checks the price texts shown in the shop and the jump from a task to the place where it is done.
 * Prices are looked for in ShopSystem::Products, then in GameDataManager::ProductDescs, then in
 * the caller's fallback; jumps end in a tab switch, an event, a tip or nothing. Both read static
 * state, which the fixture sets before a test and clears after it.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "tests/support/OpenModules.h"

namespace {

class Price : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        StaticDatas::CNVersion = true;
        GameDataManager::ProductDescs.emplace();
        (*GameDataManager::ProductDescs)["qx_table"] = std::make_shared<ProductDesc>(ProductDesc{"qx_table", "T", "", 1250});
    }
    void TearDown() override {
        // Tests leave lambdas in SwitchBottomMenu and in the dispatcher that refer to their local
        // variables, so both must be emptied before anything calls them again.
        ShopSystem::Products.clear();
        GameHelper::SwitchBottomMenu = nullptr;
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
};

TEST_F(Price, TheStoreThenTheTableThenTheFallbackPriceIsShown) {
    ShopSystem::Products["qx_store"] = ProductInfo{"qx_store", "", "", "HK$", "HK$48.00", 4800, ""};
    struct Case {
        const char* product;
        int fallback;
        float factor;
        const char* format;
        const char* price;
        const char* struck;
        bool known;
    };
    // Amounts are in hundredths. The plain price drops trailing zeros, so 1250 reads ￥12.5, while
    // the struck one is amount times factor with two decimals: 1250 times 1.5 gives ￥18.75. A
    // store price is shown as its own text, and 4800 times 2 gives HK$96.00. The format wraps the
    // plain price alone, and the result is false when the fallback was needed.
    const Case cases[] = {
        {"qx_unknown", 600, 2.0f, "", "￥6", "￥12.00", false},
        {"qx_table", 600, 1.5f, "", "￥12.5", "￥18.75", true},
        {"qx_table", 0, 1.0f, "仅需{0}!", "仅需￥12.5!", "￥12.50", true},
        {"qx_store", 600, 2.0f, "", "HK$48.00", "HK$96.00", true},
        {"qx_unknown", 1999, 1.0f, "", "￥19.99", "￥19.99", false},
    };
    for (const Case& c : cases) {
        engine::ui::Text price, struck;
        EXPECT_EQ(GameHelper::PriceShow(c.product, &price, c.fallback, &struck, c.factor, c.format), c.known) << c.product;
        EXPECT_EQ(price.text, c.price) << c.product;
        EXPECT_EQ(struck.text, c.struck) << c.product;
    }
    EXPECT_EQ(GameHelper::PriceById("qx_unknown", 600), "￥6");
}

TEST_F(Price, GoToOpensTheTaskPlaceOnlyWhenItsModuleIsOpen) {
    std::vector<std::string> seen;
    GameHelper::SwitchBottomMenu = [&](GameHelper::MainUIBottomMenuType tab, int page) {
        seen.push_back("tab " + std::to_string(static_cast<int>(tab)) + "/" + std::to_string(page));
    };
    for (const char* event : {Texts::EventOpenPatrolUI, Texts::EventOpenMonthCardUI}) {
        EventDispatcher::AddEventListener(event, EventHandler<>(this, [&seen, event] { seen.push_back(event); }));
    }
    EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                      EventHandler<std::string>(this, [&](std::string tip) { seen.push_back("tip " + tip); }));
    struct Case {
        SurvivalCompleteType type;
        std::vector<ModuleType> open;
        std::vector<std::string> seen;
    };
    const std::string locked = "tip " + Texts::String_Islocked();
    // MergeEquip stays locked although Shop is open, so a jump asks for its own module.
    // SeniorMonthCard works with none open and switches the tab before its event; Level does
    // nothing, not even a tip.
    const Case cases[] = {
        {SurvivalCompleteType::GetOfflineReward, {}, {locked}},
        {SurvivalCompleteType::GetOfflineReward, {ModuleType::Patrol}, {Texts::EventOpenPatrolUI}},
        {SurvivalCompleteType::ShopProps, {ModuleType::Shop}, {"tab 0/3"}},
        {SurvivalCompleteType::MergeEquip, {ModuleType::Shop}, {locked}},
        {SurvivalCompleteType::SeniorMonthCard, {}, {"tab 2/0", Texts::EventOpenMonthCardUI}},
        {SurvivalCompleteType::Level, {}, {}},
    };
    for (const Case& c : cases) {
        seen.clear();
        testsupport::OpenModules(c.open);
        GameHelper::DoGotoTarget(c.type);
        EXPECT_EQ(seen, c.seen) << static_cast<int>(c.type);
    }
    EXPECT_EQ(locked, "tip 未解锁");

    seen.clear();
    testsupport::OpenModules({ModuleType::Patrol});
    UserData::GotoInfos = std::map<std::string, SurvivalCompleteType>{{"card7", SurvivalCompleteType::GetOfflineRewardNow}};
    GameHelper::GotoScene("card7");
    // An unknown or empty id is ignored without a tip.
    GameHelper::GotoScene("unknown");
    GameHelper::GotoScene("");
    EXPECT_EQ(seen, std::vector<std::string>{Texts::EventOpenPatrolUI});
    UserData::GotoInfos.reset();
}

}  // namespace
