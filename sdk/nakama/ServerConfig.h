#pragma once
// Where the game server is and the key it expects: set at build time (CMake cache variables
// SC_GAME_SERVER_SCHEME, _HOST, _PORT and _KEY), so that a build for another server changes no source.

#include <string>

namespace sdk::nakama {

struct ServerConfig {
    std::string Scheme;
    std::string Host;
    int Port = 0;
    std::string ServerKey;

    // The values this build was configured with.
    static ServerConfig Configured();
};

}  // namespace sdk::nakama
