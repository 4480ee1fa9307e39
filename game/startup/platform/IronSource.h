#pragma once
// The one object through which the game loads and shows advertisements. It hands every operation to
// its agent; the SDK facade installs the agent that reaches the ad SDK. Until then the agent has no
// advertisement: nothing loads and nothing is ready.

#include <memory>
#include <string>

class IronSourceIAgent {
public:
    virtual ~IronSourceIAgent() = default;
    virtual void onApplicationPause(bool paused) = 0;
    virtual void loadRewardedVideo() = 0;
    virtual void showRewardedVideo(const std::string& placementName) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual bool isRewardedVideoReady() = 0;
    virtual bool isRewardedVideoLoading() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
};

class IronSource {
public:
    // Made on first use.
    static IronSource& Agent();
    // nullptr puts back the agent without advertisements.
    void SetAgent(std::unique_ptr<IronSourceIAgent> agent);

    void onApplicationPause(bool paused) { agent_->onApplicationPause(paused); }
    void loadRewardedVideo() { agent_->loadRewardedVideo(); }
    void showRewardedVideo(const std::string& placementName) { agent_->showRewardedVideo(placementName); }
    bool isRewardedVideoAvailable() { return agent_->isRewardedVideoAvailable(); }
    bool isRewardedVideoReady() { return agent_->isRewardedVideoReady(); }
    bool isRewardedVideoLoading() { return agent_->isRewardedVideoLoading(); }
    void loadInterstitial() { agent_->loadInterstitial(); }
    void showInterstitial() { agent_->showInterstitial(); }
    bool isInterstitialReady() { return agent_->isInterstitialReady(); }

private:
    IronSource();
    std::unique_ptr<IronSourceIAgent> agent_;
};
