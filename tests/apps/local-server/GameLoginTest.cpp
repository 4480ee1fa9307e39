// The game's login and requests against the local server over the network client: what the server
// sends is what the game installs, and a server that goes away fails a request cleanly.
#include "tests/sdk/nakama/ClientFixture.h"  // first: asio needs <utility> ahead of it
#include "tests/apps/local-server/TestClient.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "game/player/GameRpcResponse.h"
#include "game/player/LoginData.h"

namespace local_server_test {
namespace {

class GameLoginAgainstLocalServer : public sc::test::ClientFixture {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        network = std::make_shared<sdk::nakama::Client>("http", "127.0.0.1", local->server->Port(), "defaultkey");
        network->SetRetryPolicy({2, std::chrono::milliseconds(1), 0.25});
        std::optional<sdk::nakama::Answer<sdk::nakama::Session>> session;
        network->AuthenticateDeviceAsync("device-0123456789", true, {}, [&](const auto& answer) { session = answer; });
        ASSERT_TRUE(Await([&] { return session.has_value(); }));
        ASSERT_FALSE(session->Error);
        UserData::Connection.Init(network, session->Value);
    }
    void TearDown() override {
        UserData::Connection = {};
        StaticsRegistry::ResetAll();
        UserData::ReplaceAllBlocks(GameRpcResponse{});
    }

    std::optional<LoginData> LogIn() {
        std::optional<std::optional<LoginData>> reply;
        UserData::Login(std::nullopt, true, "", "", [&](std::optional<LoginData> got) { reply = std::move(got); });
        EXPECT_TRUE(Await([&] { return reply.has_value(); }));
        return reply.value_or(std::nullopt);
    }

    std::unique_ptr<RunningServer> local = std::make_unique<RunningServer>("game");
    std::shared_ptr<sdk::nakama::Client> network;
    engine::LogCapture logs;
};

TEST_F(GameLoginAgainstLocalServer, TheLoginInstallsTheServersRecordAndProducts) {
    const std::optional<LoginData> reply = LogIn();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(UserData::userCurrencies);
    EXPECT_TRUE(UserData::userMapData);
    EXPECT_TRUE(reply->ProductDescs && !reply->ProductDescs->empty()) << "the client's product date is not the server's";
    EXPECT_FALSE(reply->ServerTime.empty());
    EXPECT_FALSE(UserData::isRpcRequest);
}

TEST_F(GameLoginAgainstLocalServer, AServerThatWentAwayFailsTheRequestAndKeepsTheBlocks) {
    ASSERT_TRUE(LogIn());
    const int diamonds = UserData::Diamond;
    UserData::userCurrencies->Coin = 12345;  // marks the local block
    local.reset();
    bool finished = false;
    UserData::GetUserDatas(true, [&] { finished = true; });
    ASSERT_TRUE(Await([&] { return finished; }));
    EXPECT_EQ(UserData::userCurrencies->Coin, 12345);
    EXPECT_EQ(UserData::Diamond, diamonds);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error clearing cards: "), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(UserData::isRpcRequest);
}

}  // namespace
}  // namespace local_server_test
