#pragma once
// The advertisement SDK of this machine: videos are simulated on real time (a paused game still
// sees them end), outcomes come from a script, and every call is recorded. With no script it is the
// headless default: the SDK starts, every load fills, every video plays 2 s, earns a valid reward
// and then closes.

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <map>
#include <string>

#include "sdk/ads/IAdSdk.h"
#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"

namespace sdk::ads {

enum class StartOutcome { Ok, Fail };
enum class LoadOutcome { Fill, NoFill, Error, NeverCached };
enum class ShowOutcome {
    RewardThenClose,    // shown, completed, reward, close
    CloseThenReward,    // shown, completed, close, reward a frame after the close
    CloseBeforeReward,  // shown, closed half-way; no reward
    Skip,               // shown, skipped half-way, close; no reward
    Error,              // the video fails to play
    InvalidReward,      // as RewardThenClose with the reward marked not valid
    PlayAgain,          // as RewardThenClose, asking the play-again controller before the close;
                        // when it allows, a second video plays (each half as long)
};

struct LoadStep {
    LoadOutcome outcome = LoadOutcome::Fill;
    int code = 0;
    std::string message;
};

struct ShowStep {
    ShowOutcome outcome = ShowOutcome::RewardThenClose;
    double seconds = 2.0;  // length of the video
    bool click = false;    // the player taps the bar half-way
    int rewardType = 0;
    std::string extra = "{}";
};

struct AdScript {
    std::deque<StartOutcome> start;
    std::deque<LoadStep> load;
    std::deque<ShowStep> show;
};

// The "ads" object of an SDK script: {"Start": [...], "LoadRewardVideo": [...], "Show": [...]}.
// Throws sdk::ScriptError naming the line of an unknown call or outcome.
AdScript ReadAdScript(const nlohmann::json& module);

class ScriptedAdSdk : public IAdSdk {
public:
    explicit ScriptedAdSdk(AdScript script = {});

    void Init(const AdSdkConfig& config) override;
    void Start(std::function<void(bool success, const std::string& message)> done) override;
    bool IsReady() const override { return ready_; }
    void LoadRewardVideo(const RewardVideoRequest& request, RewardLoadListener listener) override;
    void Show(RewardVideoAd ad, RewardInteractionListener listener, PlayAgainController playAgain) override;
    void Dispose(RewardVideoAd ad) override;

    // Steps still to come; a test adds to them between calls.
    AdScript& script() { return script_; }
    // Calls in order: "Init" (what the network may read of the device: "location", "app_list", ...), "Start", "LoadRewardVideo" (slot, user), "Show" (ad), "Dispose" (ad).
    const CallLog& calls() const { return calls_; }
    const AdSdkConfig& config() const { return config_; }

private:
    enum class AdState { Loaded, Cached, Used };
    void Play(RewardVideoAd ad, const ShowStep& step, RewardInteractionListener listener, PlayAgainController playAgain);

    AdScript script_;
    CallLog calls_;
    AdSdkConfig config_;
    bool ready_ = false;
    int nextAd_ = 1;
    std::map<int, AdState> ads_;
    Answers answers_;
};

}  // namespace sdk::ads
