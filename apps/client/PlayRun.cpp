#include "apps/client/PlayRun.h"

#include <cstdio>

#include "apps/client/ServerLogin.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Application.h"
#include "game/data/JsonRecord.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace client {
PlayOutcome PlayBattle(const LaunchOptions& options) {
    // A runtime of its own: every run starts from the same clocks.
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.resourceRoot = options.resourceRoot;
    runtimeOptions.persistentDataPath = options.dataDir.string();
    engine::Runtime runtime(runtimeOptions);
    if (options.fresh) ForgetPlayer(engine::Application::persistentDataPath());
    PlayOutcome outcome;
    // Without --verbose the console shows warnings and errors only; the summary counts them all the same.
    struct QuietConsole {
        int token = -1;
        explicit QuietConsole(bool quiet) {
            if (!quiet) return;
            token = engine::Debug::AddSink([](engine::LogLevel level, std::string_view message) {
                if (level < engine::LogLevel::Warning) return;
                const char* name = level == engine::LogLevel::Warning ? "warning"
                                   : level == engine::LogLevel::Error ? "error"
                                                                      : "exception";
                std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(message.size()), message.data());
            });
        }
        ~QuietConsole() {
            if (token >= 0) engine::Debug::RemoveSink(token);
        }
    } console(!options.verbose);
    // The one place where a table that a reader refuses while the battle is entered or played ends it,
    // named, before anything more is played or reported.
    {
        engine::LogCapture logs(!options.verbose);
        try {
            ServerLogin login(options);
            outcome.exitCode = login.Run(outcome.error);
            if (outcome.exitCode == 0) {
                outcome.loggedIn = true;
                outcome.login = login.Summary();
                if (options.progress) {
                    std::fputs(outcome.login.Text(true).c_str(), stdout);
                    std::fflush(stdout);
                }
                BattleSession session(options);
                if (session.Enter(outcome.error, outcome.exitCode)) {
                    const int limit = options.frames > 0 ? options.frames : kBattleFrameCap;
                    while (session.Summary().frames < limit && !session.Ended()) session.Frame();
                    session.Summary().backToMain = session.Ended();
                    session.Summary().reports = session.Reports();
                    session.Summary().skillsChosen = session.OffersTaken();
                    session.Summary().skills = session.SkillsTaken();
                    session.Summary().afterBattle = Holdings::Now();
                    session.VisitHubAfterBattle();
                    session.Summary().after = Holdings::Now();
                }
                outcome.summary = session.Summary();
                // On disk before the process ends: the next run starts from what this one earned.
                UserData::SaveUserData();
                UserPrefsX::Save();
            }
        } catch (const json_record::DataError& error) {
            outcome.exitCode = 2;
            outcome.error = std::string("a table does not load: ") + error.what();
        }
        outcome.summary.errors = logs.Count(engine::LogLevel::Error);
        outcome.summary.warnings = logs.Count(engine::LogLevel::Warning);
        // Inside the capture: what the game logs as it ends is counted and kept off the console too.
        runtime.Quit();
    }
    if (outcome.exitCode == 0 && (outcome.summary.result == "unfinished" || !outcome.summary.backToMain)) outcome.exitCode = 1;
    return outcome;
}

}  // namespace client
