#pragma once
// The in-process stand-in of the game server's map procedures, until the client logs in to a server:
// "map_finished" accepts every report and grants no rewards of its own; the rankings and the cloud backup
// are accepted and dropped. Installed as the process's connection with a local session.

#include <memory>

namespace sdk::nakama {
class InProcessClient;
}

namespace client {

class LocalMapServer {
public:
    LocalMapServer();
    ~LocalMapServer();
    LocalMapServer(const LocalMapServer&) = delete;
    LocalMapServer& operator=(const LocalMapServer&) = delete;

    // Battle reports received.
    int Reports() const;

private:
    std::shared_ptr<sdk::nakama::InProcessClient> client_;
};

}  // namespace client
