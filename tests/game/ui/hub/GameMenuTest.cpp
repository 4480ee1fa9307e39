/*
 * Drives the placed menu root from outside and checks what a player would see: screen events, tab
 * switches, the return from a battle, the start-up step, the timed and touch-driven work of the
 * frame loop, and the privacy dialog. Most tests place the root first, then raise an event or call
 * the menu directly, and read back activeSelf, page positions or the InitCount and LastInit that
 * screens record. Much of the state is static (UserData, StaticDatas, GameDataManager, the
 * resource root), so tests set what they depend on and often compare a counter with its value just
 * before the step. Work done by the frame loop shows after Frames() has run.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/defense/DefenseScreens.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/events/EventScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "game/ui/shop/ShopScreens.h"
#include "sdk/ads/ScriptedAdSdk.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

using Root = MenuTest;

TEST_F(Root, ListenersLiveWithTheRootAndItsEndSavesOnce) {
    Place();
    // The 131 screen events (the dialog hears its own), and the three battle events of the second bus.
    EXPECT_EQ(EventDispatcher::ListenerCount(menu), 131u);
    EXPECT_EQ(GameEventManager::ListenerCount(menu), 3u);
    // Saves are counted from here, so whatever placing the root has saved does not enter the check
    // of one save at its end.
    const int saves = UserData::SaveCount;
    // Kept as a lookup key for the two listener counts. The object behind it is destroyed by then,
    // so it must not be dereferenced.
    const void* gone = menu;
    engine::Object::Destroy(menu->gameObject());
    menu = nullptr;
    // The counts and the save are read after a frame has run, not straight after the Destroy call.
    Frames(1);
    EXPECT_EQ(EventDispatcher::ListenerCount(gone), 0u);
    EXPECT_EQ(GameEventManager::ListenerCount(gone), 0u);
    EXPECT_EQ(UserData::SaveCount, saves + 1);
}

// An event raised twice (the second time on the open screen, with other arguments), and how it shows.
struct Opening {
    // Also serves as the trace label, so a failing row of the table names its event.
    const char* event;
    // Round 0 raises the event on the hidden screen, round 1 on the screen that round 0 left open.
    std::function<void(int round)> raise;
    std::function<engine::GameObject*(GameMenu&)> screen;
    // Init's count and whether its last arguments are those of `round`.
    std::function<std::pair<int, bool>(GameMenu&, int round)> inited;
};

// The comparison is a parameter because some argument types may have no ==. The default of Opens
// is instantiated only when a row leaves it out, so a row with its own comparison compiles without
// that operator.
template <class... Args>
using Same = std::function<bool(const std::tuple<Args...>&, const std::tuple<Args...>&)>;

// Screen is named by the caller, while Args is deduced from the signature of the std::function
// passed as args. That is why the rows wrap their lambdas in std::function: a bare lambda would
// give the deduction nothing to match. The same args function both raises the event and supplies
// the expected values, so the two cannot drift apart.
template <class Screen, class... Args>
Opening Opens(const char* event, Screen* (GameMenu::*property)(), std::function<std::tuple<Args...>(int)> args,
              Same<Args...> same = [](const auto& a, const auto& b) { return a == b; }) {
    // The braces fill Opening by position: event, raise, screen, inited. Reordering the struct's
    // fields means reordering these too.
    return {event,
            [event, args](int round) { std::apply([event](auto... a) { EventDispatcher::TriggerEvent(event, a...); }, args(round)); },
            [property](GameMenu& menu) { return (menu.*property)()->gameObject(); },
            [property, args, same](GameMenu& menu, int round) {
                Screen* screen = (menu.*property)();
                // LastInit is tested before it is dereferenced, so a screen that was not
                // initialised gives false here and a failed expectation instead of reading an
                // empty value.
                return std::pair{screen->InitCount, screen->LastInit && same(*screen->LastInit, args(round))};
            }};
}

TEST_F(Root, EachEventShowsItsScreenAndInitsItWithTheEventsArguments) {
    Place();
    // The row compares shared pointers, so it passes only if the screen received this very map
    // object, not an equal copy.
    auto map = std::make_shared<BigMapInfo>();
    EquipDynamicData equip;
    equip.EquipId = 4001;
    const Opening cases[] = {
        Opens<MailUI>(Texts::EventOpenMailUI, &GameMenu::MailUI, std::function([](int) { return std::tuple<>(); })),
        Opens<SkinGiftActivityUI>(Texts::EventOpenSkinGiftUI, &GameMenu::SkinGiftActivityUI, std::function([](int) { return std::tuple<>(); })),
        Opens<DefendModeUI>(Texts::EventOpenDefenseUI, &GameMenu::DefendModeUI, std::function([](int) { return std::tuple<>(); })),
        Opens<SpyIsUnlockUI>(Texts::EventOpenSpyIsUnlockUI, &GameMenu::SpyIsUnlockUI, std::function([](int r) { return std::tuple(7 + r); })),
        Opens<SWeaponWheelUI>(Texts::EventOpenSWeaponWheelUI, &GameMenu::SWeaponWheelUI,
                              std::function([](int r) { return std::tuple(3, r == 0); })),
        Opens<DressSkinInfoUI>(Texts::EventOpenDressSkinInfoUI, &GameMenu::DressSkinInfoUI,
                               std::function([](int r) { return std::tuple(11, 12 + r, TFromUIType::Merge); })),
        Opens<CNewYearUIButtonBarMenu>(Texts::EventOpenCNewYearUIButtonBarMenuUI, &GameMenu::CNewYearUIButtonBarMenu,
                                       std::function([](int r) { return std::tuple(r); })),
        Opens<DefendBeamRewardUI>(Texts::EventOpenDefenseBeamRewardUI, &GameMenu::DefendBeamRewardUI,
                                  std::function([](int r) { return std::tuple(20 + r); })),
        Opens<ChallengePopUpUI>(Texts::EventOpenChallengePopUpUI, &GameMenu::ChallengePopUpUI,
                                std::function([map](int r) { return std::tuple(map, r); })),
        Opens<EquipmentInfoUI>(Texts::EventOpenEquipmentInfoUI, &GameMenu::EquipmentInfoUI,
                               std::function([equip](int r) {
                                   // The mode changes between the rounds while the equipment stays
                                   // the same, so round 1 fails if the open screen keeps its old
                                   // mode.
                                   return std::tuple(equip, r == 0 ? EquipInfoUIMode::NoBottomBtn : EquipInfoUIMode::Normal);
                               }),
                               Same<EquipDynamicData, EquipInfoUIMode>([](const auto& a, const auto& b) {
                                   // Two argument sets count as equal when the equipment id and
                                   // the mode match; other fields of the equipment are not
                                   // compared.
                                   return std::get<0>(a).EquipId == std::get<0>(b).EquipId && std::get<1>(a) == std::get<1>(b);
                               })),
        Opens<BossRankingUI>(Texts::EventOpenBossRankingUI, &GameMenu::BossRankingUI,
                             std::function([](int r) { return std::tuple(r == 0 ? RankingType::Chapter : RankingType::Defense); })),
        Opens<DiscountGiftFirstUI>(Texts::EventOpenLimitedTimeGiftUI, &GameMenu::DiscountGiftFirstUI,
                                   std::function([](int r) { return std::tuple(5 + r); })),
        Opens<DiscountGiftFirstUI>(Texts::EventOpenDiscountGiftSecondUI, &GameMenu::DiscountGiftSecondUI,
                                   std::function([](int r) { return std::tuple(8 + r); })),
        Opens<UnlockModulesUI>(Texts::EventOpenUnlockModulesUI, &GameMenu::UnlockModulesUI,
                               std::function([](int r) { return std::tuple(std::vector<int>(r + 1, 3)); })),
    };
    // The spy row shows the pattern: round 0 sends 7 and expects InitCount 1 with LastInit 7,
    // round 1 sends 8 and expects 2 with 8. A handler that skipped Init on an open screen would
    // fail in round 1. The counts are absolute, so a new row needs a screen that placing the root
    // neither shows nor initialises.
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_FALSE(c.screen(*menu)->activeSelf());
        for (int round : {0, 1}) {
            c.raise(round);
            EXPECT_TRUE(c.screen(*menu)->activeSelf());
            EXPECT_EQ(c.inited(*menu, round), std::pair(round + 1, true));
        }
    }
    // The two discount-gift events open two objects of the one screen type.
    EXPECT_NE(menu->DiscountGiftFirstUI(), menu->DiscountGiftSecondUI());
}

TEST_F(Root, HandlersOfTheirOwnPassTheirFixedArgumentsAndFlags) {
    Place();
    EventDispatcher::TriggerEvent(Texts::EventOpenRechargeActivityUI);
    // The event carries no argument, so the true comes from the handler. The refresh chain opens
    // the same screen with false.
    EXPECT_EQ(menu->RechargeUI()->LastInit, std::tuple(true));
    EXPECT_TRUE(menu->isShowingFirstRecharge);
    EventDispatcher::TriggerEvent(Texts::EventCloseRechargeActivityUI);
    EXPECT_FALSE(menu->isShowingFirstRecharge);
    EventDispatcher::TriggerEvent(Texts::EventOpenBattlePassUI);
    EXPECT_EQ(menu->BattlePassUI()->LastInit, std::tuple(false));

    // Both reward events reach the obtained-rewards screen; its exit runs the close action given.
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, std::vector<RewardInfo>(3));
    EXPECT_TRUE(menu->ObtainUI()->gameObject()->activeSelf());
    // Three rewards here and one in the next showing: the later size of 1 proves that the list is
    // rebuilt, not appended to.
    EXPECT_EQ(menu->ObtainUI()->groupRewardItems.size(), 3u);
    menu->ObtainUI()->OnClickBtnExit();
    int called = 0;
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUIWithCallback, std::vector<RewardInfo>(1), std::function<void()>([&] { ++called; }));
    EXPECT_EQ(menu->ObtainUI()->groupRewardItems.size(), 1u);
    // Showing the rewards must not run the action yet; it runs once, on exit.
    EXPECT_EQ(called, 0);
    menu->ObtainUI()->OnClickBtnExit();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(menu->ObtainUI()->gameObject()->activeSelf());

    // The lucky train opens only in a battle.
    EventDispatcher::TriggerEvent(Texts::EventOpenLuckyTrainUI, PropInfo{});
    EXPECT_FALSE(menu->LuckyTrainUI()->gameObject()->activeSelf());
    // The same event with the same argument is raised again, so the state is all that differs
    // between the refusal and the opening.
    menu->state = GameState::Playing;
    EventDispatcher::TriggerEvent(Texts::EventOpenLuckyTrainUI, PropInfo{});
    EXPECT_TRUE(menu->LuckyTrainUI()->gameObject()->activeSelf());

    // An activity id without a record opens nothing.
    EventDispatcher::TriggerEvent(Texts::EventOpenActivityUIButtonBarMenuUI, 99, 1);
    EXPECT_FALSE(menu->ActivityUIButtonBarMenuUI()->gameObject()->activeSelf());
    // The count of 0 shows that the id is turned down before Init, not just that the screen ends
    // up hidden.
    EXPECT_EQ(menu->ActivityUIButtonBarMenuUI()->InitCount, 0);
}

TEST_F(Root, AScreenNotPlacedIsNamedInOneWarning) {
    // A menu component on an empty object, without the screens that Place() would bring. It still
    // hears the events.
    GameMenu* bare = engine::GameObject::Create("Bare")->AddComponent<GameMenu>();
    logs.Clear();
    EventDispatcher::TriggerEvent(Texts::EventOpenMailUI);
    EventDispatcher::TriggerEvent(Texts::EventOpenMailUI);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "GameMenu: the screen MailUI is not placed"), 1);
    // The first count finds the expected text once for two events; this one proves that no other
    // warning came with it.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    // This menu is not held in the fixture's pointer, so the test destroys it itself.
    engine::Object::Destroy(bare->gameObject());
}

TEST_F(Root, SwitchingTabsBringsOnePageHomeParksTheOthersAndTellsThem) {
    Place();
    std::vector<bool> talentPoints;
    GameEventManager::AddEventListener(GameEvents::ShowTalentPointCurrency,
                                       EventHandler<bool>(this, [&](bool shown) { talentPoints.push_back(shown); }));
    // Pages out of view are moved 10000 units up and stay active, so activeSelf says nothing about
    // which tab is in front; the position does.
    const engine::Vector3 parked{0, 10000, 0};
    engine::GameObject* shopPage = menu->ShopUI()->gameObject();
    const engine::Vector3 home = menu->mainMenuUIPos.at(MainUIBottomMenuType::ShopUI);
    // The order matters: the checks below use the same indices, 0 for equipment up to 4 for the
    // shop.
    const int hidden[] = {menu->EquipmentUI()->HideCount, menu->MainUI()->HideCount, menu->ChallengeUI()->HideCount,
                          menu->TalentUI()->HideCount, menu->ShopUI()->HideCount};
    const int shopInits = menu->ShopUI()->InitCount;

    menu->SwitchBottomMenu(MainUIBottomMenuType::ShopUI, 2);
    EXPECT_EQ(shopPage->transform()->localPosition(), home);
    for (auto* page : {menu->EquipmentUI()->gameObject(), menu->MainUI()->gameObject(), menu->ChallengeUI()->gameObject(),
                       menu->TalentUI()->gameObject()}) {
        EXPECT_EQ(page->transform()->localPosition(), parked) << page->name;
        EXPECT_TRUE(page->activeSelf()) << "pages stay shown";
    }
    EXPECT_EQ(menu->EquipmentUI()->HideCount, hidden[0] + 1);
    EXPECT_EQ(menu->MainUI()->HideCount, hidden[1] + 1);
    EXPECT_EQ(menu->ChallengeUI()->HideCount, hidden[2] + 1);
    EXPECT_EQ(menu->TalentUI()->HideCount, hidden[3] + 1);
    // The page that comes to the front is not told to hide, so its count stays.
    EXPECT_EQ(menu->ShopUI()->HideCount, hidden[4]);
    EXPECT_EQ(menu->ShopUI()->InitCount, shopInits + 1);
    // The second argument of SwitchBottomMenu reaches the page's Init.
    EXPECT_EQ(menu->ShopUI()->LastInit, std::tuple(2));
    EXPECT_EQ(menu->MainUIBottomBarMenu()->CurrentTab, MainUIBottomMenuType::ShopUI);

    menu->SwitchBottomMenu(MainUIBottomMenuType::TalentUI, 0);
    // One entry per switch: false on going to the shop, true on going to the talents.
    EXPECT_EQ(talentPoints, (std::vector<bool>{false, true}));
    EXPECT_EQ(shopPage->transform()->localPosition(), parked);
}

TEST_F(Root, BackFromABattleReopensTheScreenOfItsCategory) {
    Place();
    auto map = std::make_shared<BigMapInfo>();
    // The map stands second in its group's list, after the map with id 301, so the pop-up has to
    // be raised with index 1. With a single map in the group, a handler that passed a constant 0
    // would go unnoticed.
    map->Id = 302;
    map->GroupId = 3;
    auto other = std::make_shared<BigMapInfo>();
    other->Id = 301;
    struct Case {
        const char* what;
        MapCategory category;
        bool withGroup;
        // The challenge page in front, the pop-up's index (-1: not raised), the expedition screen open.
        bool challengeInFront;
        int popUpIndex;
        bool expedition;
    };
    const Case cases[] = {
        {"main", MapCategory::Main, true, false, -1, false},
        {"challenge", MapCategory::Challenge, true, true, 1, false},
        {"challenge without its group", MapCategory::Challenge, false, true, -1, false},
        {"expedition", MapCategory::Expedition, true, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty dictionary, so the case without its group really finds
        // none left from the case before.
        GameDataManager::ChallengeMapInfoDicListByGroupId.emplace();
        if (c.withGroup) (*GameDataManager::ChallengeMapInfoDicListByGroupId)[3] = {other, map};
        // Hides what the previous case opened. The tab pages are not put back: the expedition case
        // starts with the challenge page in front and so also checks that Restart moves it away.
        for (auto* screen : {menu->ChallengePopUpUI()->gameObject(), menu->ExpeditionUI()->gameObject()}) screen->SetActive(false);
        const int popUps = menu->ChallengePopUpUI()->InitCount;
        menu->CurrentMapCategory = c.category;
        menu->CurrentBigMapInfo = map;
        menu->Restart();
        const bool inFront = menu->ChallengeUI()->transform()->localPosition() == menu->mainMenuUIPos.at(MainUIBottomMenuType::ChallengeUI);
        EXPECT_EQ(inFront, c.challengeInFront);
        // Compared with the count before Restart, since the pop-up object is shared by the cases
        // and its InitCount keeps growing.
        EXPECT_EQ(menu->ChallengePopUpUI()->InitCount, popUps + (c.popUpIndex >= 0 ? 1 : 0));
        if (c.popUpIndex >= 0) {
            EXPECT_EQ(menu->ChallengePopUpUI()->LastInit, std::tuple(map, c.popUpIndex));
        }
        EXPECT_EQ(menu->ExpeditionUI()->gameObject()->activeSelf(), c.expedition);
    }
    GameDataManager::ChallengeMapInfoDicListByGroupId.reset();
}

TEST_F(Root, ATutorialStepClosesTheOffersThatWouldCoverIt) {
    Place();
    EventDispatcher::TriggerEvent(Texts::EventOpenLimitedTimeGiftUI, 1);
    EventDispatcher::TriggerEvent(Texts::EventOpenDiscountGiftSecondUI, 2);
    std::vector<std::string> closes;
    for (const char* event : {Texts::EventCloseActivityUIButtonBarMenuUI, Texts::EventCloseAddUpMonthCardUI}) {
        // The event name is captured by value because the loop variable is gone when the handler
        // runs; the list is captured by reference so that both handlers fill the same one.
        EventDispatcher::AddEventListener(event, EventHandler<>(this, [&closes, event] { closes.push_back(event); }));
    }
    menu->CloseUIByGuide(GuideInfo{});
    // Comparing whole vectors checks the order as well: the activity menu's close event comes
    // before the month card's, once each.
    EXPECT_EQ(closes, (std::vector<std::string>{Texts::EventCloseActivityUIButtonBarMenuUI, Texts::EventCloseAddUpMonthCardUI}));
    EXPECT_FALSE(menu->DiscountGiftFirstUI()->gameObject()->activeSelf());
    EXPECT_FALSE(menu->DiscountGiftSecondUI()->gameObject()->activeSelf());
}

TEST_F(Root, TheComplianceStepStartsTheAdsOnlyOnTheFirstLoginOrWhenAlwaysAsked) {
    sdk::ads::ScriptedAdSdk ads;
    // The static holds the address of a local, so it has to be cleared before this test returns.
    ByteDanceAD::adSdk = &ads;
    engine::GameObject* adObject = engine::GameObject::Create("Ads");
    adObject->AddComponent<ByteDanceAD>();
    struct Case {
        bool verifyAlways;
        int loginTimes;
        int adStarts;
    };
    // The second login starts nothing, the first starts the ads once, and the fifth does so
    // because verification is always asked.
    for (const Case& c : {Case{false, 2, 0}, Case{false, 1, 1}, Case{true, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.verifyAlways << " " << c.loginTimes);
        StaticDatas::IsVerifyAlways = c.verifyAlways;
        UserData::LoginTimes = c.loginTimes;
        const int starts = ads.calls().Count("Start");
        // Each case needs a root of its own, because the step under test runs in the menu's first
        // frame.
        menu = PlaceUIRoot();
        // A value other than 0, planted before that frame, so that finding 0 afterwards proves the
        // reset took place.
        menu->beforeRateShowPopupCount = 4;
        Frames(1);
        // OnStartEnd ran in the menu's first frame, with or without the ads.
        EXPECT_EQ(menu->beforeRateShowPopupCount, 0);
        // The scripted SDK keeps its calls across the cases, so the check is on the increase.
        EXPECT_EQ(ads.calls().Count("Start"), starts + c.adStarts);
        engine::Object::Destroy(menu->gameObject());
        menu = nullptr;
        Frames(1);
    }
    ByteDanceAD::adSdk = nullptr;
    engine::Object::Destroy(adObject);
}

TEST_F(Root, TheOnlineTimeIsLoggedEveryFiveMinutesOfRealTime) {
    Place();
    const auto online = [&] {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& event : analytics.events()) {
            if (event.name == "online_time_five_minutes") found.push_back(event.params);
        }
        return found;
    };
    // Starts the interval now, whatever real time has already passed in this process.
    UserData::LastSendOnlineEventTime = engine::Time::realtimeSinceStartup();
    // 29 frames of 10 seconds make 290 seconds, just short of the five minutes. The two frames
    // that follow make it 310 and bring the first event.
    Frames(29, 10.0f);
    EXPECT_TRUE(online().empty());
    Frames(2, 10.0f);
    ASSERT_EQ(online().size(), 1u);
    EXPECT_EQ(online()[0].at("state"), "main");
    EXPECT_EQ(online()[0].at("utc_time"), "20260101");
    menu->state = GameState::Playing;
    // Thirty more frames bring the total to 610 seconds, past the second interval and well short
    // of a third.
    Frames(30, 10.0f);
    ASSERT_EQ(online().size(), 2u);
    EXPECT_EQ(online()[1].at("state"), "battle");
}

TEST_F(Root, ANewDayIsAskedOfTheServerAtTheNextTouchOutsideABattle) {
    PlaceLoader();
    Place();
    int newDays = 0;
    EventDispatcher::AddEventListener(Texts::EventOnlineNewDay, EventHandler<>(this, [&] { ++newDays; }));
    // The day of the login is no new day.
    Frames(3, 0.5f);
    Touch();
    EXPECT_EQ(held->Count("user_resume"), 0);

    // The clock moves to the next calendar day; the frames after it let the menu notice before the
    // touch.
    UserData::SetNow(DateTime(2026, 1, 2, 9, 0, 0));
    Frames(3, 0.5f);
    menu->state = GameState::Playing;
    Touch();
    EXPECT_EQ(held->Count("user_resume"), 0) << "not during a battle";
    menu->state = GameState::Win;
    Touch();
    Touch();
    // Count covers requests still waiting for an answer: it is 1 here, and 1 again after the
    // failed one is released and a new one is sent.
    EXPECT_EQ(held->Count("user_resume"), 1) << "one request at a time";
    EXPECT_EQ(engine::GameObject::Find("ClickEf(Clone)"), nullptr) << "no touch effect on a result screen";

    // A failed resume keeps the day's refresh owed; a later touch asks again.
    held->Release("", true);
    EXPECT_EQ(newDays, 0);
    // The flag survives the failure and is cleared when an answer arrives, which is what lets a
    // later touch ask again.
    EXPECT_TRUE(menu->needCheckNewDayToServer);
    Frames(11, 1.0f);
    Touch();
    ASSERT_EQ(held->Count("user_resume"), 1);
    held->Release(R"({"ServerTime": "2026-01-02T01:00:00Z"})");
    // The new-day event is checked after a further frame, not straight after the reply.
    Frames(1);
    EXPECT_EQ(newDays, 1);
    EXPECT_FALSE(menu->needCheckNewDayToServer);
    menu->state = GameState::Ready;
    Touch();
    // Back in the menu with the day already refreshed, a touch asks for nothing.
    EXPECT_EQ(held->Count("user_resume"), 0);
}

TEST_F(Root, ATouchInTheMenuShowsTheTouchEffectForASecond) {
    Place();
    Touch();
    engine::GameObject* effect = engine::GameObject::Find("ClickEf(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), menu->ClickEffectParent->transform());
    // Half a second has passed at the first check, with the effect still there; seven more steps
    // make 1.2 seconds, and it is gone.
    Frames(5, 0.1f);
    EXPECT_NE(engine::GameObject::Find("ClickEf(Clone)"), nullptr);
    Frames(7, 0.1f);
    EXPECT_EQ(engine::GameObject::Find("ClickEf(Clone)"), nullptr);
}

// Supplies an agreement text in a temporary folder and counts the dialog's two outcomes. The
// resource root is global, so each test places the menu under the shipped root, switches to this
// folder, and puts the saved root back.
class Privacy : public MenuTest {
protected:
    Privacy() {
        // The process id in the name keeps test processes that run side by side from sharing, and
        // deleting, one folder.
        const auto dir = std::filesystem::temp_directory_path() / ("sc-agreement-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Datas");
        std::ofstream(dir / "Datas" / "agreement.txt") << "隐私政策全文";
        folder = dir;
    }
    ~Privacy() override { std::filesystem::remove_all(folder); }
    // Reads the agreement from a folder of its own; the screens were built from the shipped layouts.
    void UseAgreement(bool present) { engine::Resources::SetRoot(present ? folder : folder / "none"); }
    // Finds the dialog by its object name, so the root must be placed before this is called.
    engine::ui::UiDriver Dialog() const { return engine::ui::UiDriver(engine::GameObject::Find("VerifyMessageBox")); }
    std::filesystem::path folder;
    int agreed = 0, closed = 0;
    void Start() {
        menu->StartPrivateAgree([this] { ++agreed; }, [this] { ++closed; });
    }
};

TEST_F(Privacy, WithoutTheAgreementTextNothingShows) {
    const std::filesystem::path root = engine::Resources::root();
    Place();
    // Points the root at a subfolder that is never created, so the agreement file cannot be found.
    UseAgreement(false);
    Start();
    engine::Resources::SetRoot(root);
    EXPECT_FALSE(Dialog().IsShown("ContentShow"));
}

TEST_F(Privacy, AgreeingRecordsTheConsentAndRefusingDoesNot) {
    const std::filesystem::path root = engine::Resources::root();
    Place();
    UseAgreement(true);
    Start();
    // The root can go back at once, since the text was read during Start; the dialog shows it from
    // then on.
    engine::Resources::SetRoot(root);
    engine::ui::UiDriver dialog = Dialog();
    ASSERT_TRUE(dialog.IsShown("ContentShow"));
    EXPECT_EQ(dialog.ReadText("ContentShow/TextTitle"), "温馨提示");
    EXPECT_EQ(dialog.ReadText("TextLongContent"), "隐私政策全文");
    EXPECT_EQ(dialog.ReadText("BtnOK"), "同意");
    EXPECT_EQ(dialog.ReadText("BtnCancel"), "不同意");

    // Refusing where refusing is allowed closes without consent.
    StaticDatas::IsPrivateQuit = false;
    ASSERT_TRUE(dialog.Press("BtnCancel"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UserData::IsPrivateAgree);
    EXPECT_FALSE(dialog.IsShown("ContentShow"));

    // Refusing closed the dialog, so it is started again before agreeing. The closed counter keeps
    // its 1 from the first pass.
    UseAgreement(true);
    Start();
    engine::Resources::SetRoot(root);
    const int saves = UserData::SaveCount;
    ASSERT_TRUE(dialog.Press("BtnOK"));
    EXPECT_EQ(agreed, 1);
    EXPECT_TRUE(UserData::IsPrivateAgree);
    // Consent is written out at once, with exactly one save.
    EXPECT_EQ(UserData::SaveCount, saves + 1);
}

TEST_F(Privacy, RefusingWhereItQuitsAsksFirstAndCancelReturnsToTheAgreement) {
    const std::filesystem::path root = engine::Resources::root();
    Place();
    StaticDatas::IsPrivateQuit = true;
    UseAgreement(true);
    Start();
    engine::ui::UiDriver dialog = Dialog();
    ASSERT_TRUE(dialog.Press("BtnCancel"));
    // In the quit question the buttons change roles: BtnOK reads "cancel" and returns to the
    // agreement, while BtnCancel reads "quit the game". The test therefore presses BtnOK to go
    // back and BtnCancel twice to quit.
    EXPECT_EQ(dialog.ReadText("BtnOK"), "取消");
    EXPECT_EQ(dialog.ReadText("BtnCancel"), "退出游戏");
    EXPECT_EQ(closed, 0);

    ASSERT_TRUE(dialog.Press("BtnOK"));
    EXPECT_EQ(dialog.ReadText("BtnOK"), "同意") << "the agreement again";
    ASSERT_TRUE(dialog.Press("BtnCancel"));
    // Cleared just before the last press, so the single "Quit" line must come from that press and
    // not from an earlier one.
    logs.Clear();
    ASSERT_TRUE(dialog.Press("BtnCancel"));
    // Restored only here, unlike in the other tests, because the agreement is shown a second time
    // along the way.
    engine::Resources::SetRoot(root);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Quit"), 1);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_FALSE(UserData::IsPrivateAgree);
    // Quitting runs neither the close action nor the consent.
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace menutest
