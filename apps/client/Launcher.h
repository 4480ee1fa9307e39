#pragma once
// The headless client: starts the runtime, loads the configuration tables, plays one survival battle
// on the sample map with the scripted input driver and prints what happened.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace client {

struct LaunchOptions {
    // Seeds the battle's chance.
    std::uint32_t seed = 1;
    // At most this many frames (0: until the battle ends, within a cap far beyond any battle).
    int frames = 0;
    float frameSeconds = 1.0f / 60.0f;
    std::filesystem::path resourceRoot;  // empty: the build's resources/ folder
    // The texts' language by its code ("CN", "EN", ...); empty keeps the game's default.
    std::string language;
    // A window with the player at the keys and the mouse, instead of the scripted driver.
    bool window = false;
    // Pictures: one every `shotEvery` seconds of battle and one of each screen that opens.
    std::filesystem::path shotsDir;
    float shotEvery = 5.0f;
};

// "--seed N", "--frames N", "--resources DIR", "--language L", "--window", "--shots DIR", "--every S"; nullopt (with a message on stderr) for anything else.
std::optional<LaunchOptions> ParseArguments(int argc, char** argv);

// Returns the process exit code: 0 for a battle played to its end, 1 when it did not end, 2 for a
// resource folder or table that does not load.
int RunHeadless(const LaunchOptions& options);

}  // namespace client
