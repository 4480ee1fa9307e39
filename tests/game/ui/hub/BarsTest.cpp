// The bottom tab bar and the top bar as the player sees them: locks, presses, badges, the labels of
// the currencies and the level, the energy countdown, and the screens that close together.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/meta/EnergySystem.h"
#include "game/ui/hub/bars/CoinUpdater.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/startup/GameStartup.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/shop/ShopScreens.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

// Presses the buttons of the two bars and triggers the events they listen to, then reads back
// labels, badges, locks and the state of the screens behind them. Passed and Row build the unlock
// table that the Bars fixture loads before a test calls Place. A tab's lock depends on that table
// and on UserData::PassedBigMapIndex. Labels, badges and lock icons are refreshed by events, while
// the energy countdown is followed frame by frame. The flags, the user data and the list of
// screens to close are static, so a value set in one case stays until something overwrites it.
Condition Passed(int index) {
    Condition condition;
    condition.ConditionType = ConditionType::PassMap;
    condition.CompareType = CompareType::EGreater;
    condition.CompareId = index;
    return condition;
}

FunctionOpenInfo Row(int id, ModuleType module, int passedMap, const char* desc) {
    FunctionOpenInfo row;
    row.Id = id;
    row.OpenModule = module;
    // The condition holds from the named map on, although its type is EGreater: the shop row asks
    // for 5 and opens when PassedBigMapIndex is exactly 5.
    row.Conditions = {Passed(passedMap)};
    row.Desc = desc;
    return row;
}

class Bars : public MenuTest {
protected:
    Bars() {
        GameStartup::InstallLinks();
        UserData::EnableVoice = true;
        // Equipment and challenge open, the shop at map 5, the talents without a row.
        UserData::PassedBigMapIndex = 1;
        FunctionOpenSystem::Load({Row(1, ModuleType::Shop, 5, "通关第5关解锁商店"), Row(2, ModuleType::Equipment, 0, ""),
                                  Row(3, ModuleType::Challenge, 1, "")});
        // Tips are kept in order of arrival, so a test can compare the whole list and also catch a
        // toast too many.
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
        // The clip is registered under the same path that Sounds counts in the audio log.
        engine::AudioClip::Add(engine::AudioClip::Make(Texts::SoundPathBtnNormal, 0.5f));
        audio = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    }
    // Runs before the destructor of MenuTest, so the audio object goes while the base fixture is
    // still whole. The map index is static and returns to 0, so the tabs opened here do not stay
    // open for later tests.
    ~Bars() override {
        engine::Object::Destroy(audio->gameObject());
        UserData::PassedBigMapIndex = 0;
    }
    // The driver is made on each call because the menu has no bars until a test has called Place.
    engine::ui::UiDriver Bottom() const { return engine::ui::UiDriver(menu->MainUIBottomBarMenu()->gameObject()); }
    engine::ui::UiDriver Top() const { return engine::ui::UiDriver(menu->MainUITopBar()->gameObject()); }
    // Button sounds played so far (a play starts on the next frame).
    int Sounds() {
        Frames(1);
        // The count covers the whole log, so tests take a first reading and compare with it.
        return engine::AudioLog::Count(engine::AudioEvent::Kind::Play, Texts::SoundPathBtnNormal);
    }

    std::vector<std::string> tips;
    AudioController* audio = nullptr;
};

TEST_F(Bars, ALockedTabShowsItsLockAndAPressOnlyToastsItsUnlockText) {
    Place();
    const auto bar = Bottom();
    EXPECT_TRUE(bar.IsShown("ImgShopLock"));
    EXPECT_FALSE(bar.IsShown("ImgShopIcon"));
    EXPECT_TRUE(bar.IsShown("ImgTalentLock")) << "no row: locked";
    EXPECT_FALSE(bar.IsShown("ImgEquipmentLock"));
    EXPECT_TRUE(bar.IsShown("ImgEquipmentIcon"));
    // Placing the menu may already have initialised the shop, so the count is compared with this
    // reading and not with zero.
    const int shopInits = menu->ShopUI()->InitCount;

    ASSERT_TRUE(bar.Press("BtnShopUnselected"));
    ASSERT_TRUE(bar.Press("BtnTalentUnselected"));
    // Two locked tabs were pressed and one toast came. A tab without a row stays locked silently.
    EXPECT_EQ(tips, (std::vector<std::string>{"通关第5关解锁商店"})) << "the talent tab has no row to tell";
    EXPECT_EQ(menu->MainUIBottomBarMenu()->CurrentTab, MainUIBottomMenuType::MainUI);
    EXPECT_TRUE(bar.IsShown("BtnMainSelected"));
    EXPECT_EQ(menu->ShopUI()->InitCount, shopInits);
    // The shop panel still stands at its parking position, so the refused press did not start to
    // move it in.
    EXPECT_EQ(menu->ShopUI()->gameObject()->transform()->localPosition(), menu->mainPanelOutPos);

    // The shop opens: the next refresh of the locks shows it.
    UserData::PassedBigMapIndex = 5;
    // The new map index alone is not expected to change the icons. This event makes the bar look
    // at the unlock table again.
    EventDispatcher::TriggerEvent(Texts::EventUpdateMainModuleUnlocked);
    EXPECT_FALSE(bar.IsShown("ImgShopLock"));
    ASSERT_TRUE(bar.Press("BtnShopUnselected"));
    EXPECT_EQ(menu->ShopUI()->InitCount, shopInits + 1);
    EXPECT_TRUE(bar.IsShown("BtnShopSelected"));
    EXPECT_FALSE(bar.IsShown("BtnShopUnselected"));
    EXPECT_TRUE(bar.IsShown("BtnMainUnselected"));
    EXPECT_FALSE(bar.IsShown("BtnMainSelected"));
}

TEST_F(Bars, TheSelectedTabOnlySoundsAndTheMainTabRefreshesTheMenu) {
    Place();
    const auto bar = Bottom();
    const int mainInits = menu->MainUI()->InitCount;
    const int sounds = Sounds();
    ASSERT_TRUE(bar.Press("BtnMainSelected"));
    EXPECT_EQ(Sounds(), sounds + 1);
    EXPECT_EQ(menu->MainUI()->InitCount, mainInits);

    ASSERT_TRUE(bar.Press("BtnEquipmentUnselected"));
    EXPECT_EQ(menu->MainUIBottomBarMenu()->CurrentTab, MainUIBottomMenuType::EquipmentUI);
    ASSERT_TRUE(bar.Press("BtnMainUnselected"));
    EXPECT_EQ(menu->MainUIBottomBarMenu()->CurrentTab, MainUIBottomMenuType::MainUI);
    EXPECT_EQ(menu->MainUI()->InitCount, mainInits + 1);
    // Three presses since the first reading: the selected main tab, equipment, and main again. The
    // last two happened without a frame between them and must still give one sound each.
    EXPECT_EQ(Sounds(), sounds + 3);
}

TEST_F(Bars, BadgesFollowTheirFlagsOnTheRefreshEvent) {
    Place();
    const auto bar = Bottom();
    // The cases hold pointers to the static flags, so one loop can raise and lower each.
    // "Equipment" appears twice because two flags feed one badge. Each is tested with the other
    // down, so either one alone must light it.
    const struct {
        bool* flag;
        const char* badge;
    } cases[] = {{&RedDotSystem::HasShopRedDot, "Shop"},
                 {&RedDotSystem::HasEquipmentRedDot, "Equipment"},
                 {&RedDotSystem::HasActorRedDot, "Equipment"},
                 {&RedDotSystem::HasChallengeRedDot, "Challenge"},
                 {&RedDotSystem::HasTalentRedDot, "Talent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        const std::string unselected = std::string("Img") + c.badge + "RedDotUnselected";
        const std::string selected = std::string("Img") + c.badge + "RedDotSelected";
        *c.flag = true;
        EXPECT_FALSE(bar.IsShown(unselected)) << "only the event copies flags";
        // The flags stand as set: the event alone, without the pass that would recompute them.
        EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
        EXPECT_TRUE(bar.IsShown(unselected));
        // None of these tabs is the selected one, so the badge of the selected look is checked by
        // its own active flag instead of by IsShown.
        EXPECT_TRUE(bar.Find(selected)->activeSelf());
        *c.flag = false;
        EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
        EXPECT_FALSE(bar.IsShown(unselected));
        EXPECT_FALSE(bar.Find(selected)->activeSelf());
    }
}

TEST_F(Bars, TheTopBarShowsTheCurrenciesAndTheLevel) {
    Place();
    const auto top = Top();
    // The energy cap is 50 with the senior card and 30 without it, and an amount above the cap is
    // shown as it is: "42/30". Coins stay plain at 999, while 12345 becomes 12.345 of the next
    // unit and is cut to four digits, "12.35". The experience needed is 3600 at level 3 and 1200
    // at level 1.
    const struct {
        int energy;
        bool senior;
        int coin;
        int level;
        int surplus;
        const char* energyText;
        std::string coinText;
        const char* levelExp;
    } cases[] = {
        {42, true, 999, 3, 100, "42/50", "999", "100/3600"},
        {42, false, 12345, 1, 0, "42/30", "12.35" + std::string(MathUtils::UnitString[1]), "0/1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energyText);
        // Replaces the whole struct, so no amount of the previous case can reach the labels of
        // this one.
        UserData::userCurrencies.emplace();
        UserData::userCurrencies->Energy = c.energy;
        UserData::userCurrencies->Coin = c.coin;
        UserData::Diamond = 77;
        UserData::IsBugSeniorMonthCard = c.senior;
        UserData::userStatsData.emplace();
        UserData::userStatsData->UserLevel = c.level;
        UserData::userStatsData->UserLevelSurplusExp = c.surplus;
        // This one event has to redraw everything checked below, the level and its experience
        // included.
        GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
        EXPECT_EQ(top.ReadText("TextEnergy"), c.energyText);
        EXPECT_EQ(top.ReadText("TextCoin"), c.coinText);
        EXPECT_EQ(top.ReadText("TextDiamond"), "77");
        EXPECT_EQ(top.ReadText("TextPlayerLevel"), std::to_string(c.level));
        EXPECT_EQ(top.ReadText("TextPlayerLevelExp"), c.levelExp);
    }
    // The slider still stands as the last case left it, with 0 of 1200 experience.
    EXPECT_NEAR(top.Get<engine::ui::Slider>("SliderPlayerLevelExp")->value(), 0.0f, 1e-6);
    // One currency redraws on its own event.
    UserData::Diamond = 5;
    // The event names the currency that changed, so a label can ignore the others.
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Diamond);
    EXPECT_EQ(top.ReadText("TextDiamond"), "5");
}

TEST_F(Bars, TheCountdownShowsBelowTheCapAndIsRewrittenOnlyWhenItsSecondChanges) {
    Place();
    const auto top = Top();
    MainUITopBar* bar = menu->MainUITopBar();
    UserData::userCurrencies.emplace();
    // 10 is below the cap of 30, and the countdown needs that as well as a running timer.
    UserData::userCurrencies->Energy = 10;
    EnergySystem::RunningTimer = 125.5f;
    Frames(1);
    // 125.5 seconds lose their fraction: 125 is 2 times 60 plus 5.
    EXPECT_EQ(top.ReadText("TextEnergyTimer"), "02:05");
    // 125.1 is still second 125, so three more frames must not write the text again. The counter
    // is needed because the text would look the same either way.
    const int writes = bar->TimerTextWrites;
    EnergySystem::RunningTimer = 125.1f;
    Frames(3);
    EXPECT_EQ(bar->TimerTextWrites, writes) << "the same second";
    EnergySystem::RunningTimer = 3725.0f;
    Frames(1);
    // 3725 is 62 times 60 plus 5. There is no hour field, so the minutes may pass 59.
    EXPECT_EQ(top.ReadText("TextEnergyTimer"), "62:05") << "hours count into the minutes";

    UserData::userCurrencies->Energy = 30;
    // The timer still has 30 seconds here, so the empty text can only come from the energy having
    // reached the cap.
    EnergySystem::RunningTimer = 30;
    Frames(1);
    EXPECT_EQ(top.ReadText("TextEnergyTimer"), "") << "at the cap";
    UserData::userCurrencies->Energy = 10;
    // The opposite case: energy is below the cap but no time is left, and the text is empty again
    // instead of "00:00".
    EnergySystem::RunningTimer = 0;
    Frames(1);
    EXPECT_EQ(top.ReadText("TextEnergyTimer"), "");
}

TEST_F(Bars, TheTalentPointsOrHeroExperienceTakeTheEnergysPlace) {
    Place();
    const auto top = Top();
    const struct {
        GameEvents event;
        const char* group;
    } cases[] = {{GameEvents::ShowTalentPointCurrency, "GroupTalentPoint"}, {GameEvents::ShowRoleExpCurrency, "GroupRoleExp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // The bool says whether the other currency takes the place or gives it back. Every case
        // ends with false, so the next one starts with the energy visible.
        GameEventManager::TriggerEvent(c.event, true);
        EXPECT_TRUE(top.IsShown(c.group));
        EXPECT_FALSE(top.IsShown("GroupEnergy"));
        GameEventManager::TriggerEvent(c.event, false);
        EXPECT_FALSE(top.IsShown(c.group));
        EXPECT_TRUE(top.IsShown("GroupEnergy"));
    }
}

// A registered screen that leaves the list when hidden, as the screens that use it do.
class Registered : public engine::MonoBehaviour {
public:
    void OnEnable() override { MainUITopBar::AddNeedCloseUI(gameObject()); }
    // Hiding a screen calls this at once, so the screen takes itself off the list while the top
    // bar is still closing the listed screens. The closing must cope with a list that shrinks
    // under it.
    void OnDisable() override {
        ++hidden;
        MainUITopBar::RemoveNeedCloseUI(gameObject());
    }
    int hidden = 0;
};

TEST_F(Bars, AddEnergyOpensThePopUpAndClosesTheRegisteredScreensOnce) {
    Place();
    Registered* twice = engine::GameObject::Create("Twice")->AddComponent<Registered>();
    Registered* gone = engine::GameObject::Create("Gone")->AddComponent<Registered>();
    Registered* other = engine::GameObject::Create("Other")->AddComponent<Registered>();
    // OnEnable has registered this screen already, so this is a second entry for the same object.
    // It must still be hidden only once, which the counter shows below.
    MainUITopBar::AddNeedCloseUI(twice->gameObject());
    // This screen is destroyed, and a frame passes, before the button is pressed. The press must
    // not stumble over it.
    engine::Object::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_FALSE(menu->EnergyPopUpUI()->gameObject()->activeSelf());

    ASSERT_TRUE(Top().Press("BtnAddEnergy"));
    EXPECT_TRUE(menu->EnergyPopUpUI()->gameObject()->activeSelf());
    EXPECT_FALSE(twice->gameObject()->activeSelf());
    EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_EQ(twice->hidden, 1);
    EXPECT_EQ(other->hidden, 1);
    EXPECT_TRUE(MainUITopBar::needCloseUIs.empty());
    // The test created these screens outside the menu, so it destroys them itself.
    engine::Object::Destroy(twice->gameObject());
    engine::Object::Destroy(other->gameObject());
}

TEST_F(Bars, AddCoinOpensTheShopAtItsSectionTwoOnceTheShopIsOpen) {
    Place();
    // Registers itself when enabled and so shows whether a press closed the listed screens or left
    // them alone.
    Registered* open = engine::GameObject::Create("Open")->AddComponent<Registered>();
    Frames(1);
    ASSERT_TRUE(Top().Press("BtnAddCoin"));
    EXPECT_EQ(tips, (std::vector<std::string>{"通关第5关解锁商店"}));
    EXPECT_TRUE(open->gameObject()->activeSelf()) << "nothing closes for a locked shop";

    UserData::PassedBigMapIndex = 5;
    // No refresh event was triggered after the map index changed, so the press itself has to check
    // the unlock. The diamond button is used here and the coin button before, and both lead to the
    // shop.
    ASSERT_TRUE(Top().Press("BtnAddDiamond"));
    // LastInit holds the arguments of the latest initialisation, here the section number alone.
    EXPECT_EQ(menu->ShopUI()->LastInit, std::tuple(2));
    EXPECT_EQ(menu->MainUIBottomBarMenu()->CurrentTab, MainUIBottomMenuType::ShopUI);
    EXPECT_FALSE(open->gameObject()->activeSelf());
    engine::Object::Destroy(open->gameObject());
}

TEST_F(Bars, ACoinLabelPlacedByALayoutShowsItsOwnCurrencyAndFollowsOnlyItsEvents) {
    Place();
    UserData::userCurrencies.emplace();
    UserData::userCurrencies->Coin = 999;
    UserData::Diamond = 12;
    // The "Type" property of each component picks the currency its label follows. Both labels hang
    // under one root, so destroying built.root at the end removes them together.
    const auto built = engine::ui::LayoutBuilder::Build("Labels.json", R"({"objects": [
        {"name": "Labels", "kind": "Empty"},
        {"name": "Coins", "parent": "Labels", "kind": "Text", "components": [{"type": "CoinUpdater", "Type": "Coin"}]},
        {"name": "Diamonds", "parent": "Labels", "kind": "Text", "components": [{"type": "CoinUpdater", "Type": "Diamond"}]}]})",
                                                       menu->transform());
    ASSERT_TRUE(built) << built.error;
    // The labels get their first text when the component starts, which takes a frame after the
    // build.
    Frames(1);
    const engine::ui::UiDriver labels(built.root);
    EXPECT_EQ(labels.ReadText("Coins"), "999") << "shown when it starts";
    EXPECT_EQ(labels.ReadText("Diamonds"), "12");
    // Both amounts change before any event, so a label that redrew on the wrong event would show
    // its new amount too early.
    UserData::userCurrencies->Coin = 123456;
    UserData::Diamond = 30;
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Diamond);
    EXPECT_EQ(labels.ReadText("Coins"), "999") << "another currency's event";
    EXPECT_EQ(labels.ReadText("Diamonds"), "30");
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Coin);
    EXPECT_EQ(labels.ReadText("Coins"), MathUtils::GetSpecialUnitNumber(123456, 4));
    engine::Object::Destroy(built.root);
}

}  // namespace
}  // namespace menutest
