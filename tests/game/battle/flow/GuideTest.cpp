// The tutorial guide through its events: the steps a fresh install starts with, one step at a time,
// the paused movement step, skipping a chain, steps that start at once, the saved progress fitted to
// the current table, a trigger that fails, and the mask with its hole and its pass-through.

#include "game/battle/flow/GuideManager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/GuidePanel.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"
#include "tests/support/OpenModules.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

using E = GuideEvent;
using S = GuideState;

// Gives each test a guide without progress. The manager, the user data and the preferences are
// shared by the whole process, so they are cleared before and after each test. Progress is read
// and changed directly in the user data, while events go through the manager.
class GuideTest : public enginetest::RuntimeTest {
protected:
    GuideManager& guide = GuideManager::Instance();
    // One entry per logged event, in the form of event name, step id and step name.
    std::vector<std::string> analytics;

    // The order counts: the saved preferences go first, so that loading the progress finds nothing
    // and builds it afresh from the table.
    void SetUp() override {
        UserPrefsX::DeleteAll();
        guide.Reset();
        // The lambda holds this test object, which is why TearDown has to drop the links. A
        // missing key makes at() throw, so an incomplete event does not pass unnoticed.
        GuideManager::links.LogEvent = [this](const std::string& name, const std::map<std::string, std::string>& pairs) {
            analytics.push_back(name + " " + pairs.at("guide_id") + " " + pairs.at("guide_name"));
        };
        UserData::LoadGuideInfoDic();
        // As after the login's load, so the guide's saves reach the store.
        UserData::IsDataLoaded = true;
    }

    // Listeners are removed by their owner, this object, before it goes. The game is resumed
    // because a test can end while a step or the test itself holds it paused.
    void TearDown() override {
        EventDispatcher::RemoveAllEventListeners(this);
        GameEventManager::RemoveAllEventListeners(this);
        GameLauncher::GameResume();
        GuideManager::links = {};
        guide.Reset();
        UserPrefsX::DeleteAll();
        GameStartup::ResetStatics();
    }

    // The id has to be in the current table: the lookup gives null for an unknown one and is not
    // checked here.
    S State(int id) { return UserData::FindGuideInfo(id)->GuideState; }
    // Writes the state alone and does not open the steps that follow. Tests that use it set the
    // next step to Active themselves.
    void Finish(int id) { UserData::FindGuideInfo(id)->GuideState = S::Finished; }
    // Raised, then the frame ends, so steps that start at once do.
    void Raise(E e) {
        // With no menu in these tests nothing else calls OnUpdate, so it is called by hand after
        // the frame. That brings IsGuiding up to date before a test reads it.
        guide.OnGuideEvent(e);
        Frames(1);
        guide.OnUpdate();
    }
};

// Progress holds one entry for each row of the table. Only 101 and 112, the first steps of the two
// chains, wait for their trigger; the others stay off until a step before them ends.
TEST_F(GuideTest, AFreshInstallStartsWithTheFirstStepsOfEachChain) {
    ASSERT_EQ(UserData::GuideInfoDic.size(), StaticDatas::GuideStaticDatas.size());
    for (const GuideInfo& info : UserData::GuideInfoDic) {
        const bool first = info.Id == 101 || info.Id == 112;
        EXPECT_EQ(info.GuideState, first ? S::Active : S::Deactive) << info.Id;
    }
}

TEST_F(GuideTest, OneMainMenuRefreshStartsOnlyTheFirstEligibleStepAndItsEndIsLogged) {
    // No map passed yet, so the patrol step could start too.
    ASSERT_EQ(UserData::PassedBigMapIndex, 0);
    // Both 101 and 112 could start on this event. The first in order takes it and the other keeps
    // waiting as Active.
    Raise(E::UpdateMainMenu);
    EXPECT_EQ(State(101), S::Guiding);
    EXPECT_EQ(State(112), S::Active) << "one event starts at most one step";
    EXPECT_TRUE(guide.IsGuiding);
    // This event completes 101. Its end opens two steps at once, 102 and 103, so the chain
    // branches here.
    Raise(E::StartPlay);
    EXPECT_EQ(State(101), S::Finished);
    EXPECT_EQ(State(102), S::Active);
    EXPECT_EQ(State(103), S::Active);
    EXPECT_FALSE(guide.IsGuiding);
    EXPECT_EQ(analytics, std::vector<std::string>{"guide_over 101 点击开始游戏"});
    EXPECT_NE(UserPrefsX::GetString(Texts::PPKey_GuideInfoDic).find("\"101\""), std::string::npos) << "saved";
}

// BattleInitOver starts this step and PlayerMove completes it. The early PlayerMove shows that a
// completing event counts only once the step is running. The pause lasts exactly as long as the
// step does.
TEST_F(GuideTest, TheMovementStepPausesTheFirstBattleUntilTheJoystickIsDragged) {
    Finish(101);
    UserData::FindGuideInfo(102)->GuideState = S::Active;
    Raise(E::PlayerMove);
    EXPECT_EQ(State(102), S::Active) << "not started: moving does not start it";
    Raise(E::BattleInitOver);
    EXPECT_EQ(State(102), S::Guiding);
    EXPECT_TRUE(GameLauncher::IsPaused());
    Raise(E::PlayerMove);
    EXPECT_EQ(State(102), S::Finished);
    EXPECT_FALSE(GameLauncher::IsPaused());
}

// Skipping 103 has to finish the rest of its chain, 104 and 105, and open 106 and 109. Step 106
// needs no event from the player, but its condition asks that no shop chest has been opened yet.
TEST_F(GuideTest, SkippingTheTalentChainFinishesItAndTheShopStepStartsAtOnceOnlyWhileNoChestWasOpened) {
    struct Case {
        bool noChestOpened;
        S shopAfterSkip;
        S shopAfterRefresh;
    } cases[] = {{true, S::Guiding, S::Guiding}, {false, S::Active, S::Active}};
    for (const Case& c : cases) {
        // Progress and manager are rebuilt for each case, because the case before leaves its steps
        // finished or running.
        UserData::LoadGuideInfoDic();
        guide.Reset();
        // The steps ask for their modules to be open. Without these two the test would see steps
        // held back for a reason other than the chest count.
        testsupport::OpenModules({ModuleType::Talent, ModuleType::Shop});
        test_records::SetShopChestsOpened(c.noChestOpened ? 0 : 1);
        Finish(101);
        UserData::FindGuideInfo(103)->GuideState = S::Active;
        Raise(E::UpdateMainMenu);
        ASSERT_EQ(State(103), S::Guiding);
        guide.JumpGuide(*UserData::FindGuideInfo(103));
        for (int id : {103, 104, 105}) EXPECT_EQ(State(id), S::Finished) << id;
        // Read before a frame has passed: the skip itself opens the following steps, and only the
        // start of 106 waits for the end of the frame.
        EXPECT_EQ(State(109), S::Active);
        Frames(1);  // the at-once event comes at the end of the frame
        EXPECT_EQ(State(106), c.shopAfterSkip) << c.noChestOpened;
        // Another trigger changes neither outcome. The running step goes on, and the step refused
        // because of the chest is refused again.
        Raise(E::UpdateMainMenu);
        EXPECT_EQ(State(106), c.shopAfterRefresh) << c.noChestOpened;
    }
}

// The step conditions read the player's state: the module behind each Unlocked type, and the chest and
// map counts compared with CompareId.
TEST(GuideConditionTest, StepConditionsReadTheModulesAndThePlayersCounts) {
    // The defaults compare for equality with 0, so a count condition built with them holds only
    // while nothing has been counted. The unlock types hold with the same defaults when their
    // module is open.
    const auto condition = [](ConditionType type, CompareType compare = CompareType::Equal, int id = 0) {
        Condition c;
        c.ConditionType = type;
        c.CompareType = compare;
        c.CompareId = id;
        return c;
    };
    // Zero chests equal 0 and hold, two do not. Three passed maps fail against "equal to 0" but
    // hold with EGreater against 2. SecretUnlocked is answered by the BossParty module, and an
    // open Actor module does not satisfy ExpeditionUnlocked.
    const struct {
        Condition condition;
        std::vector<ModuleType> open;
        int chests;
        int passedMaps;
        bool holds;
    } cases[] = {
        {condition(ConditionType::TalentUnlocked), {ModuleType::Talent}, 0, 0, true},
        {condition(ConditionType::TalentUnlocked), {ModuleType::Shop}, 0, 0, false},
        {condition(ConditionType::SecretUnlocked), {ModuleType::BossParty}, 0, 0, true},
        {condition(ConditionType::BlessUnlocked), {ModuleType::Bless}, 0, 0, true},
        {condition(ConditionType::ExpeditionUnlocked), {ModuleType::Actor}, 0, 0, false},
        {condition(ConditionType::OpenShopChestTimes), {}, 0, 0, true},
        {condition(ConditionType::OpenShopChestTimes), {}, 2, 0, false},
        {condition(ConditionType::MapUnlocked), {}, 0, 3, false},
        {condition(ConditionType::MapUnlocked, CompareType::EGreater, 2), {}, 0, 3, true},
        {condition(ConditionType::HpPercent), {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The address difference is the index of the case, which tells apart cases with the same
        // condition type.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.condition.ConditionType) << " " << (&c - cases));
        testsupport::OpenModules(c.open);
        test_records::SetShopChestsOpened(c.chests);
        UserData::PassedBigMapIndex = c.passedMaps;
        EXPECT_EQ(FunctionOpenSystem::IsConditionSatisfied(c.condition), c.holds);
    }
    // This test runs without the fixture, so it has to put back the shared state by itself.
    UserData::PassedBigMapIndex = 0;
    GameStartup::ResetStatics();
}

// The saved text mixes a finished step, a step the table no longer has, and a chain cut off at 103
// and 104. Loading must keep what is finished and turn the rest into a state from which the guide
// can go on.
TEST_F(GuideTest, SavedProgressIsFittedToTheTableAndACutChainRestartsAtItsFirstStep) {
    UserPrefsX::SetString(Texts::PPKey_GuideInfoDic,
                          R"({"101": {"Id": 101, "GuideState": "Finished"}, "999": {"Id": 999, "GuideState": "Finished"},
                              "103": {"Id": 103, "GuideState": "WaitFinished"}, "104": {"Id": 104, "GuideState": "Guiding"}})");
    UserData::LoadGuideInfoDic();
    EXPECT_EQ(UserData::FindGuideInfo(999), nullptr) << "a removed step goes";
    EXPECT_EQ(UserData::GuideInfoDic.size(), StaticDatas::GuideStaticDatas.size()) << "new steps join";
    EXPECT_EQ(UserData::GuideInfoDic.front().Id, 101) << "the saved order first";
    // 103 was waiting and 104 was running. A chain cannot be resumed in its middle, so 103 becomes
    // Active and 104 goes back to off. 102 was not saved at all, yet it is Active because 101
    // before it is finished.
    const std::map<int, S> want{{101, S::Finished}, {103, S::Active}, {104, S::Deactive}, {105, S::Deactive},
                                {102, S::Active},   {112, S::Active}, {106, S::Deactive}};
    for (const auto& [id, state] : want) EXPECT_EQ(State(id), state) << id;

    // Text that is no valid JSON, an array where an object is expected, and a record with a wrong
    // type. Each has to be logged and answered with fresh progress, not with an exception out of
    // the load.
    for (const char* bad : {"{oops", "[1, 2]", R"({"101": {"Id": "x"}})"}) {
        UserPrefsX::SetString(Texts::PPKey_GuideInfoDic, bad);
        const size_t before = logs.Entries().size();
        UserData::LoadGuideInfoDic();
        EXPECT_GT(logs.Entries().size(), before) << bad;
        EXPECT_EQ(State(101), S::Active) << bad << ": starts afresh";
    }
}

TEST_F(GuideTest, AFailedTriggerLeavesTheStepActiveAndTheManagerFree) {
    // The hook runs while a step is being started, so its exception strikes halfway through. The
    // manager has to undo the start, or it would count as guiding with nothing on screen and block
    // later steps.
    GuideManager::links.CloseUIByGuide = [] { throw std::runtime_error("screens would not close"); };
    Raise(E::UpdateMainMenu);
    EXPECT_EQ(State(101), S::Active);
    EXPECT_FALSE(guide.IsGuiding);
    // This event would complete 101 if the step were running. The player never saw it, so it must
    // stay available.
    Raise(E::StartPlay);
    EXPECT_EQ(State(101), S::Active) << "its complete event does not end it unseen";
    GuideManager::links.CloseUIByGuide = nullptr;
    Raise(E::UpdateMainMenu);
    EXPECT_EQ(State(101), S::Guiding) << "a later trigger shows it";
}

// Adds a panel on a layer of 800 by 600 and a small mask in place of the real one. The mask has
// the parts the tests look for: the hole with its target and material, and a child that catches
// touches.
class GuideMaskTest : public GuideTest {
protected:
    GuidePanel* panel = nullptr;
    engine::GameObject* skip = nullptr;
    engine::GameObject* mask = engine::GameObject::CreateTemplate("mask");

    void SetUp() override {
        GuideTest::SetUp();
        engine::GameObject* layer = engine::GameObject::Create("GuidePanel");
        layer->AddComponent<engine::ui::Canvas>();
        layer->AddComponent<engine::ui::RectTransform>()->sizeDelta = {800, 600};
        panel = layer->AddComponent<GuidePanel>();
        skip = engine::GameObject::Create("BtnCloseGuide", layer->transform());
        // Hidden at first, so that a visible button can only mean that the panel chose to offer
        // the skip.
        skip->SetActive(false);
        panel->BtnCloseGuide = engine::Ref<engine::GameObject>(skip);
        guide.Panel = engine::Ref<GuidePanel>(panel);

        Guide* hole = mask->AddComponent<Guide>();
        engine::GameObject* image = engine::GameObject::Create("target", mask->transform());
        image->AddComponent<engine::ui::RectTransform>()->sizeDelta = {40, 30};
        hole->target = engine::Ref<engine::ui::RectTransform>(image->GetComponent<engine::ui::RectTransform>());
        hole->material = std::make_shared<engine::Material>("mask");
        engine::GameObject::Create("catcher", mask->transform())->AddComponent<PassEvent>();
        // Whatever path the panel asks for, it gets the test's mask.
        panel->loadTemplate = [this](std::string_view) { return mask; };
    }
    void TearDown() override {
        // Destroyed at once, since no further frame runs here that could carry out a delayed
        // destruction.
        engine::Object::DestroyImmediate(mask);
        GuideTest::TearDown();
    }
};

TEST_F(GuideMaskTest, TheHoleClosesOnRealTimeAndOnlyTheTargetGetsTheTouch) {
    engine::GameObject* play = engine::GameObject::Create("MainPlayBtn");
    play->AddComponent<engine::ui::RectTransform>();
    play->transform()->SetPosition({100, 50, 0});
    int clicks = 0;
    play->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    // The step finds its target through this registration. Without it the panel would offer the
    // skip button instead.
    guide.GuideObjectDic[GuideObject::MainPlayBtn] = engine::Ref<engine::GameObject>(play);

    GameLauncher::GamePause();  // the hole closes on real time
    Raise(E::UpdateMainMenu);
    engine::GameObject* shown = panel->guideGameObject.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(skip->activeSelf()) << "101 has no skip and its target is there";
    Guide* hole = shown->GetComponent<Guide>();
    EXPECT_EQ(hole->target.Get()->transform()->position(), play->transform()->position());
    // The diagonal of 40 by 30 is 50, so the hole has to end at a radius of 25 around the target.
    EXPECT_NEAR(hole->diameter, 25, 1e-3f) << "half the diagonal of 40 x 30";
    float last = hole->current;
    // Read after the one frame that Raise runs, so closing may have begun, but the radius is still
    // above 400, half the width of the layer.
    EXPECT_GT(last, 400) << "starts as large as the screen";
    // Steps of 0.05 seconds while the game is paused: the hole has to shrink in every one of them
    // and never drop below its final size.
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1, 0.05f);
        EXPECT_LT(hole->current, last);
        EXPECT_GE(hole->current, hole->diameter - 1e-3f) << "critically damped: no overshoot";
        last = hole->current;
    }
    // Three more seconds bring it to rest. The material has to carry the same value, because the
    // drawn hole follows the material and not the field.
    Frames(60, 0.05f);
    EXPECT_NEAR(hole->current, 25, 0.5f);
    EXPECT_FLOAT_EQ(hole->material->GetFloat("_Silder"), hole->current);

    PassEvent* pass = shown->GetComponentInChildren<PassEvent>();
    engine::ui::PointerEventData touch;
    // The catcher lies over the button and hands on only what the step allows. Press and drag must
    // stop here, and the click alone reaches the button's listener.
    pass->OnPointerDown(touch);
    pass->OnDrag(touch);
    EXPECT_EQ(clicks, 0) << "only clicks pass for this step";
    pass->OnPointerClick(touch);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuideMaskTest, AStepWhoseTargetWasNeverRegisteredOffersTheSkipButton) {
    Raise(E::UpdateMainMenu);
    ASSERT_NE(panel->guideGameObject.Get(), nullptr);
    EXPECT_TRUE(skip->activeSelf()) << "otherwise the mask would lock the screen";
    // Ends the step without its own event: 101 becomes WaitFinished rather than Finished, yet 102
    // opens as it would after a normal end. The mask, the button and the current step all go
    // together.
    panel->OnClickBtnCloseGuide();
    EXPECT_EQ(State(101), S::WaitFinished);
    EXPECT_EQ(State(102), S::Active);
    EXPECT_EQ(panel->guideGameObject.Get(), nullptr);
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_FALSE(GuideManager::Instance().CurrentInfo());
}

TEST_F(GuideMaskTest, TheMenuHandsTheGuideItsPanelAndFrameClosesCoveringScreensAndHoldsTheRatingBack) {
    std::vector<std::string> closed;
    const char* closing[] = {Texts::EventCloseActivityUIButtonBarMenuUI, Texts::EventCloseCNewYearUIButtonBarMenuUI,
                             Texts::EventCloseActivityUI,                Texts::EventCloseAccRecharge,
                             Texts::EventCloseRechargeActivityUI,        Texts::EventCloseAddUpRechargeUI,
                             Texts::EventCloseAddUpMonthCardUI};
    // The name is captured by value because the loop variable changes, the list by reference
    // because all listeners share it. The list then shows the order of the calls as well as their
    // number.
    for (const char* name : closing) {
        EventDispatcher::AddEventListener(name, EventHandler<>(this, [&closed, name] { closed.push_back(name); }));
    }
    GameEventManager::AddEventListener(GameEvents::CloseRechargeUI,
                                       EventHandler<>(this, [&closed] { closed.push_back("CloseRechargeUI"); }));
    engine::GameObject* menuObject = engine::GameObject::Create("GameMenu");
    // The object stays inactive until the panel field is set, so the menu's start-up code runs
    // only on activation and finds the field filled. The guide's own panel is cleared first, so it
    // can come back only through the menu.
    menuObject->SetActive(false);
    GameMenu* menu = menuObject->AddComponent<GameMenu>();
    menu->GuidePanel = engine::Ref<GuidePanel>(panel);
    guide.Panel.Reset();
    menuObject->SetActive(true);
    EXPECT_EQ(guide.Panel.Get(), panel);
    // Called directly and not through Raise, because here the menu is there to update the guide
    // each frame. The recharge screen is closed sixth, between the others, although its event goes
    // through a different dispatcher.
    guide.OnGuideEvent(E::UpdateMainMenu);
    EXPECT_EQ(closed, (std::vector<std::string>{"EventCloseActivityUIButtonBarMenuUI", "EventCloseCNewYearUIButtonBarMenuUI",
                                                "EventCloseActivityUI", "EventCloseAccRecharge",
                                                "EventCloseRechargeActivityUI", "CloseRechargeUI",
                                                "EventCloseAddUpRechargeUI", "EventCloseAddUpMonthCardUI"}));
    // The step is still running, so the flag cleared by hand has to be true again after one frame.
    // While it is true the menu must not show the rating.
    guide.IsGuiding = false;
    Frames(1);
    EXPECT_TRUE(guide.IsGuiding) << "copied once a frame by the menu";
    EXPECT_FALSE(menu->CheckRateShown());
    // The hooks set by the menu must not outlive it, or a later step would call into a destroyed
    // object.
    engine::Object::DestroyImmediate(menuObject);
    EXPECT_FALSE(GuideManager::links.CloseUIByGuide) << "the menu's hooks go with it";
}

}  // namespace
