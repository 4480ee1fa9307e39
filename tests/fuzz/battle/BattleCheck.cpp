// The clang build plays the seed-1 battle the gcc build plays, against the in-process battle
// procedures (this build has no network client), and prints its summary.
#include <cstdio>
#include <string>

#include "apps/client/PlaySession.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "tests/support/OfflineGame.h"

int main() {
    engine::Runtime runtime;
    int exitCode = 0;
    {
        engine::LogCapture logs(true);
        sc::test::OfflineGame game;
        if (!game.Loaded()) {
            std::fprintf(stderr, "battle_check: the tables do not load\n");
            return 2;
        }
        client::LaunchOptions options;
        options.seed = 1;
        client::BattleSession session(options);
        std::string error;
        if (!session.Enter(error, exitCode)) {
            std::fprintf(stderr, "battle_check: %s\n", error.c_str());
            return exitCode;
        }
        while (!session.Ended() && session.Summary().frames < 30 * 60 * 60) session.Frame();
        session.Summary().reports = game.Reports();
        std::fputs(session.Summary().Text(false).c_str(), stdout);
        exitCode = session.Ended() ? 0 : 1;
    }
    runtime.Quit();
    return exitCode;
}
