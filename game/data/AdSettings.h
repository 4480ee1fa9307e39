#pragma once
// The advertisement settings that the game configuration writes and the ad component reads.

#include <string>
#include <vector>

struct AdSettings {
    // The configuration version of the install; names the saved configuration file and falls back
    // as the data configuration version.
    static std::string ConfigVersion;
    // Rewarded-video slot ids.
    static std::vector<int> rewardCodeIds;
    static bool UseMediation;
    // The second ad network; taken only from the configuration saved on the device.
    static bool UseGDTAds;
};
