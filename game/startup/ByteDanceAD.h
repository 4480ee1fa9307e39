#pragma once
// The game's component that talks to the advertisement SDK. So far only the settings that the game
// configuration writes and the product query of the shop; the SDK half comes with the ad flow.

#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/AdSettings.h"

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

protected:
    void Awake() override;
};
