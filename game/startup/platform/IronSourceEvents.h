#pragma once
// The one road of every platform result: the Android side and the SDK facades send a JSON message
// ({"method": ..., "param": ..., ...}) to OnMessage, which hands it to the ad event hub, the loader,
// the payment flow, the shop or the event bus. The hub's events order a rewarded video's close and
// reward so that subscribers always see the close first.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

struct IronSourceError {
    std::string description;
    int code = -1;
};

struct IronSourcePlacement {
    std::string placementName, rewardName;
    int rewardAmount = 0;
};

class IronSourceEvents : public engine::MonoBehaviour {
public:
    // How a subscription treats the handlers already there.
    enum class Rule { Replace, ReplaceAndReset, Append };

    // A hub event. A handler is known by its owner: adding an owner already in the list does nothing.
    template <class... Args>
    class HubEvent {
    public:
        using Handler = std::function<void(Args...)>;
        explicit HubEvent(Rule rule) : rule_(rule) {}

        void Add(const void* owner, Handler handler) {
            for (const auto& entry : handlers_) {
                if (entry.first == owner) return;
            }
            if (rule_ != Rule::Append) handlers_.clear();
            if (rule_ == Rule::ReplaceAndReset) isRewarded = isClosed = false;
            handlers_.emplace_back(owner, std::move(handler));
        }
        void Remove(const void* owner) {
            std::erase_if(handlers_, [owner](const auto& entry) { return entry.first == owner; });
        }
        void Raise(Args... args) const {
            // A handler may subscribe or leave while it runs.
            const auto handlers = handlers_;
            for (const auto& entry : handlers) {
                if (entry.second) entry.second(args...);
            }
        }
        bool empty() const { return handlers_.empty(); }
        std::size_t size() const { return handlers_.size(); }
        void Clear() { handlers_.clear(); }

    private:
        Rule rule_;
        std::vector<std::pair<const void*, Handler>> handlers_;
    };

    static inline engine::Ref<IronSourceEvents> self;
    // A rewarded video closed before its reward arrived, or the reward before the close.
    static inline bool isClosed = false;
    static inline bool isRewarded = false;
    bool isRetryRewarding = false;
    // The game order id of the last confirmation an "OnPaySuccess" started (the payment flow reads it).
    std::string lastQueryOrderId;

    // Parses and dispatches one message. Malformed text, a missing "method" or "param", a missing
    // required member or a boolean that is not one are logged and dropped; an unknown method is
    // ignored.
    static void OnMessage(const std::string& message);
    // Waits on real time for a rewarded video to be ready, asking the agent to load one now and again,
    // then calls `onSuccess` when one is available, else `onFail`. With retries switched off `onFail`
    // runs at once; while a retry runs a second one does nothing and neither of its actions runs.
    static void RetryRewardVideo(std::function<void()> onSuccess, std::function<void()> onFail);
    // Empties the rewarded-video events but the opened one.
    static void ClearEvents();
    // Every hub event back to empty and both flags cleared.
    static void ResetHub();

    // ---- The ad event hub ----
    static inline HubEvent<> onRewardedVideoAdOpenedEvent{Rule::Replace};
    static inline HubEvent<std::optional<IronSourcePlacement>> onRewardedVideoAdClickedEvent{Rule::Replace};
    static inline HubEvent<std::optional<IronSourcePlacement>> onRewardedVideoAdRewardedEvent{Rule::ReplaceAndReset};
    static inline HubEvent<> onRewardedVideoAdClosedEvent{Rule::ReplaceAndReset};
    static inline HubEvent<IronSourceError> onRewardedVideoAdShowFailedEvent{Rule::Replace};
    static inline HubEvent<> onRewardedVideoAdShowSkipedEvent{Rule::Replace};
    static inline HubEvent<> onRewardedVideoAdEndedEvent{Rule::Replace};
    static inline HubEvent<> onInterstitialAdReadyEvent{Rule::Append};
    static inline HubEvent<IronSourceError> onInterstitialAdLoadFailedEvent{Rule::Append};
    static inline HubEvent<> onInterstitialAdOpenedEvent{Rule::Append};
    static inline HubEvent<> onInterstitialAdShowSucceededEvent{Rule::Append};
    static inline HubEvent<IronSourceError> onInterstitialAdShowFailedEvent{Rule::Append};
    static inline HubEvent<> onInterstitialAdClickedEvent{Rule::Append};
    static inline HubEvent<> onInterstitialAdClosedEvent{Rule::Append};
    static inline HubEvent<> onInterstitialAdRewardedEvent{Rule::Append};

    // The raisers the SDK facade and the dispatch call.
    static void onRewardedVideoAdOpened();
    static void onRewardedVideoAdClicked();
    static void onRewardedVideoAdRewarded();
    static void onRewardedVideoAdClosed();
    static void onRewardedVideoAdShowSkip();
    static void onRewardedVideoAdEnded();
    static void onRewardedVideoAdShowFailed(const IronSourceError& error);

protected:
    void Awake() override;
};
