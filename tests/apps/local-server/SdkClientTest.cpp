// The game's own server client against the local server: the two must speak one protocol, so each
// is checked here against the other rather than only against recorded replies.
#include "tests/sdk/nakama/ClientFixture.h"  // first: asio needs <utility> ahead of it
#include "tests/apps/local-server/TestClient.h"

#include <gtest/gtest.h>

namespace local_server_test {
namespace {

using sdk::nakama::Answer;
using sdk::nakama::RpcAnswer;
using sdk::nakama::Session;

// The game's own client library talks to a running server over HTTP and a socket, and the tests
// check what the library hands to its callers. Its calls answer through callbacks; Ask and Await
// from the base fixture turn these into values and conditions a test can wait for. A login comes
// first in each test, since the later calls need its session. The server belongs to the derived
// class, so it is destroyed before the base fixture.
class SdkAgainstLocalServer : public sc::test::ClientFixture {
protected:
    RunningServer server{"sdk"};

    // The default key equals the server's default one; passing another is how a test provokes the
    // key refusal.
    std::unique_ptr<sdk::nakama::Client> NewClient(const std::string& key = "defaultkey") {
        return std::make_unique<sdk::nakama::Client>("http", "127.0.0.1", server.server->Port(), key);
    }

    // With create false, an unknown device id is refused instead of getting a new account.
    Answer<Session> LoginDevice(sdk::nakama::Client& client, const std::string& id, bool create = true) {
        return Ask<Answer<Session>>([&](auto done) { client.AuthenticateDeviceAsync(id, create, {}, done); });
    }
};

TEST_F(SdkAgainstLocalServer, ADeviceGetsOneAccountAndItsRecordByRpc) {
    auto client = NewClient();
    const auto first = LoginDevice(*client, "device-0123456789");
    ASSERT_FALSE(first.Error) << first.Error->Message;
    EXPECT_TRUE(first.Value.Created);
    EXPECT_FALSE(first.Value.UserId.empty());
    // Create is still true here, so Created being false shows that the flag adds an account only
    // when the id has none.
    const auto second = LoginDevice(*client, "device-0123456789");
    ASSERT_FALSE(second.Error);
    EXPECT_FALSE(second.Value.Created) << "a second login finds the account";
    EXPECT_EQ(second.Value.UserId, first.Value.UserId);

    // The name goes out in upper case, while other tests write user_login; the call has to succeed
    // in this form too.
    const auto login = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(second.Value, "USER_LOGIN", "{}", done); });
    ASSERT_FALSE(login.Error) << login.Error->Message;
    // With exceptions off, bad JSON gives a discarded value that is not an object, so the next
    // check fails and prints the payload instead of throwing.
    const auto reply = nlohmann::json::parse(login.Payload, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << login.Payload;
    EXPECT_TRUE(reply.contains("Currencies")) << login.Payload;
}

TEST_F(SdkAgainstLocalServer, RefusalsArriveAsTheirCodes) {
    // Holds the HTTP status and the gRPC code expected together: 16 is unauthenticated, 3 invalid
    // argument and 5 not found.
    struct Case {
        const char* name;
        int status;
        int code;
    };
    auto wrongKey = NewClient("notthekey");
    const auto badKey = LoginDevice(*wrongKey, "device-0123456789");
    auto client = NewClient();
    const auto shortId = LoginDevice(*client, "123456789");
    const auto unknown = LoginDevice(*client, "device-never-seen-1", false);
    const auto session = LoginDevice(*client, "device-0123456789").Value;
    // A valid session is used so that the 404 speaks of the procedure and not of the login.
    const auto noFunction = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(session, "no_such_rpc", std::nullopt, done); });

    const std::pair<Case, std::optional<sdk::nakama::ApiResponseError>> cases[] = {
        {{"wrong server key", 401, 16}, badKey.Error},
        {{"device id of 9 bytes", 400, 3}, shortId.Error},
        {{"unknown account without create", 404, 5}, unknown.Error},
        {{"unknown procedure", 404, 5}, noFunction.Error},
    };
    for (const auto& [c, error] : cases) {
        // The error is dereferenced below, so a call that wrongly succeeded has to stop the test
        // here.
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(error->StatusCode, c.status) << c.name;
        EXPECT_EQ(error->GrpcStatusCode, c.code) << c.name;
    }
    EXPECT_EQ(badKey.Error->Message, "Server key invalid");
}

TEST_F(SdkAgainstLocalServer, ANewMailReachesTheSocketAsCode10) {
    auto client = NewClient();
    const auto session = LoginDevice(*client, "device-0123456789").Value;
    sdk::nakama::Socket socket(*client);
    std::vector<sdk::nakama::Notification> pushes;
    // The handler is added before connecting, so a push cannot arrive without a listener.
    socket.ReceivedNotification.Add([&](const sdk::nakama::Notification& n) { pushes.push_back(n); });
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. A good connection is therefore a filled outer with an empty inner.
    std::optional<std::optional<sdk::nakama::ApiResponseError>> connected;
    socket.ConnectAsync(session, false, std::chrono::seconds(30), "en", [&](const auto& error) { connected = error; });
    ASSERT_TRUE(Await([&] { return connected.has_value(); }));
    ASSERT_FALSE(connected->has_value()) << (*connected)->Message;
    // One answered request: the server has registered the socket.
    std::optional<RpcAnswer> ping;
    socket.RpcAsync("get_user_datas", std::nullopt, [&](const RpcAnswer& a) { ping = a; });
    ASSERT_TRUE(Await([&] { return ping.has_value(); }));

    nlohmann::json mail = {{"UserId", session.UserId}, {"Title", "Welcome"}, {"Message", "Hello"}};
    // The mail is posted by a separate client with the HTTP key in place of a session, and the
    // recipient is the UserId inside the mail. The body is a JSON string that itself contains
    // JSON, hence the two dumps.
    const auto sent = server.NewClient().Request(http::verb::post, "/v2/rpc/send_inbox_mail?http_key=defaulthttpkey&user_id=",
                                                 nlohmann::json(mail.dump()).dump());
    ASSERT_EQ(sent.status, 200) << sent.body;
    // The push travels on the socket, apart from the HTTP reply, so a 200 does not mean that it
    // has arrived yet.
    ASSERT_TRUE(Await([&] { return !pushes.empty(); }));
    EXPECT_EQ(pushes[0].Code, 10);
    EXPECT_EQ(nlohmann::json::parse(pushes[0].Content)["Title"], "Welcome");
}

}  // namespace
}  // namespace local_server_test
