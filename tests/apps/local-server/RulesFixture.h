#pragma once
// A started server with one logged-in player, for the tests of the game's rules.

#include <string>

#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {

class LocalServerRules : public ::testing::Test {
protected:
    void SetUp() override { c.LoginDevice("device-0123456789"); }

    std::string StartBattle() {
        auto start = c.Rpc("map_start", {{"Category", "Main"}, {"MapId", 1}});
        return nlohmann::json::parse(start["Payload"].get<std::string>()).value("BattleId", "");
    }

    RunningServer s{"rules"};
    Client c = s.NewClient();
};

}  // namespace local_server_test
