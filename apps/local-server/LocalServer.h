#pragma once
// The local game server: HTTP+JSON and the /ws socket on one port, the notice service and the update
// archive also over HTTPS on a second, all on one thread of its own.

#include <cstdint>
#include <memory>

#include "apps/local-server/GameService.h"

namespace local_server {

class LocalServer {
public:
    LocalServer(Settings settings, GameTables tables);
    ~LocalServer();  // stops
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds (port 0: any free port) and starts serving; throws std::runtime_error when it cannot bind.
    void Start();
    void Stop();
    // Blocks until Stop.
    void Wait();

    uint16_t Port() const;
    uint16_t TlsPort() const;  // 0 when HTTPS is off
    GameService& Service();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace local_server
