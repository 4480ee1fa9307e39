#pragma once
// The game as a start-up without a server leaves it, for battles played in tests, benches and the clang
// build's check: every table and the record loaded, and an in-process stand-in of the server's battle
// procedures installed as the connection. "map_start" opens a battle of a fresh name, "map_finished"
// accepts every report and grants nothing; the rankings and the cloud backup are accepted and dropped.
// The record holds a full energy bar.
// The start-up component is there too (it hosts the game's delayed tasks); with no server access
// installed its login waits. Needs a live runtime.

#include <algorithm>
#include <memory>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"
#include "sdk/nakama/InProcessClient.h"

namespace sc::test {

class OfflineGame {
public:
    OfflineGame() : server_(std::make_shared<sdk::nakama::InProcessClient>()) {
        GameStartup::ResetStatics();
        loaded_ = GameStartup::Start();
        server_->Register("map_start", [this](const std::string&) {
            const std::string id = "offline-" + std::to_string(++battles_);
            return std::string(R"({"IsSuccess":true,"Payload":"{\"IsSuccess\":true,\"BattleId\":\")") + id + R"(\"}"})";
        });
        server_->Register("map_finished", [](const std::string&) { return std::string(R"({"IsSuccess":true,"Payload":"[]"})"); });
        server_->Register("ranking_handler", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
        server_->Register("write_to_cloud", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
        UserData::Connection.Init(server_, sdk::nakama::Session{"local", "", "local-player", "player", {}});
        // A full energy bar, so that the hub's start button starts a battle.
        if (!UserData::userCurrencies) UserData::userCurrencies.emplace();
        UserData::userCurrencies->Energy = std::max(UserData::userCurrencies->Energy, 30);
        loader_ = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    }
    ~OfflineGame() {
        if (GameLoader* loader = loader_.Get()) engine::Object::DestroyImmediate(loader->gameObject());
        if (UserData::Connection.Client == server_) UserData::Connection = {};
    }
    OfflineGame(const OfflineGame&) = delete;
    OfflineGame& operator=(const OfflineGame&) = delete;

    // The tables loaded (GameDataManager::LoadError names the one that did not).
    bool Loaded() const { return loaded_; }
    sdk::nakama::InProcessClient& Server() { return *server_; }
    int Reports() const { return static_cast<int>(server_->CallsOf("map_finished").size()); }

private:
    std::shared_ptr<sdk::nakama::InProcessClient> server_;
    bool loaded_ = false;
    int battles_ = 0;
    engine::Ref<GameLoader> loader_;
};

}  // namespace sc::test
