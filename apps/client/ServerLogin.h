#pragma once
// The start-up against a game server, headless: the loader and its login chain with the platform
// kits' headless defaults, the network client, the player's store in the data folder, up to the menu
// state; with what the player's record then holds.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "apps/client/Launcher.h"
#include "engine/object/Ref.h"

class GameLoader;
struct MessageBoxUIModel;

namespace client {

// The player as the login left them.
struct LoginSummary {
    std::string server;
    std::string accountId;
    std::string name;
    int level = 0;
    int coins = 0;
    int diamonds = 0;
    int energy = 0;
    int selectedMapId = 0;
    std::string selectedMap;
    // Main maps open so far.
    int openMaps = 0;
    // Wall time from the start of the start-up to the menu state.
    double secondsToMenu = 0;
    // The session was the saved one (no new authentication).
    bool savedSession = false;

    std::string Text(bool withTime) const;
    // Reads the record as it stands now.
    static LoginSummary OfRecord();
};

class ServerLogin {
public:
    // How often a failed login is tried again before the run ends, and the wall time between two tries.
    static constexpr int kRetries = 3;
    static constexpr std::chrono::milliseconds kRetryWait{1000};
    // The most the whole start-up may take.
    static constexpr std::chrono::seconds kLimit{60};

    // Installs the server access, the headless kits and the game's login steps; needs a live runtime
    // whose persistent folder is the options' data folder.
    explicit ServerLogin(const LaunchOptions& options);
    ~ServerLogin();
    ServerLogin(const ServerLogin&) = delete;
    ServerLogin& operator=(const ServerLogin&) = delete;

    // Runs frames until the menu state: 0; 2 when the server cannot be reached (or the tables do not
    // load), 3 when it refuses the login, with the reason in `error`.
    int Run(std::string& error);
    const LoginSummary& Summary() const { return summary_; }
    GameLoader* Loader() const;

private:
    void Frame();

    LaunchOptions options_;
    engine::Ref<GameLoader> loader_;
    std::vector<std::shared_ptr<MessageBoxUIModel>> dialogs_;
    std::string lastError_;
    int sink_ = -1;
    LoginSummary summary_;
};

// Forgets the stored player and device identity of a data folder (the play command's --fresh).
void ForgetPlayer(const std::filesystem::path& dataDir);

}  // namespace client
