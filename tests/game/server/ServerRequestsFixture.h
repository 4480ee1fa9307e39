#pragma once
// A game whose server is an in-process client: the tests script its procedures and its friend,
// user, notification and leaderboard calls, then let the answers arrive.

#include <memory>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"

class ServerRequests : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "me", "name", {}});
    }
    void TearDown() override {
        Answer();
        UserData::Connection = {};
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // Lets the server's answers arrive.
    void Answer() { runtime.Step(0.02f); }

    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<sdk::nakama::InProcessClient> server;
};
