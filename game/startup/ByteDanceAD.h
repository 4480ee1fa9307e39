#pragma once
// The game's component that talks to the advertisement SDK. So far only the settings that the game
// configuration writes and the product query of the shop; the SDK half comes with the ad flow.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/AdSettings.h"

namespace sdk::taptap {
class ITapSdk;
}

class ByteDanceAD : public engine::MonoBehaviour {
public:
    // The one live instance, stored when it wakes.
    static inline engine::Ref<ByteDanceAD> self;

    // The settings the game configuration writes (AdSettings, below the configuration code).
    static inline std::string& ConfigVersion = AdSettings::ConfigVersion;
    static inline std::vector<int>& rewardCodeIds = AdSettings::rewardCodeIds;
    static inline bool& UseMediation = AdSettings::UseMediation;
    static inline bool& UseGDTAds = AdSettings::UseGDTAds;

    // ---- Device identifiers (UserData.Login.cpp sends them) ----
    // The vendor and Android identifiers the Android side reported at start-up; empty until then.
    static inline std::string idfv;
    static inline std::string androidId;

    bool IsAdInited = false;
    bool IsPreSdkInited = false;

    // The store's product query has nothing to do on this platform.
    static void GetIAPProducts(const std::vector<std::string>& pids, const std::vector<std::string>& sids);

    // ---- TapTap login, compliance and payment start (ByteDanceAD.TapTap.cpp) ----
    // The TapTap SDK the facade speaks to; installed by the client (tests give a scripted one).
    static inline std::shared_ptr<sdk::taptap::ITapSdk> TapSdk;
    // The login data of the last TapTap login or login check, absent before the first; and whether the
    // game runs in a cloud-gaming session.
    static inline std::optional<std::map<std::string, std::string>> ExtraData;
    static inline bool IsRunCloud = false;
    // Device facts of the SDK's start-up message.
    static inline bool IsWXLogin = false;
    static inline bool IsAppleLogin = false;
    static inline std::string idfv;
    static inline std::string androidId;

    static void DoTapInit();
    // The TapTap login, whatever the type; its result comes through the bridge.
    static void DoLogin(const std::string& loginType);
    // The check of a saved TapTap login; only "TAP" asks the SDK.
    static void CheckLoginTokenAsync(const std::string& loginType);
    static void DoLogout();
    // The compliance check before the game-server login: an admission starts it.
    static void DoTapCompliance();
    static void Buy(const std::string& productId, int price, bool isLimit, int selectedId, bool checkLimit);
    static void DoBuyRequest(const std::string& productId, int price, int selectedId);
    static void DoBuy(const std::string& productId, int price, const std::string& gameOrderId,
                      const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel);
    static void DoBuyFinished(const std::string& channelOrderId, const std::string& productId,
                              const std::string& paymentChannel);
    static void DoTapPaymentSuccess(long amount);
    static void OnUserSignIn(const std::string& userId, const std::string& userName);
    static void OnRegister(const std::string& userId);
    static void OnLoginSuccess();
    // A new game order id: a random GUID in its 36-character text form.
    static std::string NewGameOrderId();

protected:
    void Awake() override;
};
