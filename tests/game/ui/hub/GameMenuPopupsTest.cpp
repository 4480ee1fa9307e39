// The main menu's refresh through the placed root: the day's counter over the chain's stages, the
// switches and busy flags that stop it, the level-up and jump-target steps before it, and the rate
// prompt after a won battle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserShopData.h"
#include "game/player/UserStatsData.h"
#include "game/startup/GameLoader.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/hub/CommentPanel.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "game/ui/shop/ShopScreens.h"
#include "tests/game/ui/hub/MenuFixture.h"
#include "tests/support/OpenModules.h"

namespace menutest {
namespace {

// A root with the rate panel, sign-in open, a sign-in reward due today and the day's counter at 0.
class PopupChain : public MenuTest {
protected:
    PopupChain() {
        PlaceLoader();
        UserData::userShopData.emplace();
        UserData::userStatsData.emplace();
        GameDataManager::rewardInfoList.emplace();
        for (int day = 0; day < 7; ++day) GameDataManager::rewardInfoList->push_back(std::make_shared<RewardInfo>());
        StaticDatas::IsPopGift = true;
        StaticDatas::OpenRate = true;
        // Placed with sign-in still locked: the start-up refresh moves nothing, and each test's refresh
        // is the day's first.
        Place();
        EXPECT_EQ(UserData::IsFristGame, 0);
        testsupport::OpenModules({ModuleType::Sign});
        menu->CommentPanel = engine::Ref<CommentPanel>(CommentPanel::CreateLayout(menu->transform()));
    }
    ~PopupChain() override {
        FunctionOpenSystem::Load({});
        GameDataManager::rewardInfoList.reset();
        GameDataManager::FristRechargeRewardDic.reset();
    }
    bool SignInShown() const { return menu->SigninUI()->gameObject()->activeSelf(); }
    bool RateShown() const { return menu->CommentPanel->gameObject()->activeSelf(); }
    void CloseSignIn() {
        menu->SigninUI()->gameObject()->SetActive(false);
        EventDispatcher::TriggerEvent(Texts::EventCloseSigninUI);
    }
public:
    GameMenu& Menu() { return *menu; }
    // The first-recharge rewards still to give, and the player's level.
    void Recharge(int level) {
        UserData::userStatsData->UserLevel = level;
        GameDataManager::FristRechargeRewardDic.emplace();
        (*GameDataManager::FristRechargeRewardDic)[1] = {};
    }
};

TEST_F(PopupChain, TheDaysFirstMenuShowsTheSignInAndTheNextRefreshGoesOnFromThere) {
    menu->OnRefreshMainMenu(true);
    EXPECT_TRUE(SignInShown());
    EXPECT_TRUE(menu->isShowingLoginReward);
    EXPECT_EQ(UserData::IsFristGame, 1);
    EXPECT_EQ(menu->beforeRateShowPopupCount, 1);

    // With the sign-in open nothing further comes up.
    menu->OnRefreshMainMenu(true);
    EXPECT_EQ(UserData::IsFristGame, 1);

    // Closed: the New Year gift's stage is reached (no gift runs), then the first recharge's, which
    // waits for level 2.
    CloseSignIn();
    menu->OnRefreshMainMenu(true);
    EXPECT_EQ(UserData::IsFristGame, 2);
    EXPECT_FALSE(SignInShown());
}

TEST_F(PopupChain, WhatStopsTheChainWhereItStands) {
    struct Case {
        const char* what;
        std::function<void(PopupChain&)> setUp;
        int counterAfter;
        bool signIn;
    };
    const Case cases[] = {
        {"gift pop-ups switched off: only the sign-in stage", [](PopupChain&) { StaticDatas::IsPopGift = false; }, 1, false},
        {"level 1 holds the first recharge back, the counter kept", [](PopupChain& t) { t.Recharge(1); }, 2, false},
        {"level 2 shows the first recharge", [](PopupChain& t) { t.Recharge(2); }, 3, false},
        {"not Ready: nothing at all", [](PopupChain& t) { t.Menu().state = GameState::Win; }, 0, false},
        {"the patrol screen open: nothing at all", [](PopupChain& t) { t.Menu().PatrolUIObject->SetActive(true); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData::IsFristGame = 0;
        // Nothing due at the sign-in: the chain runs on past it on one refresh.
        UserData::userShopData->LoginRewardTimes = 7;
        c.setUp(*this);
        menu->OnRefreshMainMenu(true);
        menu->OnRefreshMainMenu(true);
        EXPECT_EQ(UserData::IsFristGame, c.counterAfter);
        EXPECT_EQ(SignInShown(), c.signIn);
        menu->state = GameState::Ready;
        menu->PatrolUIObject->SetActive(false);
        StaticDatas::IsPopGift = true;
        UserData::userStatsData->UserLevel = 1;
        GameDataManager::FristRechargeRewardDic.reset();
    }
}

TEST_F(PopupChain, AShownFirstRechargeKeepsTheRatePromptBackAfterAWin) {
    GameDataManager::IsFromWin = true;
    UserData::userShopData->LoginRewardTimes = 7;
    Recharge(2);
    menu->OnRefreshMainMenu(true);
    EXPECT_TRUE(menu->RechargeUI()->gameObject()->activeSelf());
    EXPECT_EQ(menu->RechargeUI()->LastInit, std::tuple(false)) << "the rewards page";
    EXPECT_TRUE(menu->isShowingFirstRecharge);
    EXPECT_FALSE(RateShown());

    // The next day nothing is offered: the prompt follows the win.
    menu->RechargeUI()->gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseRechargeActivityUI);
    menu->beforeRateShowPopupCount = 0;
    UserData::IsFristGame = 4;
    menu->OnRefreshMainMenu(true);
    EXPECT_TRUE(RateShown());
}

TEST_F(PopupChain, ALevelUpComesFirstAndAJumpTargetEndsTheRefreshAfterIt) {
    UserData::userStatsData->HasNewLevelToShowCount = 1;
    GameLoader::Instance()->CardId = "card-7";
    menu->OnRefreshMainMenu(true);
    EXPECT_TRUE(menu->LevelUpUI()->gameObject()->activeSelf());
    EXPECT_TRUE(menu->isShowingLevelUpUI);
    EXPECT_TRUE(GameLoader::Instance()->CardId.empty());
    EXPECT_FALSE(SignInShown());
    EXPECT_EQ(UserData::IsFristGame, 0);

    // The level-up's close refreshes with the pop-ups: the sign-in follows.
    UserData::userStatsData->HasNewLevelToShowCount = 0;
    menu->LevelUpUI()->gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseLevelUpUI);
    EXPECT_FALSE(menu->isShowingLevelUpUI);
    EXPECT_TRUE(SignInShown());
}

TEST_F(PopupChain, TheLimitedTimeGiftIsOfferedOncePerRun) {
    UserData::userShopData->LoginRewardTimes = 7;
    UserData::userShopData->IsLimintTimeGiftShow = true;
    int offered = 0;
    for (const char* event : {Texts::EventOpenLimitedTimeGiftUI, Texts::EventOpenDiscountGiftSecondUI})
        EventDispatcher::AddEventListener(event, EventHandler<int>(this, [&offered](int) { ++offered; }));
    menu->OnRefreshMainMenu(true);
    menu->OnRefreshMainMenu(true);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(menu->LimitTimeGiftOpen, 1);
    EventDispatcher::RemoveAllEventListeners(this);
}

TEST_F(PopupChain, ClosingTheChapterChestsRefreshesWithoutPopUps) {
    EventDispatcher::TriggerEvent(Texts::EventOpenChapterChestUI);
    engine::ui::UiDriver(menu->ChapterChestUI()->gameObject()).Press("BtnClose");
    EXPECT_FALSE(menu->ChapterChestUI()->gameObject()->activeSelf());
    EXPECT_FALSE(SignInShown()) << "a refresh without the gift chain";
    UserData::userStatsData->HasNewLevelToShowCount = 1;
    EventDispatcher::TriggerEvent(Texts::EventOpenChapterChestUI);
    engine::ui::UiDriver(menu->ChapterChestUI()->gameObject()).Press("BtnClose");
    EXPECT_TRUE(menu->LevelUpUI()->gameObject()->activeSelf()) << "but with the pending level-up";
}

}  // namespace
}  // namespace menutest
