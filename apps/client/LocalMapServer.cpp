#include "apps/client/LocalMapServer.h"

#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"

namespace client {

LocalMapServer::LocalMapServer() : client_(std::make_shared<sdk::nakama::InProcessClient>()) {
    client_->Register("map_finished", [](const std::string&) { return std::string(R"({"IsSuccess":true,"Payload":"[]"})"); });
    // The battle reports its chapter and score to the rankings; nothing keeps them here.
    client_->Register("ranking_handler", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
    // The store's backup after the record is saved; nothing keeps it here either.
    client_->Register("write_to_cloud", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
    UserData::Connection.Init(client_, sdk::nakama::Session{"local", "", "local-player", "player", {}});
}

LocalMapServer::~LocalMapServer() {
    if (UserData::Connection.Client == client_) UserData::Connection = {};
}

int LocalMapServer::Reports() const { return static_cast<int>(client_->CallsOf("map_finished").size()); }

}  // namespace client
