// The road of one battle through the placed UI root: the map scene loading over frames behind the
// masks, the menu hidden by the battle's mode, the results, and the return half a second later.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/object/AsyncOperation.h"
#include "game/battle/hud/HudFixture.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/defense/DefenseScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/root/UIRootPlacement.h"
#include "game/ui/shop/ShopScreens.h"

namespace hudtest {
namespace {

// Swaps the fixture's menu for the full placed root and runs battles through it. Start takes the
// real road with a scene load over frames, while the inherited Play puts the test in a battle
// straight away.
class BattleRoadTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The whole root as the game places it, with its tab pages, bars, mode screens and masks.
        engine::Object::DestroyImmediate(menuObject.Get());
        menu = PlaceUIRoot();
        // The fixture's own reference must follow the swap, or it would still point at the
        // destroyed menu.
        menuObject = engine::Ref<engine::GameObject>(menu->gameObject());
        menu->SurvivalHUDPanel = engine::Ref<SurvivalHUDPanel>(panel);
        menu->ReliveUI = engine::Ref<ReliveUI>(relive);
        Frames(1);
        // Added after the first frame, so the record holds just the values raised by the test
        // itself and not those of the root's start-up.
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [this](bool on) { loading.push_back(on); }));
    }

    // The map-start road with the sample map; the camera the screens need once the hero is in.
    bool Start(MapCategory category = MapCategory::Main) {
        auto map = SampleMap();
        map->Category = category;
        return menu->PlayWithSoul(soul, 0, category, map, "battle-7");
    }
    // Stops at the first frame that finds the battle on, and gives up with false after ten, so a
    // load that hangs fails the test instead of looping on.
    bool RunUntilInBattle() {
        for (int frame = 0; frame < 10 && !GameWorld::IsInBattle(); ++frame) Frames(1);
        return GameWorld::IsInBattle();
    }
    // An unset reference counts as inactive, so a false result does not prove that the object
    // exists. Only the object's own flag is read, not its parents'.
    bool Active(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    bool Active(engine::MonoBehaviour* screen) const { return screen && screen->gameObject()->activeSelf(); }
    std::vector<bool> loading;
};

TEST_F(BattleRoadTest, TheSceneLoadsOverFramesBehindTheMasksAndTheMenuGoesOnceTheBattleIsOn) {
    // Hide counts are compared with these starting values, since placing the root may already have
    // hidden pages.
    const int shopHides = menu->ShopUI()->HideCount;
    const int mainHides = menu->MainUI()->HideCount;
    ASSERT_TRUE(Start());
    // Still loading: the masks up, no battle, and neither a second start nor the panel gets in.
    EXPECT_TRUE(menu->IsSceneLoading);
    EXPECT_TRUE(Active(menu->LoadingMask));
    EXPECT_FALSE(GameWorld::IsInBattle());
    EXPECT_FALSE(Start()) << "a second start while the scene loads";
    menu->GoToPlaySurvival();
    EXPECT_FALSE(Active(panel));
    // Logged as soon as the start is accepted, before the scene is in. The refused second start
    // must not add another entry.
    const auto starts = analytics.Of("battle_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].params.at("battle_type"), "普通模式");
    EXPECT_EQ(starts[0].params.at("map_id"), "1");

    ASSERT_TRUE(RunUntilInBattle());
    EXPECT_FALSE(menu->IsSceneLoading);
    EXPECT_EQ(menu->state, GameState::Playing);
    EXPECT_EQ(world->BattleId, "battle-7");
    EXPECT_TRUE(Active(panel));
    EXPECT_FALSE(Active(menu->LoadingMask));
    EXPECT_EQ(loading.back(), false);
    EXPECT_FALSE(Active(menu->MainUITopBar()));
    EXPECT_FALSE(Active(menu->MainUIBottomBarMenu()));
    for (auto& [type, page] : menu->mainMenuUIs) {
        EXPECT_FALSE(page->activeSelf());
        EXPECT_EQ(page->transform()->localPosition(), menu->mainPanelOutPos);
    }
    // The other pages are told they went; the hub itself stays live behind the battle.
    EXPECT_EQ(menu->ShopUI()->HideCount, shopHides + 1);
    EXPECT_EQ(menu->MainUI()->HideCount, mainHides);
    // The loading flag is down by now, so this refusal rests on the running battle, unlike the one
    // above.
    EXPECT_FALSE(Start()) << "a start while the battle plays";
}

TEST_F(BattleRoadTest, TheMenuHidesTheScreenTheBattleWasStartedFrom) {
    int activityBarCloses = 0;
    EventDispatcher::AddEventListener(Texts::EventCloseActivityUIButtonBarMenuUI, EventHandler<>(this, [&] { ++activityBarCloses; }));
    // Each row pairs the screens on show with whether the battle's category should hide them. The
    // false entries matter as much as the true ones: they catch a category that hides another
    // mode's screens.
    struct Case {
        MapCategory category;
        // The screens shown before, and whether each is hidden after.
        std::vector<std::pair<engine::MonoBehaviour*, bool>> screens;
        int barCloses;
    };
    const std::vector<Case> cases = {
        {MapCategory::Main, {{menu->HopelessUI(), false}, {menu->ExpeditionUI(), false}}, 0},
        {MapCategory::Hopeless, {{menu->HopelessUI(), true}, {menu->HopelessPopUpUI(), true}, {menu->ExpeditionUI(), false}}, 0},
        {MapCategory::WeaponTrial, {{menu->HopelessUI(), false}}, 1},
        {MapCategory::Expedition, {{menu->ExpeditionUI(), true}, {menu->DefendModeUI(), false}}, 0},
        {MapCategory::Defense, {{menu->DefendModeUI(), true}, {menu->WorldBossUI(), false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        // Shown again for each row, because an earlier row may have hidden the same screen.
        for (const auto& [screen, hidden] : c.screens) screen->gameObject()->SetActive(true);
        activityBarCloses = 0;
        menu->CurrentMapCategory = c.category;
        // Called directly with the category set, so no battle or scene load is needed to reach
        // this step.
        menu->HideAndMoveMainUI();
        for (const auto& [screen, hidden] : c.screens) EXPECT_EQ(Active(screen), !hidden) << screen->gameObject()->name;
        EXPECT_EQ(activityBarCloses, c.barCloses);
    }
}

TEST_F(BattleRoadTest, ASceneThatNeverLoadsGivesUpToTheMenu) {
    // A default operation is never marked done, so the time limit is the one way out of the wait.
    menu->LoadSceneAsync = [](const std::string&) { return std::make_shared<engine::AsyncOperation>(); };
    menu->SceneLoadLimitSeconds = 1;
    ASSERT_TRUE(Start());
    // 0.5 s is within the limit of 1 s; the eight frames after it bring the total to 1.3 s, past
    // it.
    Frames(5, 0.1f);
    EXPECT_TRUE(menu->IsSceneLoading);
    Frames(8, 0.1f);
    EXPECT_FALSE(menu->IsSceneLoading);
    EXPECT_FALSE(GameWorld::IsInBattle());
    EXPECT_EQ(menu->state, GameState::Ready);
    EXPECT_FALSE(Active(menu->LoadingMask));
    EXPECT_TRUE(Active(menu->MainUITopBar())) << "the menu never went";
    // The next start is taken.
    menu->LoadSceneAsync = nullptr;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(RunUntilInBattle());
}

TEST_F(BattleRoadTest, BackToMainRebuildsTheMenuOnceHalfASecondOfRealTimeLater) {
    struct Case {
        const char* what;
        bool withScene;
        float timeScale;
    };
    const Case cases[] = {{"a loaded map scene", true, 1}, {"at time scale 0", true, 0}, {"no scene ever loaded", false, 1}};
    // What one rebuild of the menu does to the hub.
    const int before = menu->MainUI()->InitCount;
    // One rebuild may initialise the hub more than once, so the number is measured here and each
    // case is compared with it, not with a fixed 1.
    menu->Restart();
    const int perRebuild = menu->MainUI()->InitCount - before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withScene) {
            ASSERT_TRUE(Start());
            ASSERT_TRUE(RunUntilInBattle());
        } else {
            auto map = SampleMap();
            // Without a scene name the battle starts with nothing to load, and the return then
            // shows no black mask.
            map->SceneName.clear();
            ASSERT_TRUE(Play(map));
        }
        const int mainInits = menu->MainUI()->InitCount;
        engine::AudioListener::SetVolume(0.2f);
        // Set once the battle is on. At scale 0 a wait on scaled time would not end, so the return
        // has to count real time.
        engine::Time::SetTimeScale(c.timeScale);
        menu->DoBackToMain();
        // Must neither restart the wait nor queue a second return; the hub's count at the end of
        // the case would show two rebuilds.
        menu->DoBackToMain();  // a second close button
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
        EXPECT_FALSE(GameWorld::IsInBattle());
        EXPECT_EQ(Active(menu->BlackLoadingMask), c.withScene);
        // 0.3 s is still short of the half second, and three more frames make 0.6 s, just past it.
        Frames(3, 0.1f);
        EXPECT_TRUE(menu->IsReturnPending());
        EXPECT_FALSE(Active(menu->MainUITopBar()));
        Frames(3, 0.1f);
        EXPECT_FALSE(menu->IsReturnPending());
        EXPECT_TRUE(Active(menu->MainUITopBar()));
        EXPECT_FALSE(Active(menu->BlackLoadingMask));
        EXPECT_EQ(menu->MainUI()->InitCount, mainInits + perRebuild) << "rebuilt once";
        // Global, and the next case loads a scene and counts on normal time.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(BattleRoadTest, ABattleEnteredBeforeTheMenuCameBackFindsItRebuiltFirst) {
    ASSERT_TRUE(Play(SampleMap()));
    menu->DoBackToMain();
    // Entered with no frame in between, so the return is still due. It must be completed or
    // dropped here, before the new battle takes the screen.
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_FALSE(menu->IsReturnPending());
    // 0.8 s would be ample for the old half-second wait to fire and bring the menu up over the new
    // battle.
    Frames(8, 0.1f);
    // The return that was due does not land in the new battle.
    EXPECT_TRUE(GameWorld::IsInBattle());
    EXPECT_TRUE(Active(panel));
    EXPECT_FALSE(Active(menu->MainUITopBar()));
}

TEST_F(BattleRoadTest, TheDefenseResultSetsTheStateAndLogsTheOutcome) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        ASSERT_TRUE(Play(SampleMap(), MapCategory::Defense));
        // The log keeps growing over both rounds, so each round compares with its own starting
        // counts. The matching outcome rises by one and the opposite one must not move.
        const std::size_t victories = analytics.Of("battle_victory").size();
        const std::size_t defeats = analytics.Of("battle_defeat").size();
        menu->OpenDefenseResultUI(win);
        EXPECT_EQ(menu->state, win ? GameState::Win : GameState::Lost);
        EXPECT_EQ(GameDataManager::IsFromWin, win);
        EXPECT_TRUE(Active(menu->DefenseResultUI()));
        EXPECT_EQ(analytics.Of("battle_victory").size(), victories + (win ? 1 : 0));
        EXPECT_EQ(analytics.Of("battle_defeat").size(), defeats + (win ? 0 : 1));
        menu->DoBackToMain();
        // 0.6 s lets the menu come back, so the second round starts from it and not from a pending
        // return.
        Frames(6, 0.1f);
    }
}

TEST_F(BattleRoadTest, AFailedVideoTakesTheIndicatorDownAndSaysSo) {
    std::shared_ptr<MessageBoxUIModel> shown;
    EventDispatcher::AddEventListener(
        Texts::EventShowMessageBoxUI,
        EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [&](bool, std::shared_ptr<MessageBoxUIModel> m) { shown = m; }));
    // Registered by the test in place of a real ad being shown, with the menu as the handler's
    // owner.
    IronSourceEvents::onRewardedVideoAdShowFailedEvent.Add(menu, [this](IronSourceError e) { menu->OnVideoFailed(e); });
    IronSourceEvents::onRewardedVideoAdShowFailed({"no fill", 509});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Content, "广告播放失败，奖励无法发放，请稍后重试！");
    // Exactly one value, false: the indicator is taken down once and not raised again.
    EXPECT_EQ(loading, (std::vector<bool>{false}));
    EXPECT_TRUE(IronSourceEvents::onRewardedVideoAdShowFailedEvent.empty()) << "a handler that ran removes itself";
    // The event hub is static, so whatever is left in it would reach the next test.
    IronSourceEvents::ResetHub();
}

}  // namespace
}  // namespace hudtest
