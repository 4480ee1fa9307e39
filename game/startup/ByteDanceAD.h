#pragma once
// The game's component that talks to the advertisement SDK. So far only the settings that the game
// configuration writes and the product query of the shop; the SDK half comes with the ad flow.

#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class ByteDanceAD : public engine::MonoBehaviour {
public:
    // The one live instance, stored when it wakes.
    static inline engine::Ref<ByteDanceAD> self;

    // The configuration version of the install; names the saved configuration file and falls back
    // as the data configuration version.
    static inline std::string ConfigVersion;
    // Rewarded-video slot ids.
    static inline std::vector<int> rewardCodeIds;
    static inline bool UseMediation = true;
    // The second ad network; taken only from the configuration saved on the device.
    static inline bool UseGDTAds = true;

    bool IsAdInited = false;
    bool IsPreSdkInited = false;

    // The store's product query has nothing to do on this platform.
    static void GetIAPProducts(const std::vector<std::string>& pids, const std::vector<std::string>& sids);

protected:
    void Awake() override;
};
