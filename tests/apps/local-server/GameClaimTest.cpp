// The game's mail claim against the local server, with the server gone while the claim is out: the
// player sees the failure, nothing is marked claimed, and the retry once the server is back grants
// the mail's rewards once.
#include "tests/sdk/nakama/ClientFixture.h"  // first: asio needs <utility> ahead of it
#include "tests/apps/local-server/TestClient.h"

#include <gtest/gtest.h>

#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "game/server/MailData.h"

namespace local_server_test {
namespace {

class GameAgainstLocalServer : public sc::test::ClientFixture {
protected:
    void SetUp() override { StaticsRegistry::ResetAll(); }
    void TearDown() override {
        UserData::Connection = {};
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
        server.reset();
        std::filesystem::remove_all(dataDir);
    }
    // (Re)starts the server on the same data and points the game's connection at it.
    void StartServer() {
        server = std::make_unique<local_server::LocalServer>(TestSettings(dataDir), SampleTables());
        server->Start();
        gameClient = std::make_shared<sdk::nakama::Client>("http", "127.0.0.1", server->Port(), "defaultkey");
        gameClient->SetRetryPolicy({1, std::chrono::milliseconds(1), 0.25});
        UserData::Connection.Init(gameClient, UserData::Connection.Session);
    }
    std::pair<bool, std::optional<std::string>> Claim(const std::string& id) {
        std::optional<std::pair<bool, std::optional<std::string>>> got;
        UserData::ClaimInboxRewards({id}, [&](bool ok, const std::optional<std::string>& payload) { got.emplace(ok, payload); });
        EXPECT_TRUE(Await([&] { return got.has_value(); })) << "the claim never answered";
        return got.value_or(std::pair<bool, std::optional<std::string>>{});
    }

    std::string dataDir = FreshDataDir("game-claim");
    std::unique_ptr<local_server::LocalServer> server;
    std::shared_ptr<sdk::nakama::Client> gameClient;
};

TEST_F(GameAgainstLocalServer, AClaimCutOffByTheServerGrantsOnceOnRetry) {
    StartServer();
    const auto login =
        Ask<sdk::nakama::Answer<sdk::nakama::Session>>([&](auto done) { gameClient->AuthenticateDeviceAsync("device-claim-0001", true, {}, done); });
    ASSERT_FALSE(login.Error);
    UserData::Connection.Init(gameClient, login.Value);
    ASSERT_FALSE(Ask<sdk::nakama::RpcAnswer>([&](auto done) { gameClient->RpcAsync(login.Value, "user_login", "{}", done); }).Error);
    nlohmann::json mail = {{"UserId", login.Value.UserId}, {"Title", "补偿"}, {"ExpireSeconds", 7 * 86400},
                           {"Rewards", {{{"Type", "Diamond"}, {"Count", 50}}}}};
    ASSERT_EQ(Client(server->Port())
                  .Request(http::verb::post, "/v2/rpc/send_inbox_mail?http_key=defaulthttpkey",
                           nlohmann::json(mail.dump()).dump())
                  .status,
              200);
    std::optional<bool> fetched;
    UserData::FetchInboxMails(100, [&](bool ok) { fetched = ok; });
    ASSERT_TRUE(Await([&] { return fetched.has_value(); }));
    ASSERT_TRUE(*fetched);
    ASSERT_EQ(UserData::MailItemList->size(), 1u);
    const std::shared_ptr<MailData> held = UserData::MailItemList->front();
    ASSERT_TRUE(held->IsClaimable());

    server.reset();
    const auto cut = Claim(held->Id);
    EXPECT_FALSE(cut.first);
    EXPECT_FALSE(cut.second);
    EXPECT_FALSE(held->Claimed);
    EXPECT_FALSE(UserData::isRpcRequest);

    StartServer();
    const auto retry = Claim(held->Id);
    EXPECT_TRUE(retry.first);
    EXPECT_EQ(nlohmann::json::parse(retry.second.value_or("null")), nlohmann::json::parse(R"([{"Type":"Diamond","Count":50}])"));
    EXPECT_TRUE(held->Claimed);
    ASSERT_TRUE(UserData::userCurrencies);
    EXPECT_EQ(UserData::userCurrencies->Diamond, 50);

    const auto again = Claim(held->Id);
    EXPECT_EQ(nlohmann::json::parse(again.second.value_or("null")), nlohmann::json::array()) << "granted once";
    EXPECT_EQ(UserData::userCurrencies->Diamond, 50);
}

}  // namespace
}  // namespace local_server_test
