#include "apps/client/LocalMapServer.h"

#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"

namespace client {

LocalMapServer::LocalMapServer() : client_(std::make_shared<sdk::nakama::InProcessClient>()) {
    client_->Register("map_finished", [](const std::string&) { return std::string(R"({"IsSuccess":true,"Payload":"[]"})"); });
    UserData::Connection.Init(client_, sdk::nakama::Session{"local", "", "local-player", "player", {}});
}

LocalMapServer::~LocalMapServer() {
    if (UserData::Connection.Client == client_) UserData::Connection = {};
}

int LocalMapServer::Reports() const { return static_cast<int>(client_->CallsOf("map_finished").size()); }

}  // namespace client
