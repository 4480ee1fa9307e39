#include "sdk/nakama/ServerConfig.h"

namespace sdk::nakama {

ServerConfig ServerConfig::Configured() {
    return ServerConfig{SC_GAME_SERVER_SCHEME, SC_GAME_SERVER_HOST, SC_GAME_SERVER_PORT, SC_GAME_SERVER_KEY};
}

}  // namespace sdk::nakama
