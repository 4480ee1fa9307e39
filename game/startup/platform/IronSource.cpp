/*
 * Provides the stand-by agent that reports no advertisements and does nothing. The constructor and
 * SetAgent both fall back to it, so agent_ is not null between calls and the forwarding methods
 * can use it without a test.
 */
#include "game/startup/platform/IronSource.h"

namespace {

class NoAdsAgent : public IronSourceIAgent {
public:
    void onApplicationPause(bool) override {}
    void loadRewardedVideo() override {}
    void showRewardedVideo(const std::string&) override {}
    bool isRewardedVideoAvailable() override { return false; }
    bool isRewardedVideoReady() override { return false; }
    bool isRewardedVideoLoading() override { return false; }
    void loadInterstitial() override {}
    void showInterstitial() override {}
    bool isInterstitialReady() override { return false; }
};

}  // namespace

IronSource::IronSource() : agent_(std::make_unique<NoAdsAgent>()) {}

IronSource& IronSource::Agent() {
    static IronSource agent;
    return agent;
}

void IronSource::SetAgent(std::unique_ptr<IronSourceIAgent> agent) {
    // The assignment destroys the agent held before.
    agent_ = agent ? std::move(agent) : std::make_unique<NoAdsAgent>();
}
