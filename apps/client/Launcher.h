#pragma once
// The headless client: starts the runtime, logs in to the game server, plays the selected map with the
// scripted input driver and prints the player and what happened.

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
    // The game's info lines on stderr too; warnings and errors are always there.
    bool verbose = false;
    // The game server ("http://host:port"); empty: the build's configured server.
    std::string server;
    // Where the player's store and device identity are kept; empty: the user's data home.
    std::filesystem::path dataDir;
    // A new account: the stored player and device identity are forgotten first.
    bool fresh = false;
    // Print the flags and exit.
    bool help = false;
    // One line a wave on stdout as it starts and ends (the executable's runs; tests stay quiet).
    bool progress = false;
};

// The flags of the table in Launcher.cpp ("--seed N", "--frames N", "--resources DIR", "--language L",
// "--window", "--shots DIR", "--every S", "--verbose", "--help"); nullopt, with the reason and the usage
// on stderr, for an unknown flag or a refused value.
std::optional<LaunchOptions> ParseArguments(int argc, char** argv);
// Each flag with its meaning, and the exit codes.
std::string HelpText();

// Returns the process exit code: 0 for a battle played to its end, 1 when it did not end (or the frames
// ran out before the menu was back on the main screen), 2 for a resource folder or table that does not
// load or a game server that cannot be reached, 3 for a server that refuses the login or the map; 0
// after the help.
int RunHeadless(const LaunchOptions& options);

}  // namespace client
