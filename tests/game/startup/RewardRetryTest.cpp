#include "game/data/StaticDatas.h"
#include "game/startup/platform/IronSource.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

// An ad SDK whose video is ready after a given number of loads; each load takes half a second.
class ScriptedAgent : public IronSourceIAgent {
public:
    int loadsNeeded = 1;
    int loads = 0;
    double loadingUntil = -1;
    double* clock = nullptr;

    void onApplicationPause(bool) override {}
    void loadRewardedVideo() override {
        ++loads;
        loadingUntil = *clock + 0.5;
    }
    void showRewardedVideo(const std::string&) override {}
    bool isRewardedVideoAvailable() override { return isRewardedVideoReady(); }
    bool isRewardedVideoReady() override { return loads >= loadsNeeded && !isRewardedVideoLoading(); }
    bool isRewardedVideoLoading() override { return *clock < loadingUntil; }
    void loadInterstitial() override {}
    void showInterstitial() override {}
    bool isInterstitialReady() override { return false; }
};

class RewardRetry : public StartupTest {
protected:
    RewardRetry() {
        engine::GameObject::Create("Bridge")->AddComponent<IronSourceEvents>();
        auto made = std::make_unique<ScriptedAgent>();
        agent = made.get();
        agent->clock = &clock;
        IronSource::Agent().SetAgent(std::move(made));
    }
    ~RewardRetry() override { IronSource::Agent().SetAgent(nullptr); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) {
            clock += 0.05;
            Frames(1, 0.05f);
        }
    }
    std::vector<std::string> results;
    std::function<void()> Note(std::string what) {
        return [this, what] { results.push_back(what); };
    }
    ScriptedAgent* agent = nullptr;
    double clock = 0;
};

TEST_F(RewardRetry, WaitsForAReadyVideoAskingForLoadsNowAndAgain) {
    const struct Case {
        const char* name;
        int loadsNeeded;
        bool retryOn;
        std::vector<std::string> results;
        int loads;
    } cases[] = {
        {"ready after the first load", 1, true, {"success"}, 1},
        // A load is asked for again once the load wait (5 s) passed without a video.
        {"ready after a second load", 2, true, {"success"}, 2},
        {"never ready", 99, true, {"fail"}, 2},
        {"retries off", 1, false, {"fail", "second fail"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        agent->loads = 0;
        agent->loadingUntil = -1;
        agent->loadsNeeded = c.loadsNeeded;
        StaticDatas::IsRewardRetry = c.retryOn;
        IronSourceEvents::RetryRewardVideo(Note("success"), Note("fail"));
        // A second retry while one runs does nothing, and neither of its actions ever runs; with
        // retries off each call fails at once.
        IronSourceEvents::RetryRewardVideo(Note("second success"), Note("second fail"));
        Run(8);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(agent->loads, c.loads);
        EXPECT_FALSE(IronSourceEvents::self->isRetryRewarding);
    }
}

}  // namespace
}  // namespace startuptest
