#pragma once
// Applies the server's game configuration block to the tunables, the ad facade and the manager's
// switches, and keeps the last block in a local file that the first instance applies again at
// start-up, before any login. Placed in the first scene.

#include <functional>
#include <string>

#include "engine/object/MonoBehaviour.h"
#include "game/data/GameConfig.h"

class GameConfigUpdate : public engine::MonoBehaviour {
public:
    static constexpr const char* version = "20250527";
    static inline bool IsStarted = false;
    static inline std::string configFileName = "init_a20250527";

    // The Android activity's getConfigVersion(key, default); unset, the default answers.
    static inline std::function<std::string(const std::string& key, const std::string& defaultValue)>
        ActivityConfigVersion;

    // The stem, "_" and the configuration version when there is one, "_" and the channel unless it is
    // "jrtt", ".dat". Also records the version in ByteDanceAD.ConfigVersion.
    static std::string GetConfigFileName();
    // "A" for the activity's "control" version.
    static std::string GetConfigVersion();
    // "Z" in the test build, else the activity's text.
    static std::string DoGetConfigVersion();
    // Reads and applies the saved block; a failure is logged as a warning and start-up goes on.
    static void DoReadGameConfig();
    // `isUpdate` is true for a block just received from the server and false for the saved one,
    // which alone runs the tunables' follow-up and switches the second ad network.
    static void DoUpdateConfig(const GameConfig& config, bool isUpdate);
    static void DoSaveGameConfig(const GameConfig& config);

    static void C4L_setSplashAd(bool splashEanble);

protected:
    void Awake() override;
};
