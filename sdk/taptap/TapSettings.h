#pragma once
// The client id and token that TapTap issues to the game: account settings, read from the environment
// (SC_TAPTAP_CLIENT_ID, SC_TAPTAP_CLIENT_TOKEN) over the build's placeholders. Never logged.

#include <string>

namespace sdk::taptap {

struct TapSettings {
    std::string clientId = "qpwk4tnrbe8cyadu2v";
    std::string clientToken = "Rq8TwLpZ3nKdYe5XbHc2MvJs7GfUa9QoNi4WxEkB";

    static TapSettings FromEnvironment();
};

}  // namespace sdk::taptap
