/*
 * Steps a scripted ad SDK frame by frame and checks which answers come, in what order and when.
 * The fixture's listeners write each callback into a shared journal, which a test compares after
 * stepping the runtime. A video is loaded, reported as cached and then shown, and the script
 * decides how each stage ends. Answers arrive on later frames, so nothing can be expected in the
 * journal until the runtime has been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "sdk/ads/ScriptedAdSdk.h"

namespace {

using namespace sdk::ads;

RewardVideoRequest Slot(std::string slot) {
    RewardVideoRequest request;
    request.slotId = std::move(slot);
    return request;
}

AdSdkConfig WithAppId() {
    AdSdkConfig config;
    config.appId = "5000001";
    return config;
}

LoadStep Load(LoadOutcome outcome, int code = 0, std::string message = {}) { return {outcome, code, std::move(message)}; }

class AdSdk : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the log capture outlives the runtime declared
    // after it.
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::vector<std::string> journal;

    // The callbacks are given by position: error, loaded, cached, and cached with the ad. The last
    // one also stores the ad, which is where LoadedAd gets its result.
    RewardLoadListener LoadListener() {
        return {[this](int code, const std::string& m) { journal.push_back("load error " + std::to_string(code) + " " + m); },
                [this](RewardVideoAd) { journal.push_back("loaded"); }, [this] { journal.push_back("cached"); },
                [this](RewardVideoAd ad) {
                    journal.push_back("cached ad");
                    cached = ad;
                }};
    }
    RewardInteractionListener ShowListener() {
        // Captures the pointer and not a copy of the text, which works because every name passed
        // in is a string literal.
        auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
        return {note("shown"), note("clicked"), note("closed"), note("skipped"), note("completed"), note("error"),
                [this](bool valid, int, const std::string&) { journal.push_back(valid ? "reward" : "reward not valid"); }};
    }
    // Loads one video and steps until it is cached.
    RewardVideoAd LoadedAd(ScriptedAdSdk& ads) {
        ads.LoadRewardVideo(Slot("9001"), LoadListener());
        runtime.StepFrames(2, 0.02f);
        // Drops the load entries, so the journal then holds only what follows from the show.
        journal.clear();
        return cached;
    }
    // Steps 3 s of real time at 50 frames a second.
    void PlayOut() { runtime.StepFrames(150, 0.02f); }

    // The latest ad reported as cached. Each load overwrites it, but LoadedAd returns a copy, so
    // two ads can be held side by side.
    RewardVideoAd cached;
};

TEST_F(AdSdk, EachShowOutcomePlaysItsOrderOfEventsWithinThreeSeconds) {
    struct Case {
        ShowOutcome outcome;
        std::vector<std::string> events;
    };
    // A reward may come before the close, after it or not at all, and an error comes alone.
    // Playing again repeats the events from shown to reward, but closes once at the end.
    const std::vector<Case> cases = {
        {ShowOutcome::RewardThenClose, {"shown", "completed", "reward", "closed"}},
        {ShowOutcome::CloseThenReward, {"shown", "completed", "closed", "reward"}},
        {ShowOutcome::CloseBeforeReward, {"shown", "closed"}},
        {ShowOutcome::Skip, {"shown", "skipped", "closed"}},
        {ShowOutcome::Error, {"error"}},
        {ShowOutcome::InvalidReward, {"shown", "completed", "reward not valid", "closed"}},
        {ShowOutcome::PlayAgain, {"shown", "completed", "reward", "shown", "completed", "reward", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        ScriptedAdSdk ads;
        RewardVideoAd ad = LoadedAd(ads);
        ads.script().show.push_back({c.outcome});
        // Every case agrees to a second play, yet only the PlayAgain outcome leads to one.
        ads.Show(ad, ShowListener(), {[](int) { return PlayAgainAnswer{true, "coin", "1"}; }});
        EXPECT_TRUE(journal.empty()) << "an answer came inside the call";
        PlayOut();
        EXPECT_EQ(journal, c.events);
    }
}

TEST_F(AdSdk, AnswersNeverComeInsideTheCallThatAsked) {
    ScriptedAdSdk ads;
    ads.Init(WithAppId());
    // True while a call is running, so an answer delivered from within that call would fail its
    // check.
    bool inside = false;
    int answers = 0;
    // Each answer starts the next call and checks that the call returns before its own answer.
    std::function<void()> loadAgain = [&] {
        // Ends the chain: the third answer calls this once more and it returns without loading.
        if (answers == 3) return;
        inside = true;
        RewardLoadListener listener;
        listener.OnLoaded = [&](RewardVideoAd) {
            EXPECT_FALSE(inside);
            ++answers;
            loadAgain();
        };
        ads.LoadRewardVideo(Slot("9001"), listener);
        inside = false;
    };
    inside = true;
    ads.Start([&](bool ok, const std::string&) {
        EXPECT_FALSE(inside);
        EXPECT_TRUE(ok);
        loadAgain();
    });
    inside = false;
    // Start and the three loads each answer in a later step, and ten frames leave room for all of
    // them.
    runtime.StepFrames(10, 0.02f);
    EXPECT_EQ(answers, 3);
}

TEST_F(AdSdk, TheRewardAfterTheCloseComesOnALaterFrame) {
    ScriptedAdSdk ads({{}, {}, {{ShowOutcome::CloseThenReward}}});
    RewardVideoAd ad = LoadedAd(ads);
    // Frame 0 stands for an event that has not come, so the assertion on closedFrame keeps two
    // missing events from being compared.
    int closedFrame = 0, rewardFrame = 0;
    RewardInteractionListener listener;
    listener.OnClosed = [&] { closedFrame = engine::Time::frameCount(); };
    listener.OnRewardArrived = [&](bool, int, const std::string&) { rewardFrame = engine::Time::frameCount(); };
    ads.Show(ad, listener, {});
    PlayOut();
    ASSERT_GT(closedFrame, 0);
    EXPECT_EQ(rewardFrame, closedFrame + 1);
}

// With a time scale of 0, scaled time stands still. The video must run on real time to reach its
// close.
TEST_F(AdSdk, AVideoEndsWhileTheGameIsPaused) {
    ScriptedAdSdk ads;
    RewardVideoAd ad = LoadedAd(ads);
    engine::Time::SetTimeScale(0.0f);
    ads.Show(ad, ShowListener(), {});
    PlayOut();
    EXPECT_EQ(journal.back(), "closed");
}

TEST_F(AdSdk, LoadOutcomesAndVideosThatCannotPlay) {
    ScriptedAdSdk ads({{}, {Load(LoadOutcome::NoFill), Load(LoadOutcome::Error, 7, "timeout"), Load(LoadOutcome::NeverCached)}, {}});
    // The loads take the scripted outcomes in order. The one that is never cached still reports
    // loaded, but no cached entry follows.
    for (int i = 0; i < 3; ++i) ads.LoadRewardVideo(Slot("9001"), LoadListener());
    ads.LoadRewardVideo(Slot(""), LoadListener());
    runtime.StepFrames(3, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"load error 20001 no fill", "load error 7 timeout", "loaded",
                                                 "load error 40006 no slot id"}));

    // An ad that never cached, one played already and one disposed all answer with an error.
    journal.clear();
    // The three scripted outcomes are used up by now, so these two loads take the default and are
    // cached.
    RewardVideoAd played = LoadedAd(ads);
    RewardVideoAd disposed = LoadedAd(ads);
    ads.Dispose(disposed);
    ads.Show(RewardVideoAd{1}, ShowListener(), {});
    ads.Show(played, ShowListener(), {});
    PlayOut();
    // The ad that never cached answers first with its error, while the playable one runs to its
    // close.
    EXPECT_EQ(journal.front(), "error");
    EXPECT_EQ(journal.back(), "closed");
    journal.clear();
    ads.Show(played, ShowListener(), {});
    ads.Show(disposed, ShowListener(), {});
    runtime.StepFrames(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"error", "error"}));
}

TEST_F(AdSdk, AnSdkGoneBeforeItsAnswersAnswersNothing) {
    auto ads = std::make_unique<ScriptedAdSdk>();
    RewardVideoAd ad = LoadedAd(*ads);
    ads->Show(ad, ShowListener(), {});
    // 0.2 seconds in, the video is still playing, so the SDK is destroyed with answers
    // outstanding. The journal is cleared first to leave out those already given.
    runtime.StepFrames(10, 0.02f);
    journal.clear();
    ads.reset();
    PlayOut();
    EXPECT_TRUE(journal.empty());
}

// The start without an id uses up the scripted Ok even though it fails. The second start therefore
// gets Fail, and the third, past the end of the script, succeeds.
TEST_F(AdSdk, StartFailsWithoutAnApplicationIdOrByScript) {
    ScriptedAdSdk ads({{StartOutcome::Ok, StartOutcome::Fail}, {}, {}});
    std::vector<std::string> answers;
    ads.Start([&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "fail ") + m); });
    ads.Init(WithAppId());
    ads.Start([&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "fail ") + m); });
    runtime.StepFrames(1, 0.02f);
    EXPECT_FALSE(ads.IsReady());
    ads.Start([&](bool ok, const std::string& m) { answers.push_back((ok ? "ok " : "fail ") + m); });
    runtime.StepFrames(1, 0.02f);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(answers, (std::vector<std::string>{"fail no application id", "fail start failed", "ok started"}));
}

}  // namespace
