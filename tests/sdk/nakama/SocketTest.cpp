/*
 * Drives the client's WebSocket against a local test server, from the upgrade through replies,
 * pushes and keep-alive to the close. A test first calls Connect, which starts the server and
 * builds a socket with recording handlers, and then Open, which performs the upgrade and waits for
 * its answer. After that the test sends through the socket, pushes from the server, or reads what
 * the server recorded. Results come through callbacks, so they are waited for with Await or Ask
 * before they are checked.
 */
#include "sdk/nakama/ClientFixture.h"

#include <nlohmann/json.hpp>

namespace {

using sc::test::ClientFixture;
using sc::test::LiveSession;
using sc::test::ServerReply;
using sc::test::ServerRequest;
using namespace sdk::nakama;
using ConnectAnswer = std::optional<ApiResponseError>;

// Holds the socket under test and what its events have reported. Connect does not reset the
// counters or the notification list, so a test that calls it in a loop must clear those it checks.
class SocketTest : public ClientFixture {
protected:
    std::unique_ptr<Socket> socket;
    int connected = 0;
    int closed = 0;
    std::vector<Notification> notifications;

    // Starts the server with `onFrame` answering frames, and connects a socket to it; over TLS with the
    // test CA trusted when `tls` is set.
    void Connect(std::function<std::optional<std::string>(const std::string&)> onFrame = {}, bool tls = false) {
        if (tls) {
            // An upgrade request does not reach this handler, because Serve turns to AcceptSocket
            // first, so an empty reply is enough here.
            Start([](const ServerRequest&) { return ServerReply{}; }, "https",
                  std::make_pair(sc::test::TestServerCertPem(), sc::test::TestServerKeyPem()));
            // The CA is added before the socket connects, so that the TLS handshake can verify the
            // test server's certificate.
            ASSERT_TRUE(client->AddCertificateAuthority(sc::test::TestCaPem()));
        } else {
            Start([](const ServerRequest&) { return ServerReply{}; });
        }
        server->OnFrame = std::move(onFrame);
        // In a test that loops, this assignment also destroys the socket of the round before.
        socket = std::make_unique<Socket>(*client);
        socket->Connected.Add([this] { ++connected; });
        socket->Closed.Add([this] { ++closed; });
        socket->ReceivedNotification.Add([this](const Notification& n) { notifications.push_back(n); });
    }

    // Returns an empty optional on success, so ASSERT_FALSE(Open(...)) means that the socket
    // connected. An error is returned to the caller and does not fail the test here.
    ConnectAnswer Open(const Session& session) {
        bool answered = false;
        ConnectAnswer result;
        socket->ConnectAsync(session, false, std::chrono::seconds(30), "en", [&](const ConnectAnswer& error) {
            answered = true;
            result = error;
        });
        EXPECT_TRUE(Await([&] { return answered; }));
        // The server files its end of the socket a moment after the client sees the upgrade.
        if (!result) {
            // Without this wait, a push made right after Open could come before the server has a
            // peer to send it to.
            EXPECT_TRUE(Await([&] { return server->OpenSockets() > 0; }));
        }
        return result;
    }
};

// Answers each socket rpc with its payload reversed, echoing the cid.
std::optional<std::string> ReverseRpc(const std::string& frame) {
    const auto envelope = nlohmann::json::parse(frame);
    // A request without a payload field is read as an empty string, and so is answered with an
    // empty payload.
    std::string payload = envelope["rpc"].value("payload", "");
    std::reverse(payload.begin(), payload.end());
    return nlohmann::json{{"cid", envelope["cid"]}, {"rpc", {{"id", envelope["rpc"]["id"]}, {"payload", payload}}}}.dump();
}

TEST_F(SocketTest, ConnectsWithTheTokenAndRaisesConnectedOnTheMainThread) {
    Connect();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id raisedOn;
    socket->Connected.Add([&] { raisedOn = std::this_thread::get_id(); });
    const Session session = LiveSession();
    ASSERT_FALSE(Open(session));
    EXPECT_TRUE(socket->IsConnected());
    // The event is waited for separately, since the connect answer alone does not show that it has
    // been raised.
    ASSERT_TRUE(Await([&] { return connected == 1; }));
    EXPECT_EQ(raisedOn, mainThread);
    // The server records an upgrade before it answers it, so the request is in the list by the
    // time Open returns.
    const ServerRequest upgrade = server->Requests().back();
    EXPECT_EQ(upgrade.Path, "/ws");
    EXPECT_EQ(upgrade.Target, "/ws?lang=en&status=false&token=" + session.AuthToken + "&format=json");
    // Connecting a connected socket does nothing.
    ASSERT_FALSE(Open(session));
    EXPECT_EQ(server->Count("/ws"), 1);
}

TEST_F(SocketTest, AFailedConnectIsRetriedOnlyWhenTheServerWasNotReached) {
    struct Case {
        const char* name;
        int upgradeStatus;
        int status;
        int code;
        int attempts;
    };
    // A 401 is a real answer and ends the connect after one attempt. An upgradeStatus of 0 makes
    // the server drop the connection unanswered, which gives status 0 and four attempts: the first
    // and three retries.
    const Case cases[] = {
        {"refused token", 401, 401, 16, 1},
        {"dropped connection", 0, 0, 14, 4},
    };
    for (const Case& c : cases) {
        Connect();
        // Set between Connect, which starts the server, and Open, whose upgrade request consults
        // it.
        server->AcceptSocket = [&](const ServerRequest&) { return c.upgradeStatus; };
        const ConnectAnswer error = Open(LiveSession());
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->StatusCode, c.status) << c.name;
        EXPECT_EQ(error->GrpcStatusCode, c.code) << c.name;
        EXPECT_EQ(server->Count("/ws"), c.attempts) << c.name;
        EXPECT_FALSE(socket->IsConnected()) << c.name;
        EXPECT_EQ(connected, 0) << c.name;
    }
}

TEST_F(SocketTest, EachReplyCompletesTheRequestOfItsCid) {
    std::vector<std::string> held;
    // Returning nullopt keeps the server silent, so all three requests are outstanding at the same
    // time.
    Connect([&](const std::string& frame) -> std::optional<std::string> {
        held.push_back(frame);
        return std::nullopt;
    });
    ASSERT_FALSE(Open(LiveSession()));
    std::map<std::string, RpcAnswer> answers;
    for (const char* payload : {"one", "two", "three"}) {
        socket->RpcAsync("echo", std::string(payload), [&answers, payload](const RpcAnswer& a) { answers[payload] = a; });
    }
    ASSERT_TRUE(Await([&] { return server->Frames().size() == 3; }));
    // Replies in the reverse order, one of them an error.
    auto frames = server->Frames();
    std::set<std::string> cids;
    // Going from the back answers "three" first and "one" last. A client that matched replies by
    // arrival instead of by cid would hand "eerht" to the request "one".
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        const auto envelope = nlohmann::json::parse(*it);
        cids.insert(envelope["cid"].get<std::string>());
        EXPECT_EQ(envelope["rpc"]["id"], "echo");
        if (envelope["rpc"]["payload"] == "two") {
            server->Push(nlohmann::json{{"cid", envelope["cid"]}, {"error", {{"code", 7}, {"message", "custom failure"}}}}.dump());
        } else {
            server->Push(ReverseRpc(*it).value());
        }
    }
    EXPECT_EQ(cids.size(), 3u);
    ASSERT_TRUE(Await([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers["one"].Payload, "eno");
    EXPECT_EQ(answers["three"].Payload, "eerht");
    ASSERT_TRUE(answers["two"].Error);
    EXPECT_EQ(answers["two"].Error->GrpcStatusCode, 7);
    EXPECT_EQ(answers["two"].Error->Message, "custom failure");
    // An error reply fails only the request with its cid; the connection stays up.
    EXPECT_TRUE(socket->IsConnected());
}

TEST_F(SocketTest, PushesReachTheHandlersAndPingsAreAnswered) {
    Connect();
    ASSERT_FALSE(Open(LiveSession()));
    // One frame carries two notifications. The second has only an id and a code, so it also shows
    // that the other fields may be absent, and the content of the first is a JSON text inside a
    // string, which must arrive unescaped.
    server->Push(R"({"notifications":{"notifications":[{"id":"a","subject":"hello subject","content":"{\"reward\":5}",
        "code":101,"sender_id":"00000000-0000-0000-0000-000000000000","create_time":"2026-12-30T04:45:11Z","persistent":true},
        {"id":"b","code":10}]}})");
    // A reply to nothing and a presence event are no notifications.
    server->Push(R"({"cid":"999","rpc":{"id":"x"}})");
    server->Push(R"({"status_presence_event":{"joins":[{"user_id":"u1"}]}})");
    server->Ping();
    ASSERT_TRUE(Await([&] { return notifications.size() == 2 && server->Pongs() == 1; }));
    EXPECT_EQ(notifications[0].Subject, "hello subject");
    EXPECT_EQ(notifications[0].Content, R"({"reward":5})");
    EXPECT_EQ(notifications[0].Code, 101);
    EXPECT_TRUE(notifications[0].Persistent);
    EXPECT_EQ(notifications[1].Code, 10);
    EXPECT_TRUE(socket->IsConnected());
    EXPECT_EQ(closed, 0);
}

// Both kinds of stream carry every exchange alike: the upgrade, frames each way (one far larger than a TLS
// record), control frames, and a close that both ends see.
TEST_F(SocketTest, EveryExchangeWorksOverPlainAndTlsStreams) {
    for (const bool tls : {false, true}) {
        const char* name = tls ? "TLS" : "plain";
        // The plain round leaves closed at 1 and one notification in the list. Without these
        // resets, the TLS round would wait for counts that are already met or overshot.
        closed = 0;
        notifications.clear();
        Connect(ReverseRpc, tls);
        ASSERT_FALSE(Open(LiveSession())) << name;
        const auto answer = Ask<RpcAnswer>([&](auto done) { socket->RpcAsync("echo", std::string("abc"), done); });
        ASSERT_FALSE(answer.Error) << name;
        EXPECT_EQ(answer.Payload, "cba") << name;
        // A TLS record carries at most 16 KiB, so these 204800 bytes need at least 13 records and
        // the client has to join them into one message.
        const std::string content(200 * 1024, 'z');
        server->Push(R"({"notifications":{"notifications":[{"id":"big","code":3,"content":")" + content + R"("}]}})");
        server->Ping();
        ASSERT_TRUE(Await([&] { return notifications.size() == 1 && server->Pongs() == 1; })) << name;
        EXPECT_EQ(notifications[0].Content, content) << name;
        socket->CloseAsync();
        // OpenSockets falling to 0 shows that the server saw the close as well, not only the
        // client.
        ASSERT_TRUE(Await([&] { return closed == 1 && server->OpenSockets() == 0; })) << name;
        EXPECT_FALSE(socket->IsConnected()) << name;
    }
}

TEST_F(SocketTest, TheSocketClosesOnAMissedPongOrWhenTheServerReplacesIt) {
    struct Case {
        const char* name;
        // When false, RunSocket accepts the upgrade but does not read, and Beast answers a ping
        // only while a read is running, so no pong goes back.
        bool serverReads;
        const char* push;
    };
    const Case cases[] = {
        {"no pong", false, nullptr},
        {"single socket", true, R"({"notifications":{"notifications":[{"id":"s","subject":"single_socket","code":-7}]}})"},
        {"banned", true, R"({"notifications":{"notifications":[{"id":"s","subject":"banned","code":-8}]}})"},
    };
    for (const Case& c : cases) {
        closed = 0;
        Connect();
        // Must be set before Open, because RunSocket looks at it right after the accept and not
        // again once it has begun to read.
        server->ReadSockets = c.serverReads;
        // The 200 ms apply only to the row without a pong. The other rows get a minute, so that
        // the pushed notification and not the keep-alive is what closes the socket.
        socket->SetKeepAlive(std::chrono::milliseconds(c.serverReads ? 60000 : 200));
        ASSERT_FALSE(Open(LiveSession())) << c.name;
        bool pendingAnswered = false;
        std::optional<ApiResponseError> pendingError;
        // Connect was given no frame handler, so this request gets no reply and is still pending
        // when the socket closes.
        socket->RpcAsync("slow", std::nullopt, [&](const RpcAnswer& a) {
            pendingAnswered = true;
            pendingError = a.Error;
        });
        if (c.push) server->Push(c.push);
        ASSERT_TRUE(Await([&] { return closed == 1 && pendingAnswered; })) << c.name;
        EXPECT_FALSE(socket->IsConnected()) << c.name;
        // What was outstanding fails rather than waiting forever.
        EXPECT_TRUE(pendingError) << c.name;
    }
}

TEST_F(SocketTest, AReplyThatNeverComesFailsAfterTheTimeOut) {
    Connect();
    // The time-out is set on the client but also governs requests on its socket. With no frame
    // handler on the server, the request below can only end through it.
    client->SetTimeout(std::chrono::milliseconds(200));
    ASSERT_FALSE(Open(LiveSession()));
    const auto answer = Ask<RpcAnswer>([&](auto done) { socket->RpcAsync("silent", std::nullopt, done); });
    ASSERT_TRUE(answer.Error);
    EXPECT_EQ(answer.Error->GrpcStatusCode, 4);
    // Unlike a missed pong, a request that times out leaves the socket open.
    EXPECT_TRUE(socket->IsConnected());
}

TEST_F(SocketTest, TokenExpiryDoesNotCloseAnOpenSocket) {
    Connect(ReverseRpc);
    ASSERT_FALSE(Open(Session::Restore(sc::test::TokenExpiringIn(2), sc::test::TokenExpiringIn(3))));
    // The tokens have 2 and 3 seconds left; moving the client's clock on by 10000 seconds expires
    // both without waiting.
    client->SetClock([] { return sc::test::UnixNow() + 10000; });
    const auto answer = Ask<RpcAnswer>([&](auto done) { socket->RpcAsync("echo", std::string("ab"), done); });
    ASSERT_FALSE(answer.Error);
    EXPECT_EQ(answer.Payload, "ba");
    EXPECT_TRUE(socket->IsConnected());
    EXPECT_EQ(closed, 0);
}

TEST_F(SocketTest, AFrameOverFourKibibytesIsRefusedUnsent) {
    Connect(ReverseRpc);
    ASSERT_FALSE(Open(LiveSession()));
    // The payload alone is 4096 bytes, so the JSON envelope around it takes the frame over the
    // limit. The 4000 bytes sent below leave 96 for the envelope.
    const auto tooLarge = Ask<RpcAnswer>([&](auto done) { socket->RpcAsync("echo", std::string(4096, 'x'), done); });
    ASSERT_TRUE(tooLarge.Error);
    EXPECT_EQ(tooLarge.Error->GrpcStatusCode, 3);
    const auto fits = Ask<RpcAnswer>([&](auto done) { socket->RpcAsync("echo", std::string(4000, 'y'), done); });
    EXPECT_FALSE(fits.Error);
    // Two requests were made but one frame arrived: the refused one was never sent.
    ASSERT_EQ(server->Frames().size(), 1u);
    EXPECT_LE(server->Frames()[0].size(), Socket::kMaxFrameBytes);
    EXPECT_TRUE(socket->IsConnected());
}

}  // namespace
