/*
 * Holds the process-wide server choice and parses server addresses. A parsed address starts from
 * the build's values, so it carries their key; it takes effect only once passed to Use, after
 * which Current returns it in place of the build's values.
 */
#include "sdk/nakama/ServerConfig.h"

#include <charconv>
#include <mutex>

namespace sdk::nakama {

namespace {

// Guards `chosen`; Current returns a copy, so callers keep nothing that needs the lock.
std::mutex chosenLock;
std::optional<ServerConfig> chosen;

}  // namespace

ServerConfig ServerConfig::Configured() {
    return ServerConfig{SC_GAME_SERVER_SCHEME, SC_GAME_SERVER_HOST, SC_GAME_SERVER_PORT, SC_GAME_SERVER_KEY};
}

ServerConfig ServerConfig::Current() {
    std::lock_guard lock(chosenLock);
    return chosen ? *chosen : Configured();
}

void ServerConfig::Use(ServerConfig config) {
    std::lock_guard lock(chosenLock);
    chosen = std::move(config);
}

// On success `error` is left untouched, so test the result rather than the text.
std::optional<ServerConfig> ServerConfig::FromUrl(std::string_view url, std::string& error) {
    const std::size_t colon = url.find("://");
    const std::string_view scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
    if (scheme != "http" && scheme != "https") {
        error = "the server address must start with http:// or https://";
        return std::nullopt;
    }
    // A missing "://" left the scheme empty and was refused above, so `colon` is a real position
    // here.
    std::string_view rest = url.substr(colon + 3);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // The last colon splits host from port, so "[::1]:7350" gives host "[::1]" and port 7350.
    const std::size_t portAt = rest.rfind(':');
    if (portAt == std::string_view::npos || portAt == 0) {
        error = "the server address needs a host and a port (http://host:port)";
        return std::nullopt;
    }
    const std::string_view host = rest.substr(0, portAt);
    const std::string_view digits = rest.substr(portAt + 1);
    int port = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The digits must be used up entirely: "80/x" stops at the slash and is refused, as is an
    // empty port.
    if (failure != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
        error = "the server port must be a number from 1 to 65535";
        return std::nullopt;
    }
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == '[' || c == ']' || c == ':';
        if (!allowed) {
            error = "the server host may hold only letters, digits, '.', '-' and an IPv6 address in brackets";
            return std::nullopt;
        }
    }
    ServerConfig config = Configured();
    config.Scheme = std::string(scheme);
    config.Host = std::string(host);
    config.Port = port;
    return config;
}

}  // namespace sdk::nakama
