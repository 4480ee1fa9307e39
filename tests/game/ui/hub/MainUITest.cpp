// The main hub placed in the UI root: the chapter display, the start button against a held server,
// the visibility rules that the record and the configuration drive, the badges and the notices.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/EnergySystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserBattlePassData.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "tests/game/ui/hub/MenuFixture.h"
#include "tests/support/OpenModules.h"
#include "game/player/ServiceNotice.h"

namespace menutest {
namespace {

// The hub in its UI root, with one chapter and a server that holds each request until the test
// releases it. Most of what the hub reads is static, so a test sets those values, triggers an
// event or calls an update, and then reads the widgets.
class Hub : public MenuTest {
protected:
    Hub() {
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
        // PlaceLoader makes a plain HeldServer and connects to it. It has to come first, or it
        // would replace the PayloadServer that records what was sent.
        PlaceLoader();
        server = std::make_shared<PayloadServer>();
        // The base class and this fixture hold the same client, so either name reaches the
        // requests.
        held = server;
        UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
        UserData::userCurrencies.emplace();
        // One chapter, as the sample table has it.
        auto map = std::make_shared<BigMapInfo>();
        // The Id counts from 1 while the selected and passed indices count from 0: index 0 stands
        // for Id 1.
        map->Id = 1;
        map->CNShowName = "荒芜小镇";
        map->MapIconPath = "UIAssets/Maps/Map1";
        GameDataManager::BigMapInfos.emplace(std::vector<std::shared_ptr<BigMapInfo>>{map});
        // The chapter table is filled before the root is placed, so the hub finds it from its
        // first frame on.
        Place();
        hub = menu->MainUI();
    }
    ~Hub() override {
        // The listener captures this fixture, so it goes before the base destructor destroys the
        // menu and steps one more frame. The static values below would otherwise carry over into
        // the next test.
        EventDispatcher::RemoveAllEventListeners(this);
        FunctionOpenSystem::Load({});
        StaticDatas::BattlePassSeasonOneEndTime.clear();
        StaticDatas::IsCumulativeRechargeOpen = false;
        UserData::ServiceNoticeList.clear();
        UserData::userEquipData.reset();
        GameDataManager::BigMapInfos.reset();
    }
    // The hub's own widgets (other screens use the same names).
    engine::ui::UiDriver HubDriver() const { return engine::ui::UiDriver(hub->gameObject()); }
    std::string Read(const char* name) const { return HubDriver().ReadText(name).value_or("<none>"); }
    bool Shown(const char* name) const { return HubDriver().IsShown(name); }
    // Set to show, whether or not its button is.
    bool Lit(const char* name) const {
        const engine::GameObject* part = HubDriver().Find(name);
        // A part that isn't found counts as not lit, so an EXPECT_FALSE on a misspelt name would
        // pass as well.
        return part && part->activeSelf();
    }
    void Energy(int energy) { UserData::userCurrencies->Energy = energy; }
    // Takes the latest payload of whatever call was made, so check first that map_start was the
    // one sent.
    nlohmann::json LastStart() const { return nlohmann::json::parse(server->payloads.back()); }

    std::shared_ptr<PayloadServer> server;
    // Belongs to the menu, which the base destructor destroys.
    MainUI* hub = nullptr;
    std::vector<std::string> tips;
};

TEST_F(Hub, TheChapterShowsItsNumberNameAndBestTimeUntilPassed) {
    struct Case {
        const char* what;
        // Both are indices from 0; passed is -1 as long as no chapter has been passed.
        int passed, selected;
        std::string title, live;
    };
    // Keyed by the chapter's Id, not its index: 125 s for Id 1 are 2 minutes 5 seconds, shown as
    // 02:05.
    UserData::LevelAliveTimeDic = {{1, 125}};
    const Case cases[] = {
        {"not passed", -1, 0, "1.荒芜小镇", "最高生存时间：02:05"},
        {"passed", 0, 0, "1.荒芜小镇", "已通关"},
        // From the server: past the list the last map shows instead of reading past it.
        {"an index past the list", 0, 3, "1.荒芜小镇", "已通关"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData::PassedBigMapIndex = c.passed;
        UserData::SelectedBigMapIndex = c.selected;
        // The hub redraws the chapter on this event, so both indices are set before it.
        EventDispatcher::TriggerEvent(Texts::EventOnUpdateSelectedBigMap);
        EXPECT_EQ(Read("TextTitle"), c.title);
        EXPECT_EQ(Read("TextLiveTime"), c.live);
    }
    UserData::LevelAliveTimeDic.clear();
    UserData::SelectedBigMapIndex = 0;
}

TEST_F(Hub, StartingCostsEnergyAsksTheServerOnceAndEntersWithTheReply) {
    UserData::SelectedBigMapIndex = 0;
    UserData::SelectedSoulId = 1;
    // One short: the energy pop-up, nothing sent.
    Energy(4);
    ASSERT_TRUE(HubDriver().Press("BtnPlay"));
    EXPECT_EQ(server->Count("map_start"), 0);
    // The cost is 5, so a balance of 4 opens the energy pop-up instead of sending.
    EXPECT_TRUE(menu->EnergyPopUpUI()->gameObject()->activeSelf());
    // Exactly the cost: one request, and a second tap while it is in flight sends nothing.
    Energy(5);
    ASSERT_TRUE(HubDriver().Press("BtnPlay"));
    ASSERT_TRUE(HubDriver().Press("BtnPlay"));
    ASSERT_EQ(server->Count("map_start"), 1);
    const nlohmann::json start = LastStart();
    EXPECT_EQ(start["Category"], "Main");
    // The request carries the chapter's Id 1, though the selected index is 0.
    EXPECT_EQ(start["MapId"], 1);
    EXPECT_EQ(start["SelectedSoulId"], 1);
    EXPECT_TRUE(start.contains("Attack") && start.contains("Hp") && start["Equips"].is_array());
    // The mask covers the menu from the request until its answer; both failed answers below have
    // to take it away again.
    EXPECT_TRUE(menu->LoadingMask->activeSelf());
    // Refused: its message as a toast, the energy as it was, and the button live again.
    server->Release(R"({"IsSuccess": false, "Payload": "{\"IsSuccess\": false, \"Message\": \"体力不足\"}"})");
    // The toast's text comes from the inner object, which is JSON text in the reply's Payload
    // field.
    EXPECT_EQ(tips, (std::vector<std::string>{"体力不足"}));
    EXPECT_EQ(EnergySystem::Energy(), 5);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    ASSERT_TRUE(HubDriver().Press("BtnPlay"));
    // Count sees only the calls still held, and Release removed the refused one. So 1 here means
    // that the third tap sent a new request, not that the old one was counted again.
    ASSERT_EQ(server->Count("map_start"), 1);
    // The server gone while it asks: no reply, so no message; the energy stays and no battle starts.
    server->Release("", true);
    // Still the single toast from the refusal before.
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(EnergySystem::Energy(), 5);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    EXPECT_FALSE(menu->IsSceneLoading);
}

TEST_F(Hub, ButtonsFollowTheirModuleSwitchOrRecord) {
    struct Case {
        const char* what;
        // Runs before UpdateBtns and sets what its case depends on, because static values stay
        // from one case to the next. The second case, for example, has to clear the season end
        // that the first one set.
        std::function<void()> set;
        const char* button;
        bool shown;
    };
    const Case cases[] = {
        {"battle pass with a season end", [] { testsupport::OpenModules({ModuleType::BattlePass});
                                               // This date lies years before the fixture's clock in
                                               // 2026, and the button shows all the same: with the
                                               // module open, what counts is that an end is set,
                                               // not whether it has passed.
                                               StaticDatas::BattlePassSeasonOneEndTime = "2020-01-01 00:00:00"; },
         "BtnBattlePass", true},
        {"battle pass without one", [] { testsupport::OpenModules({ModuleType::BattlePass}); StaticDatas::BattlePassSeasonOneEndTime.clear(); },
         "BtnBattlePass", false},
        {"battle pass locked", [] { testsupport::OpenModules({}); StaticDatas::BattlePassSeasonOneEndTime = "2030-01-01 00:00:00"; },
         "BtnBattlePass", false},
        {"new hero, troop 105 not owned", [] { StaticDatas::IsCumulativeRechargeOpen = true; UserData::userEquipData.reset(); },
         "BtnNewRole", true},
        {"new hero, troop 105 owned", [] { StaticDatas::IsCumulativeRechargeOpen = true; UserData::userEquipData.emplace();
                                            // Troop 105 in the list hides the button. In the case
                                            // before there is no equipment record at all, which
                                            // counts as not owned.
                                            UserData::userEquipData->OwnedTroopIds = std::vector<int>{101, 105}; },
         "BtnNewRole", false},
        {"rewards by the mission module", [] { testsupport::OpenModules({ModuleType::Mission}); }, "BtnRewards", true},
        {"rewards with none of its modules", [] { testsupport::OpenModules({ModuleType::LuckSpin}); }, "BtnRewards", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        hub->UpdateBtns();
        EXPECT_EQ(Shown(c.button), c.shown);
    }
}

TEST_F(Hub, TheMonthCardShowsTheLongerRunningCardAndTheGiftCountsWholeDaysIn) {
    struct Days {
        int low, senior, shown;
    };
    // Each row is low, senior and the expected result, the larger of the two, with either card
    // being the longer one.
    for (const Days& d : {Days{0, 10, 10}, Days{5, 3, 5}, Days{3, 5, 5}}) EXPECT_EQ(MainUI::MonthCardDays(d.low, d.senior), d.shown);
    // 25 hours, 3 minutes and 30 seconds: the hours run on past 24 instead of turning into days,
    // and the odd seconds are dropped. The leading space is part of the text.
    EXPECT_EQ(MainUI::LimitTimeGiftText(25 * 3600 + 3 * 60 + 30), " 25时03分");
    // Less than a minute is cut down to zero, not rounded up.
    EXPECT_EQ(MainUI::LimitTimeGiftText(59), " 00时00分");
}

TEST_F(Hub, ALockedModeAnswersWithItsDescriptionAndAnOpenOneWithItsScreen) {
    FunctionOpenInfo row;
    row.Id = 9;
    row.OpenModule = ModuleType::WorldBoss;
    row.Desc = "达到10级开启";
    FunctionOpenSystem::Load({row});  // a row whose condition never holds
    hub->UpdateBtns();
    EXPECT_FALSE(Shown("GroupWorldUnlocked"));
    EXPECT_TRUE(Shown("GroupWorldLocked"));
    // The locked button still takes presses; it answers with the row's Desc as a toast and leaves
    // the screen closed.
    ASSERT_TRUE(HubDriver().Press("BtnWorldBoss"));
    EXPECT_EQ(tips, (std::vector<std::string>{"达到10级开启"}));
    EXPECT_FALSE(menu->WorldBossUI()->gameObject()->activeSelf());
    // Replaces the row that never opens, so the same button now leads to its screen. The tip count
    // below stays at 1, as opening gives no toast.
    testsupport::OpenModules({ModuleType::WorldBoss});
    hub->UpdateBtns();
    ASSERT_TRUE(HubDriver().Press("BtnWorldBoss"));
    EXPECT_TRUE(menu->WorldBossUI()->gameObject()->activeSelf());
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(Hub, BadgesCopyTheirFlagsOnTheRefreshEvent) {
    RedDotSystem::HasMailRedDot = true;
    RedDotSystem::HasLuckySpinRedDot = true;  // one of the rewards panel's
    // The bag's flag stays off while the others are on, which shows that each badge follows its
    // own flag.
    RedDotSystem::HasBagRedDot = false;
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
    // Lit rather than Shown, because a badge can be set while the button that carries it is
    // hidden.
    EXPECT_TRUE(Lit("ImgMailRedDot"));
    EXPECT_TRUE(Lit("ImgRewardsRedDot"));
    EXPECT_FALSE(Lit("ImgBagRedDot"));
    RedDotSystem::HasMailRedDot = false;
    RedDotSystem::HasLuckySpinRedDot = false;
    // The flags are plain values, so the event is triggered again after they change.
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
    EXPECT_FALSE(Lit("ImgMailRedDot"));
    EXPECT_FALSE(Lit("ImgRewardsRedDot"));
}

TEST_F(Hub, WithoutANoticeTheButtonIsGreyAndRefusesThenHides) {
    UserData::ServiceNoticeList.clear();
    hub->UpdateBtns();
    // The pointer is used again further down: the button is hidden and shown, not destroyed and
    // rebuilt.
    auto* notice = HubDriver().Find("BtnNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->GetComponent<engine::ui::Button>()->interactable);
    // The grey look is a shared material set on the image; the null expected further down means
    // that the image is back to its default.
    EXPECT_EQ(notice->GetComponent<engine::ui::Image>()->material, menu->UIGrayMat);
    hub->ShowNoticeUI(true);
    EXPECT_FALSE(Shown("BtnNotice"));
    // With one: live, its own look, and the pop-up shows the first notice.
    UserData::ServiceNoticeList.push_back({"n1", "维护公告", "今晚维护", "", "", false});
    hub->UpdateBtns();
    EXPECT_TRUE(notice->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_EQ(notice->GetComponent<engine::ui::Image>()->material, nullptr);
    hub->ShowNoticeUI(true);
    EXPECT_TRUE(Shown("BtnNotice"));
    ASSERT_TRUE(Shown("NoticePopUpUI"));
    EXPECT_EQ(HubDriver().Find("NoticePopUpUI")->GetComponent<NoticePopUpUI>()->Title, "维护公告");
}

TEST_F(Hub, AnEmptyLevelTableGivesNoBarRatherThanADivisionByZero) {
    UserData::userActivityData.emplace();
    UserBattlePassData& pass = UserData::userActivityData->BattlePass.emplace();
    pass.Level = 3;
    pass.LevelExp = 40;
    // An empty array, so level 3 has no row to take its needed exp from.
    pass.GrowthFundStaticDatas = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::array());
    hub->SeasonBattlePassShow();
    EXPECT_FALSE(Lit("SliderBattlePassValue"));
    // The level itself is still written, as it comes from the record and not from the table.
    EXPECT_EQ(Read("TextBattlePassLevel"), "3");
    // With its level's row: the exp against the row's need.
    pass.GrowthFundStaticDatas = std::make_shared<nlohmann::ordered_json>(
        nlohmann::ordered_json::parse(R"([{"exp": 100}, {"exp": 0}, {"exp": 80}])"));
    // Level 3 reads the third row, index 2, which needs 80; with 40 exp the text is "40/80". The
    // row with 0 belongs to level 2 and isn't used here.
    hub->SeasonBattlePassShow();
    EXPECT_TRUE(Lit("SliderBattlePassValue"));
    EXPECT_EQ(Read("TextBattlePassLevelExp"), "40/80");
    // The fixture's destructor doesn't reset this record, so the test does it.
    UserData::userActivityData.reset();
}

}  // namespace
}  // namespace menutest
