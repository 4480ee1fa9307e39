#pragma once
// Where the game server is and the key it expects: set at build time (CMake cache variables
// SC_GAME_SERVER_SCHEME, _HOST, _PORT and _KEY), so that a build for another server changes no source.

#include <optional>
#include <string>
#include <string_view>

namespace sdk::nakama {

struct ServerConfig {
    std::string Scheme;
    std::string Host;
    int Port = 0;
    std::string ServerKey;

    // The values this build was configured with.
    static ServerConfig Configured();

    // The server the process talks to: the one chosen at start (Use), else the configured one.
    static ServerConfig Current();
    static void Use(ServerConfig config);

    // "scheme://host:port" (scheme http or https, port 1 to 65535), keeping the configured server key;
    // nullopt, with the reason in `error`, for anything else.
    static std::optional<ServerConfig> FromUrl(std::string_view url, std::string& error);
};

}  // namespace sdk::nakama
