#pragma once
// The battle shown: in a window with the player at the keys and the mouse (`--window`), or drawn
// offscreen into pictures (`--shots DIR --every S`), or both. The same battle as the headless play,
// through the same session; only the input and the drawing differ.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/client/Launcher.h"

namespace client {

// Returns the exit code as RunHeadless does, and 2 when `--window` finds no display.
int RunWindowed(const LaunchOptions& options);

// Pictures a shots run wrote, with the summary lines, for tests; the files are under options.shotsDir.
struct ShotsOutcome {
    int exitCode = 0;
    std::string error;
    std::vector<std::filesystem::path> pictures;
};
ShotsOutcome PlayWithShots(const LaunchOptions& options);

}  // namespace client
