/*
 * Plays whole battles through the fixture and checks what the battle panel shows and changes. A
 * test enters a battle with Play, acts by pressing named buttons, raising game events or calling
 * the panel, then reads the screen back by element name. Tests that need several battles walk a
 * table and leave each battle with DoBackToMain and one frame before the next entry. The
 * speed-offer tests at the end capture the purchase hooks and the offer callback, so the wait for
 * a purchase can be driven by hand.
 */
#include "HudFixture.h"

#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/PropInViewPosTips.h"
#include "game/battle/hud/ReloadBarItem.h"
#include "game/battle/hud/TouchJoystickParent.h"
#include "game/core/DamageNumbers.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "tests/support/OpenModules.h"
#include "tests/fixtures/records/ActivityRecords.h"
#include "game/data/WorldBossRewards.h"

namespace hudtest {
namespace {

// One map object serves both passes, so the second is a repeat entry to a defense map already
// seen. On the first, the tip holds the battle paused and the guide hears nothing until the button
// is pressed; on the second there is no tip and no pause, and BattleInitOver goes out at once.
TEST_F(HudTest, ShowingThePanelStartsTheBattleOnceAndOnlyADefenseMapsFirstEntryPauses) {
    auto map = SampleMap();
    map->IsDefenseMode = true;
    struct Entry {
        bool tipShown;
        bool paused;
        std::vector<GuideEvent> guide;
    };
    const Entry entries[] = {{true, true, {}}, {false, false, {GuideEvent::BattleInitOver}}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(&e - entries);
        // The fixture adds to both records for as long as the test runs, so they are emptied here
        // to count this entry alone.
        battleStarts = 0;
        guide.clear();
        ASSERT_TRUE(Play(map));
        EXPECT_EQ(battleStarts, 1);
        EXPECT_TRUE(world->IsBattleStarted);
        EXPECT_EQ(Shown("GroupDefenseTip"), e.tipShown);
        EXPECT_EQ(GameLauncher::IsPaused(), e.paused);
        EXPECT_EQ(guide, e.guide);
        if (e.tipShown) {
            // The tip's button lets the battle go and tells the guide.
            ASSERT_TRUE(Driver().Press("BtnDefenseStart"));
            EXPECT_FALSE(GameLauncher::IsPaused());
            EXPECT_FALSE(world->IsSuspended);
            EXPECT_EQ(guide, std::vector<GuideEvent>{GuideEvent::BattleInitOver});
        }
        menu->DoBackToMain();
        Frames(1);
    }
}

// The rows build on each other: each starts from the buttons the row before left. isRecorded turns
// true when share is shown, stays true after share is hidden, and goes back to false when record
// is shown again, so it cannot be read off the visible buttons.
TEST_F(HudTest, TheRecordAndShareButtonsShowOneAtATime) {
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_FALSE(Shown("btnRecord"));
    EXPECT_FALSE(Shown("btnShare"));
    const struct {
        bool record;  // else share
        bool show;
        bool recordShown, shareShown, isRecorded;
    } steps[] = {
        {true, true, true, false, false},
        {false, true, false, true, true},
        {true, false, false, true, true},  // hiding one leaves the other as it is
        {false, false, false, false, true},
        {true, true, true, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.record ? "record " : "share ") + (s.show ? "shown" : "hidden"));
        s.record ? panel->ShowRecordButton(s.show) : panel->ShowShareButton(s.show);
        EXPECT_EQ(Shown("btnRecord"), s.recordShown);
        EXPECT_EQ(Shown("btnShare"), s.shareShown);
        EXPECT_EQ(panel->isRecorded, s.isRecorded);
    }
}

TEST_F(HudTest, HopelessMapsSwapTheJoystickForTheirSchemeAndBarsFollowTenTimesFaster) {
    struct Case {
        MapCategory category;
        bool joystick;
        float share;  // of the way to the goal in one frame
    };
    // The share is the follow rate times the frame time, 20 * kFrame on a main map. On a hopeless
    // map it is 1, the whole way, so the bar lands on its goal in a single update.
    const Case cases[] = {{MapCategory::Main, true, 20 * kFrame}, {MapCategory::Hopeless, false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        ASSERT_TRUE(Play(SampleMap(), c.category));
        EXPECT_EQ(Shown("TouchJoystickParent"), c.joystick);
        EXPECT_EQ(Shown("PlayerController"), !c.joystick);
        Agent* hero = GameWorld::CurrentPlayer.Get();
        ASSERT_TRUE(hero);
        Frames(1, kFrame);  // the frame time the follow reads; the camera has settled on the hero
        // Works out the goal with the game's own helper: the point one unit above the hero's head,
        // in the panel's local space. The result is empty when the point cannot be placed, so it
        // is checked before it is read.
        const auto goal = GameHelper::GetUILocalPosition(*panel->gameObject()->GetComponent<engine::ui::RectTransform>(),
                                                         hero->HeadPosition() + engine::Vector3::up, nullptr);
        ASSERT_TRUE(goal) << "no battle camera";
        engine::Transform* bar = panel->SliderPlayerHPBar->transform();
        // Starting the bar from zero makes one follow step equal goal times share: with a goal of
        // 100 and a share of 0.4 the bar would stand at 40.
        bar->SetLocalPosition(engine::Vector3::zero);
        // Raising the event by hand gives exactly one follow step, where running more frames could
        // add steps and spoil the expected share. The same event also refreshes the health fill
        // checked below.
        GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, hero);
        EXPECT_NEAR(bar->localPosition().x, goal->x * c.share, 0.01f);
        EXPECT_NEAR(bar->localPosition().y, goal->y * c.share, 0.01f);
        EXPECT_FLOAT_EQ(panel->SliderPlayerHPBar->value(), hero->Health / hero->MaxHealth());
        menu->DoBackToMain();
        Frames(1);
    }
}

// The wave is clamped to 1..total, not shifted by one: 0 of 5 reads 1, 7 of 5 reads 5, and 3 of 5
// stays 3. The group is hidden until the first ShowCurrentWave call, so that check has to come
// before the loop.
TEST_F(HudTest, TheWaveCounterHoldsTheWaveToTheWavesThereAre) {
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_FALSE(Shown("GroupWave"));
    const struct {
        int wave, total;
        const char* shown;
    } cases[] = {{0, 5, "1/5波"}, {7, 5, "5/5波"}, {3, 5, "3/5波"}, {1, 1, "1/1波"}};
    for (const auto& c : cases) {
        panel->ShowCurrentWave(c.wave, c.total);
        EXPECT_TRUE(Shown("GroupWave"));
        EXPECT_EQ(Read("TextWave"), c.shown) << c.wave << " of " << c.total;
    }
}

TEST_F(HudTest, AWorldBossFightEarnsAtMostOneChestAFrameAndSurvivesAMissingTimeLimit) {
    WorldBossSystem::WorldBossRewards.emplace();
    // Three chests, due after 10, 20 and 30 of battle duration; their reward lists are left empty
    // because only the thresholds matter here.
    WorldBossSystem::WorldBossRewards->BattleDurationRewards = {{{10, {}}, {20, {}}, {30, {}}}};
    struct Case {
        int timeLimit;
        float firstMarkerX;  // on a bar 800 wide
        float slider;
    };
    // The bar runs from -400 to 400. With a limit of 60 the first marker stands at 10 / 60 * 800 -
    // 400, about -266.7, and a duration of 25 fills about 0.417. With a limit of 0 there is
    // nothing to divide by, so the marker goes to the right end and the bar reads full.
    const Case cases[] = {{60, 10.0f / 60 * 800 - 400, 25.0f / 60}, {0, 400, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLimit);
        auto map = SampleMap();
        map->Hypers = std::vector<MapHyper>{MapHyper{}};
        map->Hypers->front().TimeLimit = c.timeLimit;
        ASSERT_TRUE(Play(map, MapCategory::WorldBoss));
        EXPECT_FALSE(Shown("GroupTopBar"));
        EXPECT_TRUE(Shown("GroupWorldBoss"));
        engine::Transform* markers = panel->GroupWorldBossChestParent->transform();
        ASSERT_EQ(markers->childCount(), 3);
        EXPECT_NEAR(markers->GetChild(0)->localPosition().x, c.firstMarkerX, 0.01f);

        // The timer is stopped before the duration is set, so that it stays at 25 through the
        // frames below and never creeps towards the third threshold.
        world->PauseBattleTimer();
        world->BattleDuration = 25;  // past two thresholds at once
        Frames(1);
        // A duration of 25 has passed 10 and 20, yet the index moves one step a frame: 1, then 2,
        // then no further, as 30 is not reached. Nothing in the loop resets the index, so the
        // second case also needs a new battle to start it from 0.
        EXPECT_EQ(WorldBossSystem::WorldBossDurationRewardIndex, 1);
        Frames(1);
        EXPECT_EQ(WorldBossSystem::WorldBossDurationRewardIndex, 2);
        Frames(3);
        EXPECT_EQ(WorldBossSystem::WorldBossDurationRewardIndex, 2);
        EXPECT_NEAR(panel->SliderWorldBossTime->value(), c.slider, 1e-4f);
        Frames(40);  // the chests land on the counter
        EXPECT_EQ(Read("TextWorldBossChestCount"), "2");
        world->ResumeBattleTimer();
        menu->DoBackToMain();
        Frames(1);
    }
}

TEST_F(HudTest, HiddenDamageShowsNoNumberOfEitherKindAndItsToggleSaves) {
    // The digit renderer is built by hand with its own material and texture, and must be the
    // registered instance, since both spawn paths below are judged by its character count.
    engine::GameObject* digits = engine::GameObject::Create("DamageNumbers");
    auto* numbers = digits->AddComponent<DamageNumbers>();
    numbers->materialJobs = std::make_shared<engine::Material>("digits");
    numbers->materialJobs->enableInstancing = true;
    numbers->digitTexture = engine::Sprite::Make("Fonts/digits", engine::Rect(0, 0, 600, 40));
    ASSERT_TRUE(Play(SampleMap()));
    Frames(1);
    ASSERT_EQ(DamageNumbers::Instance(), numbers);
    // Despite its name, this mark shows while damage numbers are visible and goes when they are
    // hidden.
    EXPECT_TRUE(Shown("toggleHideDamageOn"));
    ASSERT_TRUE(Driver().Press("BtnToggleHideDamage"));
    EXPECT_TRUE(UserData::IsHideDamage);
    EXPECT_FALSE(Shown("toggleHideDamageOn"));
    EXPECT_EQ(UserData::SaveCount, 1);
    GameWorld* world = GameWorld::Instance();
    ASSERT_TRUE(world);
    // Covers both number styles and both ways in, the panel's own call and the battle's hook. The
    // setting has to stop all four combinations.
    for (bool legacy : {false, true}) {
        StaticDatas::IsLegacyDamageNumber = legacy;
        const int before = numbers->CharacterCount();
        panel->SpawnHitTip(engine::Vector3(1, 0, 1), 120);
        world->SpawnHitNumber(nullptr, engine::Vector3(1, 0, 1), 120);
        EXPECT_EQ(numbers->CharacterCount(), before) << legacy;
    }
    // The loop ends with the legacy style on, so it is switched off before the checks that expect
    // characters in the digit renderer.
    StaticDatas::IsLegacyDamageNumber = false;
    ASSERT_TRUE(Driver().Press("BtnToggleHideDamage"));
    panel->SpawnHitTip(engine::Vector3(1, 0, 1), 120);
    EXPECT_GT(numbers->CharacterCount(), 0);
    // The battle's hook reaches the same numbers, one character a digit.
    const int before = numbers->CharacterCount();
    // A negative amount is drawn without its sign: -120 adds the three characters 1, 2 and 0.
    world->SpawnHitNumber(nullptr, engine::Vector3(1, 0, 1), -120);
    EXPECT_EQ(numbers->CharacterCount(), before + 3);
    engine::Object::Destroy(digits);
}

// Progress below zero means no bar. Zero or more creates the holder's bar or updates the one it
// has, found by the agent's UniqueId, so a second value changes the fill and leaves the count at
// one.
TEST_F(HudTest, AReloadBarComesOnlyForProgressAtOrAboveZeroAndGoesWithItsHolder) {
    ASSERT_TRUE(Play(SampleMap()));
    Agent* hero = GameWorld::CurrentPlayer.Get();
    ASSERT_TRUE(hero);
    GameEventManager::TriggerEvent(GameEvents::UpdateReload, hero, -1.0f);
    EXPECT_EQ(panel->ReloadBarCount(), 0);  // nothing to remove, nothing made
    GameEventManager::TriggerEvent(GameEvents::UpdateReload, hero, 0.0f);
    ReloadBarItem* bar = panel->ReloadBarOf(hero->UniqueId);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->Progress->fillAmount(), 0.0f);  // an empty bar, not a full one
    GameEventManager::TriggerEvent(GameEvents::UpdateReload, hero, 0.5f);
    EXPECT_FLOAT_EQ(bar->Progress->fillAmount(), 0.5f);
    EXPECT_EQ(panel->ReloadBarCount(), 1);
    GameEventManager::TriggerEvent(GameEvents::UpdateReload, hero, -1.0f);
    EXPECT_EQ(panel->ReloadBarCount(), 0);
    // A bar whose holder dies is collected by the next refresh.
    GameEventManager::TriggerEvent(GameEvents::UpdateReload, hero, 0.2f);
    // Only the state is changed here; the bar is dropped when the player stats event that follows
    // makes the panel refresh.
    hero->SetAgentState(AgentState::Died);
    GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, hero);
    EXPECT_EQ(panel->ReloadBarCount(), 0);
    hero->SetAgentState(AgentState::Idle);
}

// A "+n" rises from its anchor and goes. The first starts where a new copy of its template stands,
// every later one, kept from before or new, where the first did, with its own amount on top of the
// others, and ones shown together are apart.
TEST_F(HudTest, RisingPopupsStartWhereTheFirstDidWithTheirOwnAmount) {
    ASSERT_TRUE(Play(SampleMap()));
    struct Case {
        const char* name;
        std::string_view event;
        engine::Transform* anchor;
        const char* prefab;
        float rise;
        const engine::GameObject* copied;
    };
    const Case cases[] = {
        {"a heal", Texts::EventOnAddPlayerHp, panel->SliderPlayerHPBar->transform(), "TextAddPlayerHpPrefab(Clone)", 30,
         panel->TextAddPlayerHpPrefab.Get()},
        {"coins", Texts::EventOnAddLevelCacheCoin, panel->TextCoin->transform(), "TextAddCoinPrefab(Clone)", 20,
         panel->TextAddCoinPrefab.Get()},
    };
    // The anchor's popups that show, in drawing order.
    const auto shown = [](engine::Transform* anchor, const char* prefab) {
        // Finished popups may stay under the anchor as inactive children for later use, so the
        // active check keeps them out. Child order is drawing order, which makes the last entry
        // the topmost.
        std::vector<engine::GameObject*> popups;
        for (int i = 0; i < anchor->childCount(); ++i) {
            engine::GameObject* child = anchor->GetChild(i)->gameObject();
            if (child->activeSelf() && child->name == prefab) popups.push_back(child);
        }
        return popups;
    };
    const auto amount = [](engine::GameObject* popup) { return popup->GetComponentInChildren<engine::ui::Text>(true)->text; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventDispatcher::TriggerEvent(c.event, 5);
        ASSERT_EQ(shown(c.anchor, c.prefab).size(), 1u);
        const engine::Vector3 start = shown(c.anchor, c.prefab)[0]->transform()->localPosition();
        ASSERT_NE(c.copied, nullptr);
        EXPECT_EQ(start, c.copied->transform()->localPosition());
        // Half a second outlasts a popup, whose rise is half done after 0.15 s and so takes about
        // 0.3 s.
        Frames(30, 0.5f / 30);
        EXPECT_TRUE(shown(c.anchor, c.prefab).empty());
        // Two more single popups show that a reused one takes its new amount and goes back to the
        // start, instead of keeping the old text or the height where it last ended.
        for (int amountShown : {7, 12}) {
            EventDispatcher::TriggerEvent(c.event, amountShown);
            const std::vector<engine::GameObject*> popups = shown(c.anchor, c.prefab);
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(amount(popups[0]), "+" + std::to_string(amountShown));
            EXPECT_EQ(popups[0]->transform()->localPosition(), start);
            Frames(30, 0.5f / 30);
            EXPECT_TRUE(shown(c.anchor, c.prefab).empty());
        }
        EventDispatcher::TriggerEvent(c.event, 1);
        // Nine frames add up to 0.15 s, so the first popup is still on its way up when the second
        // appears and the two cannot share a copy.
        Frames(9, 0.15f / 9);
        EventDispatcher::TriggerEvent(c.event, 2);
        const std::vector<engine::GameObject*> together = shown(c.anchor, c.prefab);
        ASSERT_EQ(together.size(), 2u);
        EXPECT_EQ(amount(together[0]), "+1");
        EXPECT_EQ(amount(together[1]), "+2");  // the newer on top
        EXPECT_GT(together[0]->transform()->localPosition().y, start.y);
        EXPECT_EQ(together[1]->transform()->localPosition(), start);
        // The first is gone, the second still rising: the next, in the first's place, is drawn over it.
        Frames(10, 0.16f / 10);
        // By now the first popup is 0.31 s old and gone, while the second is 0.16 s old. A reused
        // copy that kept its old child index would be listed before "+2" and drawn beneath it.
        EventDispatcher::TriggerEvent(c.event, 4);
        const std::vector<engine::GameObject*> overlapping = shown(c.anchor, c.prefab);
        ASSERT_EQ(overlapping.size(), 2u);
        EXPECT_EQ(amount(overlapping[0]), "+2");
        EXPECT_EQ(amount(overlapping[1]), "+4");
        Frames(30, 0.5f / 30);
        EXPECT_TRUE(shown(c.anchor, c.prefab).empty());
        // Half way up its rise, again from the start.
        EventDispatcher::TriggerEvent(c.event, 3);
        engine::GameObject* last = shown(c.anchor, c.prefab)[0];
        Frames(9, 0.15f / 9);
        // Half the rise is 15 above the start for a heal and 10 for coins.
        EXPECT_NEAR(last->transform()->localPosition().y, start.y + c.rise / 2, 0.5f);
    }
}

TEST_F(HudTest, BannersHideThreeSecondsOfRealTimeAfterTheirFirstShowEvenWhenTimeStands) {
    ASSERT_TRUE(Play(SampleMap()));
    engine::Time::SetTimeScale(0);
    EventDispatcher::TriggerEvent(Texts::EventShowEnemyWarning);
    EventDispatcher::TriggerEvent(Texts::EventShowBattleTips, std::string("小心"));
    EXPECT_TRUE(Shown("GroupEnemyWarning"));
    EXPECT_EQ(Read("TextBattleTips"), "小心");
    // The second show comes at 2 s and does not restart the count: at 3.05 s both banners must be
    // gone. The last check, at 5.05 s, lies past three seconds from the second show as well.
    Frames(60, 2.0f / 60);  // two seconds in, shown again: the first show still hides it on time
    EventDispatcher::TriggerEvent(Texts::EventShowEnemyWarning);
    Frames(30, 1.05f / 30);
    EXPECT_FALSE(Shown("GroupEnemyWarning"));
    EXPECT_FALSE(Shown("GroupBattleTips"));
    Frames(60, 2.0f / 60);
    EXPECT_FALSE(Shown("GroupEnemyWarning"));
    // The time scale is global, so normal speed is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

using Offer = std::function<void(std::string)>;

// The locked speed button offers the month card; the panel takes the purchase hooks only while it
// waits for that offer's purchase, and every way out of the wait lets the battle run again.
class SpeedOfferTest : public HudTest {
public:
    // The answer callback that came with the last offer event. Calling it with a product id means
    // a purchase was chosen; an empty id means the offer was closed.
    Offer offer;
    // Logs what reaches the shop's own purchase hooks, which shows whether the panel is holding
    // them or has given them back.
    std::vector<std::string> elsewhere;

    // The order matters: the module, the speed switch and the shop's hooks are in place before
    // Play, so the panel meets them when it is shown. No month card is set, hence the locked
    // button.
    void SetUp() override {
        HudTest::SetUp();
        testsupport::OpenModules({ModuleType::MonthCard});
        StaticDatas::OpenCanChangeTimeScale = true;
        UserData::OnPurchaseSuccess = [this](const std::string& id, float) { elsewhere.push_back("bought " + id); };
        UserData::OnPurchaseCancel = [this](const std::string& id) { elsewhere.push_back("cancelled " + id); };
        // Stands in for the offer popup: it keeps the callback and opens nothing, leaving each
        // test to decide how the offer ends.
        EventDispatcher::AddEventListener(Texts::EventOpenMonthCardPopUpUI,
                                          EventHandler<Offer>(this, [this](Offer chosen) { offer = std::move(chosen); }));
        ASSERT_TRUE(Play(SampleMap()));
        ASSERT_TRUE(Shown("BtnChangeTimeScaleDisable"));
        ASSERT_FALSE(Shown("BtnChangeTimeScale"));
    }

    // Public because the table of endings below calls it through a SpeedOfferTest reference, which
    // protected access would refuse inside a derived test class. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    void AskForTheCard(const std::string& product) {
        ASSERT_TRUE(Driver().Press("BtnChangeTimeScaleDisable"));
        EXPECT_TRUE(GameLauncher::IsPaused());
        ASSERT_TRUE(offer);
        offer(product);
    }
};

TEST_F(SpeedOfferTest, ABoughtCardSwitchesDoubleSpeedOnResumesAndGivesTheHooksBack) {
    UserData::OnPurchaseSuccess("gems", 6);  // no wait: the shop's own handling
    EXPECT_EQ(elsewhere, std::vector<std::string>{"bought gems"});
    AskForTheCard("month_card");
    EXPECT_TRUE(panel->isWaitingQuicklyBattle);
    UserData::OnPurchaseCancel("other_card");  // not the awaited product: still waiting, still paused
    EXPECT_TRUE(panel->isWaitingQuicklyBattle);
    EXPECT_TRUE(GameLauncher::IsPaused());
    // The card and the speed right are both set before the purchase is reported, because the
    // success handling looks at what the player holds at that moment. Success without them only
    // resumes the battle, as the next test shows.
    test_records::SetMonthCards(true);
    UserData::HasSpeedUpRight = true;
    UserData::OnPurchaseSuccess("month_card", 30);
    EXPECT_FALSE(panel->isWaitingQuicklyBattle);
    EXPECT_FALSE(GameLauncher::IsPaused());
    EXPECT_TRUE(GameWorld::UsingQuicklyBattle());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), StaticDatas::QuicklyBattleTimeScale);
    EXPECT_TRUE(Shown("BtnChangeTimeScale"));
    EXPECT_TRUE(Shown("GroupTimeScaleOpen"));
    // The awaited purchase and the cancel of the other product both stayed with the panel, so the
    // shop's log has not grown.
    EXPECT_EQ(elsewhere, std::vector<std::string>{"bought gems"});
    UserData::OnPurchaseSuccess("gems", 6);
    EXPECT_EQ(elsewhere, (std::vector<std::string>{"bought gems", "bought gems"}));
    // And back to normal speed from the unlocked button.
    ASSERT_TRUE(Driver().Press("BtnChangeTimeScale"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("GroupTimeScaleClose"));
}

TEST_F(SpeedOfferTest, EveryOtherEndOfTheWaitResumesWithoutSpeedingUp) {
    const struct {
        const char* how;
        std::function<void(SpeedOfferTest&)> end;
    } ends[] = {
        {"offer closed", [](SpeedOfferTest& t) { t.AskForTheCard(""); }},
        {"awaited purchase cancelled", [](SpeedOfferTest& t) { t.AskForTheCard("month_card"); UserData::OnPurchaseCancel("month_card"); }},
        {"bought without a card", [](SpeedOfferTest& t) { t.AskForTheCard("month_card"); UserData::OnPurchaseSuccess("month_card", 30); }},
        {"battle left", [](SpeedOfferTest& t) { t.AskForTheCard("month_card"); GameMenu::Instance->DoBackToMain(); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.how);
        // The ending that goes back to the main menu also ends the battle, so a row placed after
        // it needs a new one. The other rows can go on in the battle from SetUp.
        if (!GameWorld::IsInBattle()) {
            ASSERT_TRUE(Play(SampleMap()));
        }
        elsewhere.clear();
        e.end(*this);
        EXPECT_FALSE(GameLauncher::IsPaused());
        EXPECT_FALSE(panel->isWaitingQuicklyBattle);
        EXPECT_FALSE(GameWorld::UsingQuicklyBattle());
        // The exact match proves two things: the shop's hook is back in place, and nothing from
        // the awaited product's purchase or cancel was passed on to the shop during the wait.
        UserData::OnPurchaseCancel("gems");
        EXPECT_EQ(elsewhere, std::vector<std::string>{"cancelled gems"});  // the hooks are the shop's again
    }
}

}  // namespace
}  // namespace hudtest
