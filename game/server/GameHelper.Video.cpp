/*
 * Shows rewarded videos and interstitials through the replaceable functions of adBridge, and
 * answers when an interstitial is due. A rewarded request takes the first route that applies: a
 * free grant, an ad ticket, the scripted video or the bridge. On the bridge route a shared
 * VideoFlow carries the callbacks and flags from subscription to clean-up; SDK reports are posted
 * to the main thread, where EndFlow undoes the pause, indicator and silence and ClearFlow drops
 * the handlers. Both kinds of ad can reset the counters that decide when the next interstitial is
 * due.
 */
#include "game/server/GameHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MainThreadDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/player/UserData.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"

SC_STATIC(GameHelper, ShowRewardVideo);
// Starting at 0 makes the first cool-down count from the zero of the unscaled clock.
SC_STATIC(GameHelper, lastInsterstitialTime, 0.0f);
SC_STATIC(GameHelper, RewardAfterCloseWaitSeconds, 3.0f);
SC_STATIC(GameHelper, adBridge);
SC_STATIC(GameHelper, DoRechargeMonthCardHandler);
SC_STATIC(GameHelper, UpdateQuestsData);

namespace {

using Game::Utils::MainThreadDispatcher;

constexpr const char* kRewardVideo = "激励视频";
constexpr const char* kInterstitial = "插屏";

void LogAd(const char* eventName, const char* adType, const std::string& placement) {
    GameHelper::TTLogEvent(eventName, {{"ad_type", adType},
                                       {"ad_position_type", GameHelper::GetPositionType(placement)},
                                       {"ad_position", placement}});
}

void SetMusicVolume(float volume) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->BGMSetVolume(volume);
}
void MuteMusic() { SetMusicVolume(0); }
// Reads the player's setting at this moment instead of remembering the volume before the mute, so
// a player with sound off stays silent.
void RestoreMusic() { SetMusicVolume(UserData::EnableVoice ? 1.0f : 0.0f); }
void ShowLoading(bool show) { EventDispatcher::TriggerEvent(Texts::EventShowLoading, show); }

void ShowMessage(std::string content) {
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Content = std::move(content);
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

// Both thresholds in CheckInterstitialAdCanPlay must be earned again after this, so a closed or
// skipped rewarded video also puts off the next interstitial.
void ResetInterstitialCounters() {
    GameDataManager::LevelSucceedTimes = 0;
    GameDataManager::TotalPlayDuration = 0;
}

// Calling an empty std::function throws, so optional callbacks and bridge functions go through
// here and are skipped when unset.
template <class F, class... A>
void Run(const F& action, A&&... args) {
    if (action) action(std::forward<A>(args)...);
}

// The reply of the ad-ticket handler: {"IsSuccess": bool}; anything else is a refusal.
bool ReadAdResponse(const std::optional<std::string>& payload) {
    if (!payload) return false;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json reply = nlohmann::json::parse(*payload, nullptr, false);
    if (!reply.is_object()) return false;
    auto found = reply.find("IsSuccess");
    // The type is checked before get, which would throw on a non-boolean; {"IsSuccess": 1} is
    // therefore a refusal.
    return found != reply.end() && found->is_boolean() && found->get<bool>();
}

// One rewarded video from subscription to the clear of its handlers.
struct VideoFlow {
    GameHelper::VideoCallback onReward, onEnd, onFail;
    std::string placement;
    int serial = 0;
    // Independent of ended, because the reward may be reported before or after the close.
    bool granted = false;  // the reward ran
    bool ended = false;    // closed, skipped, failed or given up
    bool cleared = false;
};

int latestFlow = 0;

// Clears the hub's rewarded-video handlers once for the flow, unless a newer flow subscribed since
// (its handlers are the hub's now).
void ClearFlow(const std::shared_ptr<VideoFlow>& flow) {
    // The flow is marked cleared even when it is outdated. If flow 1 is still waiting for a late
    // reward when flow 2 subscribes, its timer finds 1 against 2 and leaves the hub alone.
    if (std::exchange(flow->cleared, true) || flow->serial != latestFlow) return;
    Run(GameHelper::adBridge.ClearEvents);
}

// Ends the flow's pause, indicator and silence; true the first time only.
bool EndFlow(const std::shared_ptr<VideoFlow>& flow) {
    // Close, skip, failure and giving up can follow one another; the first to arrive sets the flag
    // and the others find it set, so VideoResume runs once for the flow's VideoPause.
    if (std::exchange(flow->ended, true)) return false;
    GameLauncher::VideoResume();
    ShowLoading(false);
    RestoreMusic();
    return true;
}

// The SDK may call from any thread: each handler only posts its work to the main thread.
GameHelper::RewardVideoHandlers HandlersOf(const std::shared_ptr<VideoFlow>& flow) {
    // Each handler holds the shared flow, which keeps it alive after PlayRewardVideo returns. The
    // work is a plain function pointer, so the lambdas passed in cannot capture and receive the
    // flow as an argument.
    auto post = [flow](void (*work)(const std::shared_ptr<VideoFlow>&)) {
        return [flow, work] { MainThreadDispatcher::AddTask([flow, work] { work(flow); }); };
    };
    GameHelper::RewardVideoHandlers handlers;
    handlers.opened = [] {};
    handlers.clicked = post([](const std::shared_ptr<VideoFlow>& f) { LogAd(Texts::StatisticsEventADVideoClick, kRewardVideo, f->placement); });
    handlers.rewarded = post([](const std::shared_ptr<VideoFlow>& f) {
        // A repeated report from the SDK stops here, before the quest count and the callback.
        if (std::exchange(f->granted, true)) return;
        GameHelper::OnVideoPlaySucceed();
        Run(f->onReward);
        LogAd(Texts::StatisticsEventADShowEnd, kRewardVideo, f->placement);
        // After the close nothing more is awaited, so the handlers go now. Before it they must
        // stay, or the close that ends the pause would not be heard.
        if (f->ended) ClearFlow(f);
    });
    handlers.closed = post([](const std::shared_ptr<VideoFlow>& f) {
        if (!EndFlow(f)) return;
        Run(f->onEnd);
        ResetInterstitialCounters();
        // The SDK may report the reward after the close: keep listening for it a while, so that a
        // late reward is not dropped with the handlers.
        if (f->granted) {
            ClearFlow(f);
        } else {
            // If the reward arrives during the wait, it clears the flow itself and this later call
            // does nothing.
            engine::RunAfterRealtime(GameHelper::RewardAfterCloseWaitSeconds, [f] { ClearFlow(f); });
        }
    });
    // Built apart from post because it carries the error text, which is copied since the reference
    // may not outlive the SDK's call.
    handlers.showFailed = [flow](const std::string& error) {
        MainThreadDispatcher::AddTask([flow, error] {
            if (!EndFlow(flow)) return;
            ClearFlow(flow);
            engine::Debug::LogWarning("PlayRewardVideo show failed: " + error);
            Run(flow->onFail);
        });
    };
    // Unlike a close, a skip clears the handlers at once, with no wait for a late reward.
    handlers.skipped = post([](const std::shared_ptr<VideoFlow>& f) {
        if (!EndFlow(f)) return;
        ResetInterstitialCounters();
        ClearFlow(f);
    });
    return handlers;
}

}  // namespace

void GameHelper::PlayRewardVideo(VideoCallback onReward, VideoCallback onEnd, VideoCallback onFail,
                                 const std::string& placement, VideoType type) {
    if (!GameDataManager::SupportAD) {
        OnVideoPlaySucceed();
        Run(onReward);
        return;
    }
    // The same threshold decides which button FreshAdFreeShow displays, so the two must change
    // together.
    if (ActivitySystem::AdTicketAndPropCount() >= 1) {
        if (!DoRechargeMonthCardHandler) {
            engine::Debug::LogWarning("PlayRewardVideo: the ad-ticket request is not installed");
            Run(onFail);
            return;
        }
        // The reply's own word decides, not the call's success flag.
        DoRechargeMonthCardHandler("UseMonthCardAdTicket", [onReward = std::move(onReward), onFail = std::move(onFail)](
                                                               bool, const std::optional<std::string>& payload) {
            if (ReadAdResponse(payload)) {
                OnVideoPlaySucceed();
                Run(onReward);
            } else {
                Run(onFail);
            }
        });
        return;
    }
    if (ShowRewardVideo) {
        // The reward is wrapped so that a scripted video counts for the quests just as a real one
        // does.
        ShowRewardVideo(placement, type, [onReward = std::move(onReward)] {
            OnVideoPlaySucceed();
            Run(onReward);
        }, std::move(onEnd), std::move(onFail));
        return;
    }

    LogAd(Texts::StatisticsEventADBtnClick, kRewardVideo, placement);
    MuteMusic();
    ShowLoading(true);
    // No flow exists yet and the game is not paused, so only the indicator and the music are
    // undone here.
    if (!IsConnectingNetwork()) {
        ShowLoading(false);
        RestoreMusic();
        ShowMessage(Texts::String_CheckNetwork());
        return;
    }

    auto flow = std::make_shared<VideoFlow>();
    flow->onReward = std::move(onReward);
    flow->onEnd = std::move(onEnd);
    flow->onFail = std::move(onFail);
    flow->placement = placement;
    // Taken before subscribing, so that an older flow's pending clear already sees itself as
    // outdated and cannot remove the new handlers.
    flow->serial = ++latestFlow;
    MainThreadDispatcher::Instance();
    Run(adBridge.SubscribeRewardVideo, HandlersOf(flow));

    // Paired with the VideoResume in EndFlow; a new way of ending the flow must go through EndFlow
    // too.
    GameLauncher::VideoPause();
    auto show = [] { Run(adBridge.ShowRewardedVideo, std::string()); };
    if (adBridge.IsRewardedVideoAvailable && adBridge.IsRewardedVideoAvailable()) {
        show();
        return;
    }
    auto giveUp = [flow] {
        // The pause and handlers are undone before onFail runs, so a callback that starts another
        // video does not have that video's pause lifted afterwards.
        if (!EndFlow(flow)) return;
        ClearFlow(flow);
        ShowMessage(Texts::String_NoVideoContent());
        Run(flow->onFail);
    };
    if (adBridge.RetryRewardVideo) {
        adBridge.RetryRewardVideo(show, giveUp);
    } else {
        giveUp();
    }
}

void GameHelper::OnVideoPlaySucceed() {
    // The newbie progress is counted directly; the general quest event follows only if its handler
    // is installed.
    SurvivalQuestsManager::OnQuestNewbie(SurvivalCompleteType::WatchVedio, UserData::NewbieSevenDays(), 1, QuestsOperator::Add);
    Run(UpdateQuestsData, SurvivalCompleteType::WatchVedio, -1, QuestsOperator::Add, 1);
}

bool GameHelper::CheckInterstitialAdCanPlay() {
    const GameLoader* loader = GameLoader::Instance();
    const float loaderTime = loader ? loader->GameTime : 0.0f;
    const float loginDelay = UserData::LoginTimes == 1 ? StaticDatas::InsterstitialFirstLoginDelay
                                                       : StaticDatas::InsterstitialOtherTimesLoginDelay;
    // The delay must be exceeded: with a delay of 30, a loader time of exactly 30 is too early.
    // Without a loader the time counts as 0.
    if (!(loaderTime > loginDelay)) return false;
    // Reaching the cool-down is enough: with a last showing at 100 and a cool-down of 60, 159 is
    // refused and 160 passes.
    if (engine::Time::unscaledTime() - lastInsterstitialTime < StaticDatas::InsterstitialCD) return false;
    if (GameDataManager::LevelSucceedTimes < StaticDatas::InsterstitialResultCount) return false;
    return GameDataManager::TotalPlayDuration > StaticDatas::InsterstitialMinPlayTime;
}

// Does not consult CheckInterstitialAdCanPlay, so a caller that cares about the limits asks it
// first.
void GameHelper::PlayInterstitialAd(VideoCallback listener, const std::string& placement) {
    if (StaticDatas::IsInsterstitial) {
        LogAd(Texts::StatisticsEventADBtnClick, kInterstitial, placement);
        GameLauncher& root = GameLauncher::Instance();
        // Drops the listener of an earlier interstitial, so that its callback cannot run for this
        // request.
        root.OnInterstitialEndListener = nullptr;
        if (adBridge.IsInterstitialReady && adBridge.IsInterstitialReady()) {
            ShowLoading(true);
            // Counters and time are set before the ad is shown, so an attempt that fails to show
            // also starts the cool-down.
            ResetInterstitialCounters();
            lastInsterstitialTime = engine::Time::unscaledTime();
            GameLauncher::VideoPause();
            MuteMusic();
            // The listeners are in place before ShowInterstitial is called, so a report made
            // during that call finds them.
            root.OnInterstitialEndListener = [listener = std::move(listener)] {
                Run(listener);
                GameLauncher::VideoResume();
                RestoreMusic();
            };
            root.OnInterstitialShowFailedListener = [] {
                GameLauncher::VideoResume();
                RestoreMusic();
            };
            root.OnInterstitialShowListener = [placement] {
                MainThreadDispatcher::AddTask([placement] { LogAd(Texts::StatisticsEventADShowEnd, kInterstitial, placement); });
            };
            root.OnInterstitialAdClickedListener = [placement] { LogAd(Texts::StatisticsEventADVideoClick, kInterstitial, placement); };
            Run(adBridge.ShowInterstitial);
            return;
        }
    }
    // Reached when interstitials are off or none is ready; the listener is still whole, because
    // the branch that moves it returns.
    Run(listener);
}

bool GameHelper::FreshAdFreeShow(engine::GameObject* watchButton, engine::GameObject* freeButton, engine::ui::Text* countText) {
    const int tickets = ActivitySystem::AdTicketAndPropCount();
    const bool free = tickets >= 1;
    if (watchButton) watchButton->SetActive(!free);
    if (freeButton) freeButton->SetActive(free);
    if (free && countText) {
        // The free-ad card takes precedence over the number; without it, three tickets read "1/3".
        const bool card = ActivitySystem::GetUserPropCount(ActivitySystem::FreeAdCardPropId) > 0;
        countText->text = card ? "1/无限" : "1/" + std::to_string(tickets);
    }
    return free;
}

bool GameHelper::IsConnectingNetwork() {
    // Any other reachability counts as connected; it does not prove that a server answers.
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool GameHelper::CheckModuleOpen(ModuleType module) {
    return GameDataManager::SuperGame || FunctionOpenSystem::CheckModuleOpen(module);
}
