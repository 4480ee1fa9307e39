/*
 * Plays rewarded videos and interstitials through GameHelper against a scripted ad network and
 * checks what the player gets, what is reported and whether the game resumes. A test that shows a
 * video loads it, queues the outcome in ads.script(), calls Play and then steps time with Seconds,
 * because close and reward arrive over later frames. The callbacks raise counters in the fixture,
 * and the tests compare those with the handlers left in the hub, the messages and the analytics
 * events. Tickets and quest counts run through hooks set in SetUp. The later tests call the facade
 * directly for loading, start-up and resuming.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdFixture.h"
#include "engine/object/Time.h"
#include "game/data/StaticDatas.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

using sdk::ads::ShowOutcome;

// The counters follow the three callbacks of PlayRewardVideo in order: rewards for a granted
// video, ends for a finished one and fails for an error. The separate counted sums the amounts
// sent to the quest hook, so a grant that skips the quests is visible.
class RewardVideo : public AdFixture {
protected:
    int rewards = 0, ends = 0, fails = 0, counted = 0;
    std::vector<std::string> ticketRequests;
    std::optional<std::string> ticketReply;

    void SetUp() override {
        // The base fixture is set up first, and the hooks below are then installed on top of the
        // state it prepared.
        AdFixture::SetUp();
        GameHelper::UpdateQuestsData = [this](SurvivalCompleteType type, int item, QuestsOperator op, int amount) {
            EXPECT_EQ(type, SurvivalCompleteType::WatchVedio);
            EXPECT_EQ(item, -1);
            EXPECT_EQ(op, QuestsOperator::Add);
            counted += amount;
        };
        // Answers within the call itself, so a test can check the result right after Play without
        // stepping time. The transport flag is fixed to true; success or failure is decided by
        // ticketReply alone, and an empty optional stands for an answer without a payload.
        GameHelper::DoRechargeMonthCardHandler = [this](const std::string& name,
                                                        std::function<void(bool, const std::optional<std::string>&)> done) {
            ticketRequests.push_back(name);
            done(true, ticketReply);
        };
    }
    // Every call passes new callbacks, but they raise the same counters. When two flows overlap,
    // the counters show their sum.
    void Play(const std::string& placement = Texts::VideoContinueGame) {
        GameHelper::PlayRewardVideo([this] { ++rewards; }, [this] { ++ends; }, [this] { ++fails; }, placement, VideoType::Normal);
    }
};

// Reward and end are independent: closing half-way ends without a reward, skipping gives neither,
// and an error gives a fail alone. Two reported rewards, as in the play-again case, must still
// grant one. The interstitial counters are cleared in every case except the show error, where no
// video was seen.
TEST_F(RewardVideo, EachWayAVideoEndsGrantsAtMostOnceAndGivesTheGameBack) {
    const struct Case {
        const char* name;
        ShowOutcome outcome;
        int rewards, ends, fails;
        bool countersReset;
    } cases[] = {
        {"reward then close", ShowOutcome::RewardThenClose, 1, 1, 0, true},
        {"close then reward a frame later", ShowOutcome::CloseThenReward, 1, 1, 0, true},
        {"play again: two rewards reported", ShowOutcome::PlayAgain, 1, 1, 0, true},
        {"skipped", ShowOutcome::Skip, 0, 0, 0, true},
        {"closed half-way", ShowOutcome::CloseBeforeReward, 0, 1, 0, true},
        {"show error", ShowOutcome::Error, 0, 0, 1, false},
        {"reward not valid", ShowOutcome::InvalidReward, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = ends = fails = counted = 0;
        loadingShown.clear();
        tips.clear();
        // These start above zero so that a reset is visible. With the error outcome
        // LevelSucceedTimes has to keep its value.
        GameDataManager::LevelSucceedTimes = 3;
        GameDataManager::TotalPlayDuration = 40;
        LoadVideo();
        ads.script().show.push_back({c.outcome});
        // The recorded events are not cleared between cases, so the click is checked as an
        // increase over this number.
        const int clicksBefore = EventCount("ad_btn_click");
        Play();
        EXPECT_EQ(EventCount("ad_btn_click"), clicksBefore + 1);
        // Read before any time is stepped, so it is Play itself that must stop the game time.
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits for the video";
        Seconds(2.5f + GameHelper::RewardAfterCloseWaitSeconds);  // the video, then the wait for a late reward
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(counted, c.rewards) << "a granted video is counted for the quests";
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(fails, c.fails);
        EXPECT_EQ(GameDataManager::LevelSucceedTimes == 0, c.countersReset);
        ASSERT_FALSE(loadingShown.empty());
        EXPECT_TRUE(loadingShown.front());
        EXPECT_FALSE(loadingShown.back()) << "the indicator goes";
        EXPECT_GT(engine::Time::timeScale(), 0) << "the game goes on";
        // Handlers left in the hub would let a later network event reach the callbacks of a flow
        // that is already over.
        EXPECT_FALSE(hub.closed || hub.rewarded) << "the handlers are cleared";
        // An invalid reward is the one outcome with a tip: the video was watched to its close, yet
        // nothing was granted.
        EXPECT_EQ(tips.size(), c.outcome == ShowOutcome::InvalidReward ? 1u : 0u);
        if (!tips.empty()) {
            EXPECT_EQ(tips[0], ByteDanceAD::RewardNotVerifiedTip);
        }
    }
}

// The close does not finish the flow, because a network may report the reward afterwards. The
// first half delivers that reward by hand and expects the handlers to go soon after. The second
// half sends none and expects them to go once RewardAfterCloseWaitSeconds has passed, with the
// reward count still at 1.
TEST_F(RewardVideo, ARewardAfterTheCloseIsStillGrantedAndTheHandlersGoAfterAWait) {
    LoadVideo();
    ads.script().show.push_back({ShowOutcome::CloseBeforeReward});
    Play();
    Seconds(1.5f);
    ASSERT_EQ(ends, 1);
    // Required and not merely expected, because calling an empty handler on the next line would
    // throw.
    ASSERT_TRUE(hub.rewarded) << "a late reward still has its handler";
    hub.rewarded();  // the network's reward, long after the close
    Seconds(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(hub.rewarded);

    LoadVideo();
    ads.script().show.push_back({ShowOutcome::CloseBeforeReward});
    Play();
    Seconds(1.5f + GameHelper::RewardAfterCloseWaitSeconds + 0.5f);
    EXPECT_FALSE(hub.rewarded) << "no reward came: the wait ends";
    EXPECT_EQ(rewards, 1);
}

// Two flows overlap here. The first closes without a reward and starts its wait; the second video
// starts before that wait is over. When the old wait then runs out, it must leave the hub alone,
// as the handlers there now belong to the second flow. Clearing them regardless would lose the
// second reward and leave the count at 0.
TEST_F(RewardVideo, AWaitingOldFlowDoesNotClearANewerOnesHandlers) {
    LoadVideo();
    ads.script().show.push_back({ShowOutcome::CloseBeforeReward});
    Play();
    Seconds(1.5f);
    ASSERT_EQ(ends, 1);
    Seconds(0.6f);  // the next video is loaded after the close
    ASSERT_TRUE(facade->isRewardedVideoAvailable());
    ads.script().show.push_back({ShowOutcome::RewardThenClose, 3.0});
    Play();
    Seconds(GameHelper::RewardAfterCloseWaitSeconds);
    Seconds(1.0f);
    EXPECT_EQ(rewards, 1) << "the second video's reward still reached its own handler";
}

TEST_F(RewardVideo, WithoutAdsOrWithTicketsNoVideoIsShown) {
    GameDataManager::SupportAD = false;
    // With ads switched off the reward is granted within the call, and no click event is sent
    // because there was no ad to click.
    Play();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(counted, 1) << "the video is counted all the same";
    EXPECT_EQ(EventCount("ad_btn_click"), 0);

    GameDataManager::SupportAD = true;
    test_records::SetProp(ActivitySystem::FreeAdCardPropId, 1);
    // The numbers are running totals, since the counters are not reset here. One reward is already
    // there from the call without ads, so the successful ticket brings it to 2. The refused,
    // unreadable and missing replies then each add one fail: 1, 2, 3.
    const struct Case {
        const char* reply;
        int rewards, fails;
    } cases[] = {{R"({"IsSuccess":true})", 2, 0}, {R"({"IsSuccess":false})", 2, 1}, {"not json", 2, 2}, {nullptr, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "no payload");
        ticketReply = c.reply ? std::optional<std::string>(c.reply) : std::nullopt;
        Play();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(fails, c.fails);
    }
    // One request for each of the four replies; the first call, without ads, must not have used a
    // ticket.
    EXPECT_EQ(ticketRequests, std::vector<std::string>(4, "UseMonthCardAdTicket"));
    EXPECT_EQ(EventCount("ad_btn_click"), 0);
    EXPECT_EQ(ads.calls().Count("Show"), 0);
}

// The result tells the caller whether the free button is shown, and it must agree with the two
// objects: exactly one of them is active. Holding the free card changes the part after the slash
// to "unlimited".
TEST_F(RewardVideo, TheFreeButtonShowsTheTickets) {
    auto* watch = engine::GameObject::Create("Watch");
    auto* free = engine::GameObject::Create("Free");
    engine::ui::Text count;
    EXPECT_FALSE(GameHelper::FreshAdFreeShow(watch, free, &count));
    EXPECT_TRUE(watch->activeSelf());
    EXPECT_FALSE(free->activeSelf());

    test_records::SetMonthCards(false, false, 2);
    test_records::SetProp(ActivitySystem::AdTicketId, 1);
    EXPECT_TRUE(GameHelper::FreshAdFreeShow(watch, free, &count));
    EXPECT_FALSE(watch->activeSelf());
    EXPECT_TRUE(free->activeSelf());
    EXPECT_EQ(count.text, "1/3");
    test_records::SetProp(ActivitySystem::FreeAdCardPropId, 1);
    EXPECT_TRUE(GameHelper::FreshAdFreeShow(watch, free, &count));
    EXPECT_EQ(count.text, "1/无限");
}

// The two failures differ. Without a network there is a message but no callback at all; without a
// loaded video there is a message and one fail. In both the game time must run again, or the
// player would be stuck in a stopped game.
TEST_F(RewardVideo, NoNetworkOrNoVideoFailsWithItsMessageAndGrantsNothing) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Play();
    Seconds(1);
    EXPECT_EQ(messages, std::vector<std::string>{Texts::String_CheckNetwork()});
    EXPECT_EQ(rewards + ends + fails, 0) << "no action runs";
    EXPECT_FALSE(loadingShown.back());
    EXPECT_GT(engine::Time::timeScale(), 0);

    // The forced reachability is lifted, so the next failure can come from the missing video and
    // not from the network check.
    engine::Application::SetInternetReachability(std::nullopt);
    Play();  // nothing loaded
    Seconds(1);
    EXPECT_EQ(messages.back(), Texts::String_NoVideoContent());
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_GT(engine::Time::timeScale(), 0);
    EXPECT_FALSE(hub.closed);
}

// The position type is derived from the placement passed to Play. The click, the start and the end
// of one video must carry the same three values, so that the events can be matched with each
// other.
TEST_F(RewardVideo, AnalyticsNameTheAdAndItsPosition) {
    LoadVideo();
    ads.script().show.push_back({ShowOutcome::RewardThenClose, 2.0, true});
    Play(Texts::VideoOfflineReward);
    Seconds(4);
    for (const char* name : {"ad_btn_click", "ad_video_click", "ad_show_end"}) {
        SCOPED_TRACE(name);
        // Leaves the test when the event is missing, because the next line reads the first
        // element.
        ASSERT_EQ(EventCount(name), 1);
        const auto params = analytics.Of(name)[0].params;
        EXPECT_EQ(params.at("ad_type"), "激励视频");
        EXPECT_EQ(params.at("ad_position_type"), "巡逻奖励");
        EXPECT_EQ(params.at("ad_position"), Texts::VideoOfflineReward);
    }
}

// Each refused row breaks a single rule, so a failure points to it. The first login needs longer
// in the game than later ones: 170 seconds is refused and 181 accepted, while 61 is enough from
// the second login. A gap of 40 seconds since the last ad passes and 39 does not; 3 wins pass and
// 2 do not. Play time must be above 30, so exactly 30 is refused.
TEST_F(RewardVideo, AnInterstitialIsDueOnlyWhenEveryRuleHolds) {
    const struct Case {
        const char* name;
        int loginTimes;
        float loaderTime, sinceLast;
        int won;
        float played;
        bool due;
    } cases[] = {
        {"first login, 170 s in", 1, 170, 100, 3, 31, false},
        {"first login, all met", 1, 181, 40, 3, 31, true},
        {"later login, 61 s in", 2, 61, 40, 3, 31, true},
        {"cool-down not over", 1, 181, 39, 3, 31, false},
        {"two battles won", 1, 181, 40, 2, 31, false},
        {"exactly the least play time", 1, 181, 40, 3, 30, false},
    };
    runtime.StepFrames(100, 0.1f);  // some unscaled time to count back from
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::LoginTimes = c.loginTimes;
        loader->GameTime = c.loaderTime;
        // Counted back from the current clock. No frame is stepped before the check, so the gap it
        // sees is still sinceLast.
        GameHelper::lastInsterstitialTime = engine::Time::unscaledTime() - c.sinceLast;
        GameDataManager::LevelSucceedTimes = c.won;
        GameDataManager::TotalPlayDuration = c.played;
        EXPECT_EQ(GameHelper::CheckInterstitialAdCanPlay(), c.due);
    }
}

// The listener carries the game onward after the ad, so it has to run even when none is shown.
// While interstitials are disabled nothing is reported; once enabled, the click event is sent
// although no ad is ready.
TEST_F(RewardVideo, AnInterstitialThatCannotShowRunsTheListenerAtOnce) {
    int ran = 0;
    GameHelper::PlayInterstitialAd([&] { ++ran; }, Texts::VideoWin);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(EventCount("ad_btn_click"), 0) << "disabled: no event";

    StaticDatas::IsInsterstitial = true;
    GameHelper::adBridge.IsInterstitialReady = [this] { return facade->isFullScreenAvailable(); };
    GameHelper::PlayInterstitialAd([&] { ++ran; }, Texts::VideoWin);
    EXPECT_EQ(ran, 2) << "this network never has one ready";
    ASSERT_EQ(EventCount("ad_btn_click"), 1);
    EXPECT_EQ(analytics.Of("ad_btn_click")[0].params.at("ad_type"), "插屏");
}

// The slot index moves on with every call, including one refused because a load is running. With
// slots 1, 2, 3 the first call loads 1, the refused second call uses up 2, and the later calls
// load 3 and then wrap round to 1.
TEST_F(RewardVideo, TheFacadeWalksTheSlotsAndNeverDoublesALoad) {
    ByteDanceAD::rewardCodeIds = {1, 2, 3};
    facade->LoadRewardAd();
    facade->LoadRewardAd();  // the first still runs
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "广告加载中"), 1);
    EXPECT_EQ(ads.calls().Count("LoadRewardVideo"), 1);
    EXPECT_EQ(ByteDanceAD::rewardRequestIdx, 2) << "the slot still advances";
    // Gives the running load time to finish; without it the next call would be refused as well.
    Seconds(0.3f);
    facade->LoadRewardAd();
    Seconds(0.3f);
    facade->LoadRewardAd();
    std::vector<std::string> slots;
    for (const auto& call : ads.calls().Of("LoadRewardVideo")) slots.push_back(call.args[0]);
    EXPECT_EQ(slots, (std::vector<std::string>{"1", "3", "1"}));

    // A close brings a new load half a second later, whatever the video did.
    Seconds(0.3f);
    ads.script().show.push_back({ShowOutcome::Skip});
    facade->ShowRewardAd("");
    Seconds(1.1f);
    ASSERT_FALSE(facade->isRewardedVideoAvailable());
    const int loads = ads.calls().Count("LoadRewardVideo");
    // The two waits enclose the delay after the close: no new load yet after the first 0.3
    // seconds, exactly one after 0.4 more.
    Seconds(0.3f);
    EXPECT_EQ(ads.calls().Count("LoadRewardVideo"), loads);
    Seconds(0.4f);
    EXPECT_EQ(ads.calls().Count("LoadRewardVideo"), loads + 1);
}

TEST_F(RewardVideo, TheFacadeConfiguresTheSdkAndAnswersTheStartUp) {
    std::vector<std::string> messagesToBridge;
    ByteDanceAD::bridge.OnMessage = [&](const std::string& m) { messagesToBridge.push_back(m); };
    facade->DoInitSdk();
    // The facade reports to the bridge as JSON text holding a method name and a parameter, so the
    // whole string is compared, field order included.
    EXPECT_EQ(messagesToBridge, std::vector<std::string>{R"({"method":"OnInitSuccess","param":"Success"})"});

    facade->PreInitSDK();
    EXPECT_EQ(ads.calls().Count("Init"), 1);
    EXPECT_EQ(activity.calls().Count("onUserAgreed"), 1);
    // The permissions the network is given are recorded where they can be read back.
    EXPECT_EQ(ads.calls().Last("Init").args, (std::vector<std::string>{"external_storage", "wifi_state", "location", "app_list",
                                                                        "phone_state", "android_id", "oaid"}));
    EXPECT_EQ(ads.config().appName, "荒原守望");
    EXPECT_EQ(ads.config().directDownloadNetworks, (std::vector<int>{4, 3, 5}));

    ads.script().start.push_back(sdk::ads::StartOutcome::Fail);
    facade->InitSDK();
    Seconds(0.2f);
    EXPECT_TRUE(facade->IsAdInited) << "a failed start still counts as started";
}

// The flag says a video is running although none was shown, as when the close event got lost while
// the app was in the background. The first resume has to report the missing close so that the
// waiting flow can end; the second must not report it again.
TEST_F(RewardVideo, ResumingWithAVideoMarkedPlayingButGoneReportsOneClose) {
    int closes = 0;
    ByteDanceAD::bridge.closed = [&] { ++closes; };
    facade->isRewardPlaying = true;
    facade->OnResume();
    facade->OnResume();
    EXPECT_EQ(closes, 1);
}

}  // namespace
