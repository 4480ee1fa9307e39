#pragma once
// The client's whole run: the login to the game server, then the selected map played.

#include <string>

#include "apps/client/Launcher.h"
#include "apps/client/PlaySession.h"
#include "apps/client/ServerLogin.h"

namespace client {

struct PlayOutcome {
    int exitCode = 0;
    // Why the run could not be played (exit code 2 or 3), or empty.
    std::string error;
    // Whether the login reached the menu, and the player as it left them.
    bool loggedIn = false;
    LoginSummary login;
    BattleSummary summary;
};

// Logs in to the options' game server and plays the selected map, in an engine runtime of its own over
// the options' resource and data folders; everything the run made is gone again when it returns, and
// the player's store is saved, so the next run starts from what this one earned.
PlayOutcome PlayBattle(const LaunchOptions& options);

}  // namespace client
