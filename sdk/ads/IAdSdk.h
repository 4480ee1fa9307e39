#pragma once
// What the game calls of the advertisement SDK: configure and start it, load a rewarded video for a
// slot, show it. Every answer comes through the listener given with the call, on the main thread, on
// a later frame, and every call is answered (an error when nothing else fits).

#include <functional>
#include <string>
#include <vector>

namespace sdk::ads {

struct PrivacyConfig {
    bool canWriteExternalStorage = true;
    bool canReadWifiState = true;
    bool canReadLocation = true;
    bool canReadAppList = true;
    bool canReadPhoneState = true;
    bool canReadAndroidId = true;
    bool canUseOaid = true;
    bool recommendAutomatically = true;
    bool limitPersonalAds = false;
};

struct UserSegment {
    int age = 0;
    std::string gender, channel, subChannel, userId, userValueGroup;
};

struct AdSdkConfig {
    // The application id issued by the ad network: a setting of the caller, never logged.
    std::string appId;
    std::string appName;
    bool useMediation = true;
    bool debug = false;
    int theme = 0;
    bool allowNotifications = true;
    bool multiProcess = false;
    std::vector<int> directDownloadNetworks;
    UserSegment segment;
    PrivacyConfig privacy;
};

struct RewardVideoRequest {
    std::string slotId;
    std::string userId;
    bool vertical = true;
    std::string mediaExtra;
    // Mediation options.
    std::string serverRewardExtra, networkCustomData, scenarioId;
    bool bidNotify = true;
    bool surfaceView = false;
};

// A loaded video; 0 is none.
struct RewardVideoAd {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

struct RewardLoadListener {
    std::function<void(int code, const std::string& message)> OnError;
    std::function<void(RewardVideoAd)> OnLoaded;
    // The media are on the device; both are called, the second with the ad.
    std::function<void()> OnCached;
    std::function<void(RewardVideoAd)> OnCachedAd;
};

struct RewardInteractionListener {
    std::function<void()> OnShown;
    std::function<void()> OnClicked;
    std::function<void()> OnClosed;
    std::function<void()> OnSkipped;
    std::function<void()> OnCompleted;
    std::function<void()> OnError;
    // The reward: whether the network counts it valid, its type and extra information (JSON text).
    std::function<void(bool valid, int rewardType, const std::string& extra)> OnRewardArrived;
};

struct PlayAgainAnswer {
    bool allowed = false;
    std::string rewardName;
    std::string rewardAmount;
};

// Asked, once a video has earned its reward, whether another may follow (count: the next play's number).
struct PlayAgainController {
    std::function<PlayAgainAnswer(int count)> Ask;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    // Hands the configuration over; nothing is answered.
    virtual void Init(const AdSdkConfig& config) = 0;
    // Starts the SDK; `done` gets success and a message.
    virtual void Start(std::function<void(bool success, const std::string& message)> done) = 0;
    virtual bool IsReady() const = 0;
    virtual void LoadRewardVideo(const RewardVideoRequest& request, RewardLoadListener listener) = 0;
    // Plays a loaded, cached video; the ad is used up by it.
    virtual void Show(RewardVideoAd ad, RewardInteractionListener listener, PlayAgainController playAgain) = 0;
    // Lets go of a loaded video that will not be shown.
    virtual void Dispose(RewardVideoAd ad) = 0;
};

}  // namespace sdk::ads
