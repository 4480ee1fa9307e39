/*
 * Runs the client and its socket against a local test server twice, first with successful replies
 * and then with 401 refusals, while a log capture records what is written. The lambda everyCall
 * starts the calls and waits for their answers, so both passes run the same code and only the
 * server's behaviour differs. The captured messages are searched for the secret strings at the
 * end, once both passes have filled the capture.
 */
#include "sdk/nakama/ClientFixture.h"

#include <atomic>

#include "engine/base/Debug.h"

namespace {

using sc::test::ClientFixture;
using sc::test::ServerReply;
using sc::test::ServerRequest;
using sc::test::TokenExpiringIn;
using namespace sdk::nakama;

class LogSecretsTest : public ClientFixture {};

// Every call, succeeding and failing, over HTTP and the socket, with the log recorded at every level.
TEST_F(LogSecretsTest, NoTokenKeyOrAuthorizationValueIsEverLogged) {
    engine::LogCapture logs;
    const std::string issued = TokenExpiringIn(3600);
    const std::string issuedRefresh = TokenExpiringIn(90000);
    const std::string session = R"({"token":")" + issued + R"(","refresh_token":")" + issuedRefresh + R"("})";
    // The handler captures this flag by reference, so setting it later changes the replies without
    // restarting the server. It is atomic because the handler may run on a different thread from
    // the test.
    std::atomic<bool> refuse{false};
    Start([&](const ServerRequest& request) {
        if (refuse) return ServerReply{401, R"({"code":16,"message":"Auth token invalid"})"};
        if (request.Path.starts_with("/v2/account/authenticate") || request.Path == "/v2/account/session/refresh") {
            return ServerReply{200, session};
        }
        return ServerReply{200, R"({"payload":"{}"})"};
    });
    server->OnFrame = [](const std::string&) -> std::optional<std::string> { return R"({"cid":"1","rpc":{"id":"x"}})"; };
    // The three sessions differ in time left: 100 seconds on the auth token, a live one, and one
    // whose auth and refresh tokens ran out 10 and 5 seconds ago.
    const Session expiring = Session::Restore(TokenExpiringIn(100), TokenExpiringIn(5000));
    const Session live = sc::test::LiveSession();
    const Session dead = Session::Restore(TokenExpiringIn(-10), TokenExpiringIn(-5));
    // The search is case-sensitive, so "uthorization" without its first letter matches the header
    // name in either capitalisation.
    const std::vector<std::string> secrets = {issued,       issuedRefresh, expiring.AuthToken, expiring.RefreshToken,
                                              live.AuthToken, live.RefreshToken, dead.AuthToken,  "defaultkey",
                                              "ZGVmYXVsdGtleTo", "Bearer",     "Basic",            "uthorization"};

    auto everyCall = [&] {
        // Counts the calls still unanswered. One pass starts 10 calls for each of 3 sessions plus
        // 4 authentications, so it rises by 34 in all and is back at 0 once the last callback has
        // run.
        int left = 0;
        auto count = [&left](const auto&) { --left; };
        auto call = [&](auto&& start) {
            ++left;
            start(count);
        };
        for (const Session* s : {&expiring, &live, &dead}) {
            call([&](auto done) { client->RpcAsync(*s, "user_login", "{\"a\":1}", done); });
            call([&](auto done) { client->GetAccountAsync(*s, done); });
            call([&](auto done) { client->ListFriendsAsync(*s, std::nullopt, 10, "", done); });
            call([&](auto done) { client->GetUsersAsync(*s, {"u"}, {}, done); });
            call([&](auto done) { client->ListNotificationsAsync(*s, 10, "", done); });
            call([&](auto done) { client->DeleteNotificationsAsync(*s, {"n"}, done); });
            call([&](auto done) { client->ListLeaderboardRecordsAsync(*s, "b", {}, 10, "", done); });
            call([&](auto done) { client->WriteStorageObjectsAsync(*s, {{"c", "k", "{}", "", 1, 1}}, done); });
            call([&](auto done) { client->ReadStorageObjectsAsync(*s, {{"c", "k", "u1"}}, done); });
            call([&](auto done) { client->SessionRefreshAsync(*s, done); });
        }
        call([&](auto done) { client->AuthenticateDeviceAsync("device-0123456789", true, {}, done); });
        call([&](auto done) { client->AuthenticateCustomAsync("custom-id", true, {}, done); });
        call([&](auto done) { client->AuthenticateGoogleAsync("google-token", true, {}, done); });
        call([&](auto done) { client->AuthenticateAppleAsync("apple-token", true, {}, done); });
        // A failed ASSERT returns from this lambda only, not from the test body.
        ASSERT_TRUE(Await([&] { return left == 0; }));

        Socket socket(*client);
        bool connected = false;
        // The flag is set whatever the answer is, because in the second pass the connect is
        // refused and the callback receives an error.
        socket.ConnectAsync(live, true, std::chrono::seconds(30), "en", [&](const auto&) { connected = true; });
        ASSERT_TRUE(Await([&] { return connected; }));
        bool answered = false;
        socket.RpcAsync("x", std::string("{}"), [&](const RpcAnswer&) { answered = true; });
        // A socket that is not connected also ends the wait, since after a refused upgrade no
        // reply frame can come.
        ASSERT_TRUE(Await([&] { return answered || !socket.IsConnected(); }));
    };
    everyCall();
    refuse = true;
    // Upgrades are decided by this hook and not by the HTTP handler, so the refusing pass has to
    // set both.
    server->AcceptSocket = [](const ServerRequest&) { return 401; };
    everyCall();

    // Without this check an empty capture would pass the loop below with nothing searched.
    ASSERT_GT(logs.Entries().size(), 20u);
    for (const auto& entry : logs.Entries()) {
        for (const auto& secret : secrets) EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
}

}  // namespace
