// The daily sign-in, the 14-day sign-in and the login-days reward over a held server: which day is
// claimable from the record and today's date, what each claim sends, and the granted list booked.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserShopData.h"
#include "game/ui/hub/missions/GroupImageEffect.h"
#include "game/ui/hub/missions/GroupSigninItem.h"
#include "game/ui/hub/missions/GroupSigninSmallItem.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "tests/game/ui/hub/missions/MissionFixture.h"

namespace missiontest {
namespace {

std::shared_ptr<RewardInfo> Reward(RewardType type, int count) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = type;
    reward->Count = count;
    return reward;
}

class SignIn : public MissionTest {
protected:
    // Seven rewards of 100 to 700 coins: the first six belong to the small cells and the seventh
    // to the large item. emplace replaces any list left from before.
    SignIn() {
        GameDataManager::rewardInfoList.emplace();
        for (int day = 1; day <= 7; ++day) GameDataManager::rewardInfoList->push_back(Reward(RewardType::Coin, 100 * day));
    }
    // Claimed days and whether the last claim was today (game time is 2026-01-01 18:00).
    static void Record(int times, bool today) {
        UserData::userShopData->LoginRewardTimes = times;
        // Both stamps have the same hour, so the date makes the difference. The earlier one also
        // crosses a month and a year, where comparing day numbers alone would set 31 against 1.
        UserData::userShopData->LastLoginRewardData = today ? "2026-01-01T08:00:00" : "2025-12-31T08:00:00";
    }
    SignInUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenSigninUI);
        Frames(1);
        return menu->SigninUI();
    }
    engine::ui::UiDriver Screen() const { return engine::ui::UiDriver(menu->SigninUI()->gameObject()); }
    // Per cell: 'g' claimed, 'l' claimable, 'd' dark.
    std::string Looks() const {
        std::string looks;
        // The claimed look is tested first, so a cell that shows both its claimed mark and its
        // light is read as 'g'.
        for (const auto& ref : menu->SigninUI()->LoginRewardItems) {
            GroupSigninItem* cell = ref.Get();
            looks += cell->ContentGotten.Get()->activeSelf() ? 'g' : cell->ContentLight.Get()->activeSelf() ? 'l' : 'd';
        }
        return looks;
    }
    // The light alone is not enough: the item counts as claimable only while its claimed mark is
    // hidden.
    bool LargeClaimable() const { return Screen().IsShown("GroupLight") && !Screen().IsShown("ContentGotted"); }
};

// The cell whose zero-based index equals the claimed count is the claimable one, unless the last
// claim was today. With 2 claimed and none today, cells 0 and 1 are claimed and cell 2 is lit;
// with a claim today, cell 2 goes dark.
TEST_F(SignIn, TheDayAtTheClaimedCountIsClaimableOncePerDay) {
    // Adjacent literals join into one string, so every look has six characters, one for each small
    // cell.
    const struct {
        int times;
        bool today;
        const char* looks;
        bool large, largeClaimed;
    } cases[] = {{0, false, "ldddd" "d", false, false},
                 {2, false, "ggldd" "d", false, false},
                 {2, true, "ggddd" "d", false, false},
                 // Every day cell claimed, none today: only the large item is claimable.
                 {6, false, "gggggg", true, false},
                 {7, false, "gggggg", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.looks);
        Record(c.times, c.today);
        // The screen is opened again for each case on the same menu, so opening has to redraw
        // every cell from the record.
        Open();
        EXPECT_EQ(Looks(), c.looks);
        EXPECT_EQ(LargeClaimable(), c.large);
        EXPECT_EQ(Screen().IsShown("ContentGotted"), c.largeClaimed);
    }
    EXPECT_EQ(Screen().ReadText("TextTitle"), "每日签到");
}

TEST_F(SignIn, AClaimSendsTheClaimedCountAndBooksTheWholeList) {
    Record(2, false);
    Open();
    menu->SigninUI()->LoginRewardItems[2].Get()->button.Get()->Press();
    // The pressed cell turns to claimed at once, while the request is checked only after the wait
    // and the reply has not been released.
    EXPECT_EQ(Looks(), "gggddd");
    Wait(0.12f);
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_EQ(LastBody()["productName"], "SigninItem");
    // The payload is the claimed count before this claim, which is also the zero-based index of
    // the pressed cell.
    EXPECT_EQ(LastBody()["payload"], "2");
    UserData::Diamond = 0;
    // Two entries of the same type must stay two entries in the list shown, not be merged into one
    // of 7.
    held->Release(Reply(true, R"([{"Type":"Diamond","Count":3},{"Type":"Diamond","Count":4}])"));
    ASSERT_EQ(shownRewards.size(), 1u);
    EXPECT_EQ(shownRewards[0].size(), 2u);
}

// Three days are claimed, the last one today, so cell 3 is tomorrow's. Pressing it opens an info
// box and sends nothing.
TEST_F(SignIn, TheNextDayAfterTodaysClaimPreviewsAndTheCloseRaisesItsEvent) {
    int closed = 0;
    EventDispatcher::AddEventListener(Texts::EventCloseSigninUI, EventHandler<>(this, [&closed] { ++closed; }));
    Record(3, true);
    Open();
    menu->SigninUI()->LoginRewardItems[3].Get()->button.Get()->Press();
    Wait(0.12f);
    EXPECT_EQ(held->Count("purchase"), 0);
    EXPECT_EQ(infoBoxes.size(), 1u);
    Screen().Press("BtnClose");
    // The close raises its event exactly once and also clears the menu's flag for the login
    // reward.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->isShowingLoginReward);
}

// Six claimed days leave the seventh, which sends the index 6 under a product name different from
// that of the small cells.
TEST_F(SignIn, TheLargeItemClaimsTheLastDayWithItsOwnProduct) {
    Record(6, false);
    Open();
    Screen().Press("BtnSeventDayItem");
    Wait(0.12f);
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_EQ(LastBody()["productName"], "SevenSignReward");
    EXPECT_EQ(LastBody()["payload"], "6");
    // No reply has been released at this point, so the claimed mark comes from the press itself.
    EXPECT_TRUE(Screen().IsShown("ContentGotted"));
}

class Biweekly : public MissionTest {
protected:
    static constexpr int kActivity = 7;
    // Puts the activity on its third day with day 1 claimed, which leaves day 2 missed, day 3
    // current and day 4 in the future. The claimed list holds one-based day numbers.
    Biweekly() {
        ActivityData data;
        data.Id = kActivity;
        data.Days = 3;
        data.DayRewardsGetList = std::vector<int>{1};
        UserData::userActivityData->Activities = std::map<int, ActivityData>{{kActivity, data}};
        Days(14);
    }
    // The activity's first `count` day rewards.
    static void Days(int count) {
        // Each reward's Count equals its day. The finished list replaces the activity's entry, so
        // a test can call this again with a smaller count before opening the screen.
        std::vector<DayRewardInfo> days;
        for (int day = 1; day <= count; ++day) {
            RewardInfo reward;
            reward.Count = day;
            days.push_back({day, {reward}});
        }
        ActivitySystem::ValidActivityDayRewardsStaticDataDic[kActivity] = days;
    }
    SignInBiweeklyUI* Open() {
        // The event carries the activity id, which selects both the record and the day rewards to
        // show.
        EventDispatcher::TriggerEvent(Texts::EventOpenSigninBiweeklyUI, kActivity);
        Frames(1);
        return menu->SigninBiweeklyUI();
    }
};

// Day 2 was missed but stays lit beside the current day 3, while the sparkle appears on day 3
// alone. Day 4 has neither.
TEST_F(Biweekly, MissedDaysStayClaimableFutureDaysPreviewAndTheSparkleMarksTheCurrentDay) {
    SignInBiweeklyUI* screen = Open();
    auto& cells = screen->_listGroupSigninSmallItem;
    ASSERT_EQ(cells.size(), 14u);
    const struct {
        int day;
        bool gotten, light, sparkle;
    } cases[] = {{1, true, false, false}, {2, false, true, false}, {3, false, true, true}, {4, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Days count from one and cells from zero.
        GroupSigninSmallItem* cell = cells[c.day - 1].Get();
        EXPECT_EQ(cell->ContentGotten.Get()->activeSelf(), c.gotten);
        EXPECT_EQ(cell->ContentLight.Get()->activeSelf(), c.light);
        EXPECT_EQ(cell->effect.Get()->gameObject()->activeSelf(), c.sparkle);
    }
    EXPECT_FALSE(engine::ui::UiDriver(screen->gameObject()).IsShown("TextRemainTime"));

    // Day 4 lies ahead of the activity's third day, so its press opens an info box and no purchase
    // goes out.
    cells[3].Get()->button.Get()->Press();
    Wait(0.12f);
    EXPECT_EQ(held->Count("purchase"), 0);
    EXPECT_EQ(infoBoxes.size(), 1u);
    cells[1].Get()->button.Get()->Press();
    Wait(0.12f);
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_EQ(LastBody()["productName"], "ActivitySigninItem");
    // The payload is JSON text inside the JSON body. Parsing it before comparing keeps key order
    // and spacing out of the check.
    EXPECT_EQ(nlohmann::json::parse(LastBody()["payload"].get<std::string>()), nlohmann::json::parse(R"({"activityId":7,"day":2})"));
}

// The screen still has its fourteen cells; those at indices 10 to 13, for days 11 to 14, are
// switched off.
TEST_F(Biweekly, FewerThanFourteenDayRewardsHideTheMissingDays) {
    Days(10);
    SignInBiweeklyUI* screen = Open();
    EXPECT_TRUE(screen->_listGroupSigninSmallItem[9].Get()->gameObject()->activeSelf());
    for (int i = 10; i < 14; ++i) EXPECT_FALSE(screen->_listGroupSigninSmallItem[i].Get()->gameObject()->activeSelf());
}

// An image's alpha is its distance to the target divided by a fifth of the span between minPos and
// maxPos. With a span of 100, for example, a distance of 5 gives 5 / 20 = 0.25.
TEST_F(Biweekly, TheSparklesImagesFadeAsTheyNearTheirTargets) {
    SignInBiweeklyUI* screen = Open();
    // The current day's sparkle runs.
    GroupSigninSmallItem* cell = screen->_listGroupSigninSmallItem[2].Get();
    Frames(2);
    GroupImageEffect* effect = cell->effect.Get();
    // Each target is set 5 units from where its image stands. The speed of 0 keeps the next frame
    // from changing that distance.
    for (auto& data : effect->moveDataList) {
        data.targetPosition = data.image.Get()->transform()->localPosition() + engine::Vector3(5, 0, 0);
        data.moveSpeed = 0;
    }
    Frames(1);
    const float span = (effect->maxPos - effect->minPos).magnitude();
    // A span of zero would make the division below meaningless.
    ASSERT_GT(span, 0.0f);
    for (const auto& data : effect->moveDataList) EXPECT_NEAR(data.alpha, 5.0f / (0.2f * span), 1e-4f);
    // With the target on the image itself the distance is zero, so the alpha can be compared
    // exactly.
    for (auto& data : effect->moveDataList) data.targetPosition = data.image.Get()->transform()->localPosition();
    Frames(1);
    for (const auto& data : effect->moveDataList) EXPECT_EQ(data.alpha, 0.0f);
}

class LoginDays : public MissionTest {
protected:
    // A cycle of three days: offline coins, a gift bag, then diamonds. The indices and effects
    // expected below follow this order.
    LoginDays() {
        GameDataManager::daysInfoList.emplace();
        GameDataManager::daysInfoList->push_back(Reward(RewardType::OfflineCoin, 2));
        GameDataManager::daysInfoList->push_back(Reward(RewardType::GiftBag, 1));
        GameDataManager::daysInfoList->push_back(Reward(RewardType::Diamond, 50));
    }
    // Writes the fields of the login-days reward, which are separate from those of the daily
    // sign-in.
    static void Record(int times, bool today) {
        UserData::userShopData->DaysRewardTimes = times;
        UserData::userShopData->LastDayRewardData = today ? "2026-01-01T08:00:00" : "2025-12-31T08:00:00";
    }
    ServiceRewardsUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenServiceRewardsUI);
        Frames(1);
        return menu->ServiceRewardsUI();
    }
    engine::ui::UiDriver Screen() const { return engine::ui::UiDriver(menu->ServiceRewardsUI()->gameObject()); }
};

// Three claims on a cycle of three wrap to 3 % 3 = 0, so today is the offline coins and tomorrow
// the gift bag at index 1.
TEST_F(LoginDays, ACountEqualToTheCycleWrapsAndOfflineCoinsGrowWithTheOpenMap) {
    Record(3, false);
    ServiceRewardsUI* screen = Open();
    EXPECT_EQ(screen->todayIndx, 0);
    EXPECT_EQ(screen->tomorrmIndx, 1);
    EXPECT_TRUE(Screen().IsShown("ContentCoinTodayEff"));
    EXPECT_TRUE(Screen().IsShown("ContentChestTomrrowEff"));
    // A single gift bag is shown without a number.
    EXPECT_EQ(Screen().ReadText("TextTomorrowCount"), "");
    UserData::OpenBigMapIndex = 1;
    Open();
    const std::string low = Screen().ReadText("TextTodayCount").value_or("");
    UserData::OpenBigMapIndex = 5;
    Open();
    const std::string high = Screen().ReadText("TextTodayCount").value_or("");
    EXPECT_FALSE(low.empty());
    // The two amounts are compared as text, so this proves that the map index changes the amount,
    // not by how much. The check above keeps a missing label from passing as a difference.
    EXPECT_NE(low, high);
}

TEST_F(LoginDays, TheEntrancePlaysOnlyOnTheFirstOpening) {
    Record(0, false);
    ServiceRewardsUI* screen = Open();
    EXPECT_TRUE(Screen().IsShown("ContentBornEff"));
    EXPECT_EQ(screen->roleAnim.Get()->IsPlaying("born"), true);
    // Long enough for the entrance to finish and hand over to the idle effect.
    Wait(2.4f);
    EXPECT_FALSE(Screen().IsShown("ContentBornEff"));
    EXPECT_TRUE(Screen().IsShown("ContentIdleEff"));
    // Hiding the screen and opening it again keeps the same instance, which must now go straight
    // to idle.
    screen->gameObject()->SetActive(false);
    Open();
    EXPECT_FALSE(Screen().IsShown("ContentBornEff"));
    EXPECT_TRUE(screen->roleAnim.Get()->IsPlaying("idle"));
}

// One claimed day makes index 1 today's reward, and that index is sent as the payload.
TEST_F(LoginDays, TodaysClaimSendsItsIndexThenTheButtonIsGreyAndSilent) {
    Record(1, false);
    Open();
    EXPECT_EQ(Screen().ReadText("TextGet"), "领取");
    Screen().Press("BtnGet");
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_EQ(LastBody()["productName"], "DaysReward");
    EXPECT_EQ(LastBody()["payload"], "1");
    held->Release(Reply(true, Diamonds(50)));
    EXPECT_EQ(Screen().ReadText("TextGet"), "已领取");
    EXPECT_EQ(shownRewards.size(), 1u);

    // A record whose last claim is today must give the same label on a fresh opening, with a
    // material on the button that greys it.
    Record(2, true);
    Open();
    EXPECT_EQ(Screen().ReadText("TextGet"), "已领取");
    EXPECT_NE(Screen().Get<engine::ui::Image>("BtnGet")->material, nullptr);
    loading.clear();
    // Counts every request the server received, not just purchases, so a silent press must leave
    // the total unchanged.
    const std::size_t sent = server->payloads.size();
    Screen().Press("BtnGet");
    EXPECT_EQ(server->payloads.size(), sent);
    EXPECT_TRUE(loading.empty());
}

// Taking the count modulo an empty cycle would divide by zero, so today's index is -1 instead.
TEST_F(LoginDays, AnEmptyCycleShowsNothingAndClaimsNothing) {
    GameDataManager::daysInfoList->clear();
    Record(4, false);
    ServiceRewardsUI* screen = Open();
    EXPECT_EQ(screen->todayIndx, -1);
    EXPECT_FALSE(Screen().Get<engine::ui::Button>("BtnGet")->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // the claim.
    screen->OnClickBtnGet();
    EXPECT_EQ(held->Count("purchase"), 0);
}

}  // namespace
}  // namespace missiontest
