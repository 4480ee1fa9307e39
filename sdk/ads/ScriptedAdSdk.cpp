/*
 * Plays the part of an ad network by taking one scripted step per request and answering through
 * delayed callbacks. ReadAdScript turns JSON into three queues, and Start, LoadRewardVideo and
 * Show each draw from their own. A video moves from Loaded to Cached to Used in ads_, and only a
 * Cached one can be shown. Show settles whether the video may run, then Play schedules the
 * listener's callbacks in the order its outcome asks for.
 */
#include "sdk/ads/ScriptedAdSdk.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

#include "sdk/common/ScriptJson.h"

namespace sdk::ads {
namespace {

// An empty queue gives a value-initialised step, which is the success case: Ok is the first
// enumerator of StartOutcome, and LoadStep and ShowStep default to Fill and RewardThenClose.
// Reordering StartOutcome would change what an unscripted start does.
template <class T>
T Take(std::deque<T>& steps) {
    if (steps.empty()) return T{};
    T step = std::move(steps.front());
    steps.pop_front();
    return step;
}

template <class F, class... A>
void Call(const F& callback, A&&... args) {
    if (callback) callback(std::forward<A>(args)...);
}

}  // namespace

AdScript ReadAdScript(const nlohmann::json& module) {
    // The names accepted here must match the comparisons below. The last name of each list has no
    // comparison of its own and is the fallback, so a name added only here would silently be read
    // as that fallback.
    static const std::vector<ScriptCall> calls = {
        {"Start", {"ok", "fail"}},
        {"LoadRewardVideo", {"fill", "no_fill", "error", "never_cached"}},
        {"Show", {"reward_then_close", "close_then_reward", "close_before_reward", "skip", "error", "invalid_reward",
                  "play_again"}},
    };
    AdScript script;
    for (auto& [call, steps] : ReadModule(module, "ads", calls)) {
        for (const ScriptStep& step : steps) {
            const std::string& o = step.outcome;
            if (call == "Start") {
                script.start.push_back(o == "ok" ? StartOutcome::Ok : StartOutcome::Fail);
            } else if (call == "LoadRewardVideo") {
                LoadStep load;
                load.outcome = o == "fill"       ? LoadOutcome::Fill
                               : o == "no_fill"  ? LoadOutcome::NoFill
                               : o == "error"    ? LoadOutcome::Error
                                                 : LoadOutcome::NeverCached;
                // Code 0 and an empty message mean not given; LoadRewardVideo fills in defaults
                // for failures.
                load.code = static_cast<int>(step.Number("code", 0));
                load.message = step.Text("message");
                script.load.push_back(load);
            } else {
                ShowStep show;
                show.outcome = o == "reward_then_close"     ? ShowOutcome::RewardThenClose
                               : o == "close_then_reward"   ? ShowOutcome::CloseThenReward
                               : o == "close_before_reward" ? ShowOutcome::CloseBeforeReward
                               : o == "skip"                ? ShowOutcome::Skip
                               : o == "error"               ? ShowOutcome::Error
                               : o == "invalid_reward"      ? ShowOutcome::InvalidReward
                                                            : ShowOutcome::PlayAgain;
                show.seconds = step.Number("seconds", show.seconds);
                if (show.seconds < 0 || show.seconds > 3) throw ScriptError(step.LineOf("seconds"), "a video lasts 0 to 3 s");
                show.click = step.Flag("click");
                show.rewardType = static_cast<int>(step.Number("rewardType", 0));
                show.extra = step.Text("extra", show.extra);
                script.show.push_back(show);
            }
        }
    }
    return script;
}

ScriptedAdSdk::ScriptedAdSdk(AdScript script) : script_(std::move(script)) {}

void ScriptedAdSdk::Init(const AdSdkConfig& config) {
    // What the configuration lets the network read of the device, so that it is visible in the log.
    const PrivacyConfig& p = config.privacy;
    std::vector<std::string> reads;
    // Only the names of the permitted reads are recorded, so the application id stays out of the
    // call log.
    for (const auto& [allowed, what] : {std::pair{p.canWriteExternalStorage, "external_storage"}, std::pair{p.canReadWifiState, "wifi_state"},
                                        std::pair{p.canReadLocation, "location"}, std::pair{p.canReadAppList, "app_list"},
                                        std::pair{p.canReadPhoneState, "phone_state"}, std::pair{p.canReadAndroidId, "android_id"},
                                        std::pair{p.canUseOaid, "oaid"}}) {
        if (allowed) reads.emplace_back(what);
    }
    calls_.Add("Init", std::move(reads));
    config_ = config;
}

void ScriptedAdSdk::Start(std::function<void(bool success, const std::string& message)> done) {
    calls_.Add("Start");
    const StartOutcome outcome = Take(script_.start);
    // Init has to come first: without an application id the start fails even when the script says
    // Ok, and the scripted step is used up all the same.
    const bool ok = outcome == StartOutcome::Ok && !config_.appId.empty();
    const std::string message = ok ? "started" : config_.appId.empty() ? "no application id" : "start failed";
    answers_.Later([this, ok, message, done = std::move(done)] {
        // Set before the callback, so that done already sees IsReady as true. A later failed start
        // does not take readiness back.
        ready_ = ready_ || ok;
        Call(done, ok, message);
    });
}

void ScriptedAdSdk::LoadRewardVideo(const RewardVideoRequest& request, RewardLoadListener listener) {
    calls_.Add("LoadRewardVideo", {request.slotId, request.userId});
    LoadStep step = Take(script_.load);
    // Only a Fill is turned into this error; a scripted failure keeps its own code and message.
    if (step.outcome == LoadOutcome::Fill && request.slotId.empty()) {
        step = {LoadOutcome::Error, 40006, "no slot id"};
    }
    if (step.outcome == LoadOutcome::NoFill || step.outcome == LoadOutcome::Error) {
        // A NoFill step without details answers with 20001 and "no fill", an Error step with -1
        // and "load failed".
        if (step.code == 0) step.code = step.outcome == LoadOutcome::NoFill ? 20001 : -1;
        if (step.message.empty()) step.message = step.outcome == LoadOutcome::NoFill ? "no fill" : "load failed";
        answers_.Later([listener = std::move(listener), step] { Call(listener.OnError, step.code, step.message); });
        return;
    }
    // Failed loads have returned by now and use up no id. Numbering starts at 1 because an id of 0
    // means no ad.
    const RewardVideoAd ad{nextAd_++};
    ads_[ad.id] = AdState::Loaded;
    const bool cache = step.outcome == LoadOutcome::Fill;
    answers_.Later([this, listener, ad, cache] {
        Call(listener.OnLoaded, ad);
        if (!cache) return;
        // Caching is answered separately, after OnLoaded. The state is looked up again because the
        // ad may have been disposed of in between, in which case neither cached callback comes.
        answers_.Later([this, listener, ad] {
            auto found = ads_.find(ad.id);
            if (found == ads_.end() || found->second != AdState::Loaded) return;
            // Marked before the callbacks, so a listener may call Show from inside them.
            found->second = AdState::Cached;
            Call(listener.OnCached);
            Call(listener.OnCachedAd, ad);
        });
    });
}

void ScriptedAdSdk::Show(RewardVideoAd ad, RewardInteractionListener listener, PlayAgainController playAgain) {
    calls_.Add("Show", {std::to_string(ad.id)});
    auto found = ads_.find(ad.id);
    if (found == ads_.end() || found->second != AdState::Cached) {
        // Not loaded, not cached yet, disposed or played already: the video cannot play.
        answers_.Later([listener = std::move(listener)] { Call(listener.OnError); });
        return;
    }
    // Each ad plays once: a second Show of the same id ends in OnError. This holds for a scripted
    // Error too, as the mark is set before the step is taken.
    found->second = AdState::Used;
    ShowStep step = Take(script_.show);
    // Both plays together last as long as one, so that the flow still ends in time.
    if (step.outcome == ShowOutcome::PlayAgain) step.seconds /= 2;
    Play(ad, step, std::move(listener), std::move(playAgain));
}

// Times count from this call, not from OnShown. A plain 2 s video gives OnShown on a later frame,
// OnCompleted and OnRewardArrived at 2 s, then OnClosed through one more delayed answer.
void ScriptedAdSdk::Play(RewardVideoAd ad, const ShowStep& step, RewardInteractionListener listener,
                         PlayAgainController playAgain) {
    // Several delayed callbacks use the listener after this call has returned, so they share
    // ownership of it.
    auto l = std::make_shared<RewardInteractionListener>(std::move(listener));
    if (step.outcome == ShowOutcome::Error) {
        answers_.Later([l] { Call(l->OnError); });
        return;
    }
    answers_.Later([l] { Call(l->OnShown); });
    if (step.click) answers_.AfterRealtime(step.seconds / 2, [l] { Call(l->OnClicked); });
    auto closeNextFrame = [this, l] { answers_.Later([l] { Call(l->OnClosed); }); };
    switch (step.outcome) {
        case ShowOutcome::CloseBeforeReward:
            answers_.AfterRealtime(step.seconds / 2, [l] { Call(l->OnClosed); });
            return;
        case ShowOutcome::Skip:
            answers_.AfterRealtime(step.seconds / 2, [l, closeNextFrame] {
                Call(l->OnSkipped);
                closeNextFrame();
            });
            return;
        case ShowOutcome::CloseThenReward:
            answers_.AfterRealtime(step.seconds, [this, l, step] {
                Call(l->OnCompleted);
                Call(l->OnClosed);
                answers_.Later([l, step] { Call(l->OnRewardArrived, true, step.rewardType, step.extra); });
            });
            return;
        // RewardThenClose, InvalidReward and PlayAgain share the ending below and differ only in
        // the two flags.
        default:
            break;
    }
    const bool valid = step.outcome != ShowOutcome::InvalidReward;
    const bool again = step.outcome == ShowOutcome::PlayAgain;
    answers_.AfterRealtime(step.seconds, [this, l, step, valid, again, playAgain, closeNextFrame, ad] {
        Call(l->OnCompleted);
        Call(l->OnRewardArrived, valid, step.rewardType, step.extra);
        if (again && playAgain.Ask && playAgain.Ask(1).allowed) {
            calls_.Add("PlayAgain", {std::to_string(ad.id)});
            // The second play takes the already halved length: a 2 s step gives two plays of 1 s.
            // Its outcome and the empty controller stop a third one. The listener hears shown,
            // completed and reward twice, but closed once, since this branch returns before
            // closing.
            ShowStep second = step;
            second.outcome = ShowOutcome::RewardThenClose;
            second.click = false;
            Play(ad, second, *l, {});
            return;
        }
        closeNextFrame();
    });
}

void ScriptedAdSdk::Dispose(RewardVideoAd ad) {
    calls_.Add("Dispose", {std::to_string(ad.id)});
    // Unknown ids are ignored. Play never consults ads_, so a video already running still delivers
    // its callbacks.
    ads_.erase(ad.id);
}

}  // namespace sdk::ads
