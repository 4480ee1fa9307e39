/*
 * Runs the Nakama client against a local test server and checks both sides: the request the server
 * saw and the answer the callback got. Most tests walk a table of cases, and Start gives each case
 * a new server and a new client, so request counts, timeouts and remembered sessions don't carry
 * over. Ask makes one call and steps frames until its answer is in. The later tests cover what the
 * client does by itself around a call: refreshing a session, retrying, giving up after a timeout
 * and checking certificates.
 */
#include "sdk/nakama/ClientFixture.h"

#include <atomic>

#include <nlohmann/json.hpp>

namespace {

using sc::test::ClientFixture;
using sc::test::LiveSession;
using sc::test::ServerReply;
using sc::test::ServerRequest;
using sc::test::TokenExpiringIn;
using namespace sdk::nakama;

using SessionAnswer = Answer<Session>;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ClientTest : public ClientFixture {};

TEST_F(ClientTest, AuthenticationSendsTheKeyAndReadsTheSession) {
    // The replies below carry no user id, so the "user-7" expected later can only come from inside
    // the token.
    const std::string token = TokenExpiringIn(7200, "user-7");
    const std::string refresh = TokenExpiringIn(36000, "user-7");
    struct Case {
        const char* name;
        std::string reply;
        bool created;
    };
    const Case cases[] = {
        {"new account", R"({"created":true,"token":")" + token + R"(","refresh_token":")" + refresh + R"("})", true},
        // Logging into an existing account: no "created"; spacing and unknown fields vary.
        {"existing", "{ \"token\" : \"" + token + "\",\n \"refresh_token\":\"" + refresh + "\", \"tid\":{\"x\":[1]} }", false},
    };
    for (const Case& c : cases) {
        Start([&](const ServerRequest&) { return ServerReply{200, c.reply}; });
        const auto answer = Ask<SessionAnswer>([&](auto done) {
            client->AuthenticateDeviceAsync("device-0123456789", true, {{"Platform", "Linux"}}, done);
        });
        // The streamed text is evaluated only when the assertion fails, and then Error is set, so
        // reading its Message is valid.
        ASSERT_FALSE(answer.Error) << c.name << ": " << answer.Error->Message;
        EXPECT_EQ(answer.Value.Created, c.created) << c.name;
        EXPECT_EQ(answer.Value.UserId, "user-7") << c.name;
        EXPECT_EQ(answer.Value.AuthToken, token) << c.name;
        EXPECT_EQ(answer.Value.RefreshToken, refresh) << c.name;
        // Each time is read from its own token: 7200 seconds ahead for the session, 36000 for the
        // refresh.
        EXPECT_GT(answer.Value.RefreshExpireTime, answer.Value.ExpireTime) << c.name;
    }
}

TEST_F(ClientTest, EachIdentityGoesToItsEndpointWithCreateAndVars) {
    std::vector<ServerRequest> seen;
    Start([&](const ServerRequest&) { return ServerReply{200, R"({"token":")" + TokenExpiringIn(60) + R"("})"}; });
    using Auth = void (Client::*)(const std::string&, bool, const Vars&, IClient::SessionCallback);
    struct Case {
        // A pointer to member lets one loop run the four calls, which share a signature.
        Auth call;
        bool create;
        const char* target;
        // The name the identity has in the body: device and custom send it as "id", google and
        // apple as "token".
        const char* field;
    };
    const Case cases[] = {
        {&Client::AuthenticateDeviceAsync, true, "/v2/account/authenticate/device?create=true", "id"},
        {&Client::AuthenticateCustomAsync, false, "/v2/account/authenticate/custom?create=false", "id"},
        {&Client::AuthenticateGoogleAsync, true, "/v2/account/authenticate/google?create=true", "token"},
        {&Client::AuthenticateAppleAsync, true, "/v2/account/authenticate/apple?create=true", "token"},
    };
    for (const Case& c : cases) {
        // The answer is dropped, since only the request matters here. Ask still has to wait for
        // it, or the request might not have reached the server yet.
        Ask<SessionAnswer>([&](auto done) { (client.get()->*c.call)("ident-123456", c.create, {{"QM_LoginType", "X"}}, done); });
        const ServerRequest request = server->Requests().back();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Target, c.target);
        // base64("defaultkey:")
        EXPECT_EQ(request.Authorization, "Basic ZGVmYXVsdGtleTo=");
        const auto body = nlohmann::json::parse(request.Body);
        EXPECT_EQ(body.at(c.field), "ident-123456") << c.target;
        EXPECT_EQ(body.at("vars").at("QM_LoginType"), "X") << c.target;
    }
}

TEST_F(ClientTest, RefusalsArriveWithStatusCodeAndMessage) {
    struct Case {
        const char* name;
        ServerReply reply;
        int status;
        int code;
        const char* message;
    };
    // A body that isn't JSON has no code to read, so the code stays 0 and the raw text becomes the
    // message: 502 with "Bad Gateway".
    const Case cases[] = {
        {"device id of 9 bytes", {400, R"({"code":3,"message":"Invalid device ID, must be 10-128 bytes."})"}, 400, 3,
         "Invalid device ID, must be 10-128 bytes."},
        {"unknown with create=false", {404, R"({"code":5,"message":"User account not found."})"}, 404, 5,
         "User account not found."},
        {"wrong key", {401, R"({"code":16,"message":"Server key invalid"})"}, 401, 16, "Server key invalid"},
        {"not JSON", {502, "Bad Gateway"}, 502, 0, "Bad Gateway"},
    };
    for (const Case& c : cases) {
        Start([&](const ServerRequest&) { return c.reply; });
        const auto answer = Ask<SessionAnswer>([&](auto done) { client->AuthenticateDeviceAsync("123456789", false, {}, done); });
        ASSERT_TRUE(answer.Error) << c.name;
        EXPECT_EQ(answer.Error->StatusCode, c.status) << c.name;
        EXPECT_EQ(answer.Error->GrpcStatusCode, c.code) << c.name;
        EXPECT_EQ(answer.Error->Message, c.message) << c.name;
        // Even the 401 with code 16 leaves this false. The flag speaks of a session that can't be
        // renewed, and no session exists yet while logging in.
        EXPECT_FALSE(answer.Error->NeedsLogin) << c.name;
    }
}

TEST_F(ClientTest, RpcSendsThePayloadAsAJsonStringAndReadsThePayloadBack) {
    struct Case {
        const char* name;
        std::string id;
        // No payload and an empty payload are different: nullopt sends an empty body, while an
        // empty string sends the two characters "".
        std::optional<std::string> payload;
        ServerReply reply;
        const char* sentTarget;
        const char* sentBody;
        std::string payloadBack;
        int status;  // 0: success
        int code;
        const char* message;
    };
    // The payload is text inside JSON, so it is quoted once on the way out and unquoted once on
    // the way back: {"a":1} travels as "{\"a\":1}". A reply without the field reads as an empty
    // payload. In the error replies "error" may be a string or an object, and the text is expected
    // from "message".
    const Case cases[] = {
        {"object payload", "user_login", R"({"a":1})", {200, R"({"payload":"{\"ok\":true}"})"}, "/v2/rpc/user_login",
         R"("{\"a\":1}")", R"({"ok":true})", 0, 0, ""},
        {"id as written", "USER_LOGIN", std::nullopt, {200, R"({"payload":""})"}, "/v2/rpc/USER_LOGIN", "", "", 0, 0, ""},
        {"nil result", "nothing", std::string(), {200, "{}"}, "/v2/rpc/nothing", R"("")", "", 0, 0, ""},
        {"unknown function", "missing", std::nullopt,
         {404, R"({"error":"RPC function not found","message":"RPC function not found","code":5})"}, "/v2/rpc/missing", "",
         "", 404, 5, "RPC function not found"},
        {"function error", "fails", std::nullopt, {400, R"({"code":3,"error":{},"message":"custom failure"})"},
         "/v2/rpc/fails", "", "", 400, 3, "custom failure"},
        {"plain failure", "fails", std::nullopt, {500, R"({"code":13,"error":{},"message":"plain failure"})"},
         "/v2/rpc/fails", "", "", 500, 13, "plain failure"},
    };
    // With an hour left this session needs no refresh, so the last request is the RPC itself and
    // carries this very token.
    const Session session = LiveSession();
    for (const Case& c : cases) {
        Start([&](const ServerRequest&) { return c.reply; });
        const auto answer = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(session, c.id, c.payload, done); });
        const ServerRequest request = server->Requests().back();
        EXPECT_EQ(request.Target, c.sentTarget) << c.name;
        EXPECT_EQ(request.Body, c.sentBody) << c.name;
        EXPECT_EQ(request.Authorization, "Bearer " + session.AuthToken) << c.name;
        // The payload is compared only on success; for an error the status, code and message are
        // checked instead.
        if (c.status == 0) {
            ASSERT_FALSE(answer.Error) << c.name << ": " << answer.Error->Message;
            EXPECT_EQ(answer.Payload, c.payloadBack) << c.name;
        } else {
            ASSERT_TRUE(answer.Error) << c.name;
            EXPECT_EQ(answer.Error->StatusCode, c.status) << c.name;
            EXPECT_EQ(answer.Error->GrpcStatusCode, c.code) << c.name;
            EXPECT_EQ(answer.Error->Message, c.message) << c.name;
        }
    }
}

TEST_F(ClientTest, AnswersArriveOnTheMainThreadAfterTheCall) {
    Start([](const ServerRequest&) { return ServerReply{200, R"({"payload":"x"})"}; });
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> answeredOn;
    // Set right after RpcAsync comes back. If the client ran the callback inside the call, the
    // flag would still be false there and answeredBeforeReturn would become true.
    bool returned = false;
    bool answeredBeforeReturn = false;
    client->RpcAsync(LiveSession(), "a", std::nullopt, [&](const RpcAnswer&) {
        answeredOn = std::this_thread::get_id();
        answeredBeforeReturn = !returned;
    });
    returned = true;
    // The frames stepped in Await are what lets the callback run on this thread.
    ASSERT_TRUE(Await([&] { return answeredOn.has_value(); }));
    EXPECT_EQ(*answeredOn, mainThread);
    EXPECT_FALSE(answeredBeforeReturn);
}

TEST_F(ClientTest, ListsReadStringNumbersAbsentFieldsAndCursors) {
    // One handler serves all the lists and picks the reply by path alone, so the DELETE further
    // down gets the notification list as its body and must still succeed. The replies mix numbers
    // with numbers in quotes and leave fields out on purpose.
    Start([](const ServerRequest& request) {
        if (request.Path == "/v2/leaderboard/weekly") {
            return ServerReply{200, R"({"records":[{"owner_id":"o1","score":"150","subscore":2,"rank":"1","num_score":1},
                {"owner_id":"o2","username":"b","metadata":"{}"}],"owner_records":[{"owner_id":"me","score":"9007199254740993"}],
                "next_cursor":"n1","rank_count":"2","future":true})"};
        }
        if (request.Path == "/v2/friend") {
            return ServerReply{200, R"({"friends":[{"user":{"id":"f1","username":"amy","online":true},"state":2,
                "update_time":"2026-12-30T04:45:11Z"},{"user":{"id":"f2"}}],"cursor":"c2"})"};
        }
        if (request.Path == "/v2/notification") {
            return ServerReply{200, R"({"notifications":[{"id":"n","subject":"s","content":"{\"reward\":5}","code":101,
                "sender_id":"00000000-0000-0000-0000-000000000000","persistent":true},{"id":"m","code":10}],
                "cacheable_cursor":"cc"})"};
        }
        if (request.Path == "/v2/user") return ServerReply{200, R"({"users":[{"id":"u1","display_name":"U"}]})"};
        if (request.Path == "/v2/account") {
            return ServerReply{200, R"({"user":{"id":"me","username":"p","lang_tag":"en"},"wallet":"{}",
                "devices":[{"id":"d1"},{"id":"d2"}],"custom_id":"c"})"};
        }
        return ServerReply{200, "{}"};
    });
    const Session session = LiveSession();

    const auto board = Ask<Answer<LeaderboardRecordList>>(
        [&](auto done) { client->ListLeaderboardRecordsAsync(session, "weekly", {"me", "you"}, 20, "c0", done); });
    ASSERT_FALSE(board.Error);
    // A list of owners is sent as one repeated parameter for each id, not as one joined value.
    EXPECT_EQ(server->Requests().back().Target, "/v2/leaderboard/weekly?limit=20&owner_ids=me&owner_ids=you&cursor=c0");
    ASSERT_EQ(board.Value.Records.size(), 2u);
    EXPECT_EQ(board.Value.Records[0].Score, 150);
    // The score came as "150" and the subscore as a bare 2; both forms have to be read as
    // integers.
    EXPECT_EQ(board.Value.Records[0].Subscore, 2);
    EXPECT_EQ(board.Value.Records[0].Rank, 1);
    // The second record has no score at all, which reads as 0 and not as an error.
    EXPECT_EQ(board.Value.Records[1].Score, 0);
    EXPECT_EQ(board.Value.Records[1].Username, "b");
    // This score is 2^53 + 1; passing through a double would turn it into 9007199254740992.
    ASSERT_EQ(board.Value.OwnerRecords.size(), 1u);
    // Beyond a double's exact range: read as an integer, not through a double.
    EXPECT_EQ(board.Value.OwnerRecords[0].Score, 9007199254740993LL);
    EXPECT_EQ(board.Value.NextCursor, "n1");
    EXPECT_EQ(board.Value.RankCount, 2);

    const auto friends = Ask<Answer<FriendList>>(
        [&](auto done) { client->ListFriendsAsync(session, FriendState::InviteReceived, 100, "", done); });
    // InviteReceived goes out as 2, and an empty cursor is left out of the query instead of being
    // sent as "cursor=".
    EXPECT_EQ(server->Requests().back().Target, "/v2/friend?limit=100&state=2");
    ASSERT_EQ(friends.Value.Friends.size(), 2u);
    EXPECT_EQ(friends.Value.Friends[0].User.Username, "amy");
    EXPECT_TRUE(friends.Value.Friends[0].User.Online);
    EXPECT_EQ(friends.Value.Friends[0].State, FriendState::InviteReceived);
    // The second friend has no "state" in the reply, and a missing state means Friend. Reading it
    // as something else would take friends off the list.
    EXPECT_EQ(friends.Value.Friends[1].State, FriendState::Friend);
    EXPECT_EQ(friends.Value.Cursor, "c2");

    const auto notes = Ask<Answer<NotificationList>>([&](auto done) { client->ListNotificationsAsync(session, 100, "cc0", done); });
    EXPECT_EQ(server->Requests().back().Target, "/v2/notification?limit=100&cacheable_cursor=cc0");
    ASSERT_EQ(notes.Value.Notifications.size(), 2u);
    // The content is JSON kept as text: one level of escaping is removed and the rest is left to
    // the caller.
    EXPECT_EQ(notes.Value.Notifications[0].Content, R"({"reward":5})");
    EXPECT_TRUE(notes.Value.Notifications[0].Persistent);
    EXPECT_FALSE(notes.Value.Notifications[1].Persistent);
    EXPECT_EQ(notes.Value.CacheableCursor, "cc");

    const auto removed = Ask<Answer<Done>>([&](auto done) { client->DeleteNotificationsAsync(session, {"n", "m"}, done); });
    EXPECT_FALSE(removed.Error);
    EXPECT_EQ(server->Requests().back().Method, "DELETE");
    EXPECT_EQ(server->Requests().back().Target, "/v2/notification?ids=n&ids=m");

    const auto users = Ask<Answer<std::vector<User>>>([&](auto done) { client->GetUsersAsync(session, {"u1"}, {"a b"}, done); });
    // The space in the name is written as %20. Ids and usernames are separate parameters and can
    // be mixed in one request.
    EXPECT_EQ(server->Requests().back().Target, "/v2/user?ids=u1&usernames=a%20b");
    ASSERT_EQ(users.Value.size(), 1u);
    EXPECT_EQ(users.Value[0].DisplayName, "U");

    const auto account = Ask<Answer<Account>>([&](auto done) { client->GetAccountAsync(session, done); });
    EXPECT_EQ(account.Value.User.Id, "me");
    // The devices arrive as objects and are kept as their ids alone, in the order of the reply.
    EXPECT_EQ(account.Value.DeviceIds, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(account.Value.CustomId, "c");
}

TEST_F(ClientTest, StorageWritesValuesAsTextAndReadsOwnObjects) {
    // Writing is a PUT and reading is a POST, so the method is enough to tell them apart.
    Start([](const ServerRequest& request) {
        if (request.Method == "PUT") {
            return ServerReply{200, R"({"acks":[{"collection":"save","key":"k","version":"v1","user_id":"u1"}]})"};
        }
        return ServerReply{200, R"({"objects":[{"collection":"save","key":"k","user_id":"u1","value":"{\"level\": 3}",
            "version":"v1","permission_read":1,"permission_write":1}]})"};
    });
    const Session session = LiveSession();
    const auto acks = Ask<Answer<std::vector<StorageObjectAck>>>([&](auto done) {
        client->WriteStorageObjectsAsync(session, {{"save", "k", R"({"level":3})", "*", 1, 1}}, done);
    });
    const auto written = nlohmann::json::parse(server->Requests().back().Body);
    // Both sides are parsed before they are compared, so the order of the fields and the spacing
    // don't matter. The value itself is a string inside the object, so its text has to match
    // exactly.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"objects":[{"collection":"save","key":"k","value":"{\"level\":3}",
        "version":"*","permission_read":1,"permission_write":1}]})"));
    ASSERT_EQ(acks.Value.size(), 1u);
    EXPECT_EQ(acks.Value[0].Version, "v1");

    // The user id comes from the token given to Restore, which is why the request below names
    // "u1".
    const auto read = Ask<Answer<std::vector<StorageObject>>>(
        [&](auto done) { client->ReadStorageObjectsAsync(session, {{"save", "k", session.UserId}}, done); });
    EXPECT_EQ(server->Requests().back().Method, "POST");
    EXPECT_EQ(nlohmann::json::parse(server->Requests().back().Body),
              nlohmann::json::parse(R"({"object_ids":[{"collection":"save","key":"k","user_id":"u1"}]})"));
    ASSERT_EQ(read.Value.size(), 1u);
    // The space after the colon is still there: the stored text is handed back as it is, without
    // being parsed and written anew.
    EXPECT_EQ(read.Value[0].Value, R"({"level": 3})");
}

// The refresh endpoint and the procedure, with what each saw.
struct RefreshServer {
    std::string newToken = TokenExpiringIn(3600);
    std::string newRefresh = TokenExpiringIn(90000);
    // Built from the two tokens above. Members are initialised in the order they are declared, so
    // this one has to stay after them.
    ServerReply refreshReply{200, R"({"token":")" + newToken + R"(","refresh_token":")" + newRefresh + R"("})"};
};

TEST_F(ClientTest, ASessionCloseToExpiryIsRefreshedBeforeTheCall) {
    RefreshServer peer;
    Start([&](const ServerRequest& request) {
        if (request.Path == "/v2/account/session/refresh") return peer.refreshReply;
        return ServerReply{200, R"({"payload":"ok"})"};
    });
    std::vector<Session> refreshed;
    client->OnSessionRefreshed([&](const Session& session) { refreshed.push_back(session); });
    // The refresh tokens old and new have different lifetimes, so their texts differ and a mix-up
    // would be noticed.
    const std::string oldRefresh = TokenExpiringIn(80000);
    // 240 seconds are left, so the token is still valid but close enough to its end to be renewed
    // first. The 3600 seconds of LiveSession are not.
    const Session expiring = Session::Restore(TokenExpiringIn(240), oldRefresh);

    const auto answer = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(expiring, "user_login", std::nullopt, done); });
    ASSERT_FALSE(answer.Error) << answer.Error->Message;
    const auto requests = server->Requests();
    // Two requests for one call: the refresh, sent with the server key and the old refresh token
    // in its body, then the RPC with the new token.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, "/v2/account/session/refresh");
    EXPECT_EQ(requests[0].Authorization, "Basic ZGVmYXVsdGtleTo=");
    EXPECT_EQ(nlohmann::json::parse(requests[0].Body).at("token"), oldRefresh);
    EXPECT_EQ(requests[1].Authorization, "Bearer " + peer.newToken);
    // Waited for separately, so the test doesn't depend on whether the listener or the answer
    // comes first.
    ASSERT_TRUE(Await([&] { return !refreshed.empty(); }));
    EXPECT_EQ(refreshed[0].AuthToken, peer.newToken);
    EXPECT_EQ(refreshed[0].RefreshToken, peer.newRefresh);

    // The next call with the old session goes out with the new tokens, without a second refresh.
    Ask<RpcAnswer>([&](auto done) { client->RpcAsync(expiring, "user_login", std::nullopt, done); });
    // The caller still passes the old session, so the client itself must remember what it was
    // renewed to. Otherwise each call with that session would cost another refresh.
    EXPECT_EQ(server->Count("/v2/account/session/refresh"), 1);
    EXPECT_EQ(server->Requests().back().Authorization, "Bearer " + peer.newToken);
}

TEST_F(ClientTest, ARefreshAnswerWithoutRefreshTokenKeepsTheOldOne) {
    const std::string newToken = TokenExpiringIn(3600);
    // The reply holds a token only.
    Start([&](const ServerRequest&) { return ServerReply{200, R"({"token":")" + newToken + R"("})"}; });
    const Session old = Session::Restore(TokenExpiringIn(10), TokenExpiringIn(9000));
    const auto answer = Ask<SessionAnswer>([&](auto done) { client->SessionRefreshAsync(old, done); });
    ASSERT_FALSE(answer.Error);
    EXPECT_EQ(answer.Value.AuthToken, newToken);
    // Replacing the old refresh token with an empty one would leave a session that can't be
    // renewed again and ends in NeedsLogin, as the "no refresh token" case of the next test shows.
    EXPECT_EQ(answer.Value.RefreshToken, old.RefreshToken);
}

TEST_F(ClientTest, ADeadRefreshEndsInNeedsLoginAndNoCallWithTheOldToken) {
    struct Case {
        const char* name;
        Session session;
        // An expired or missing refresh token is known to be useless without asking, so 0 requests
        // are expected; only the refused one costs a request.
        int refreshRequests;
    };
    // In the first case the session token itself has 100 seconds left, yet the call is still not
    // made once its refresh is refused.
    const Case cases[] = {
        {"refresh refused", Session::Restore(TokenExpiringIn(100), TokenExpiringIn(5000)), 1},
        {"refresh token expired", Session::Restore(TokenExpiringIn(-100), TokenExpiringIn(-50)), 0},
        {"no refresh token", Session::Restore(TokenExpiringIn(-100), ""), 0},
    };
    for (const Case& c : cases) {
        Start([](const ServerRequest& request) {
            if (request.Path == "/v2/account/session/refresh") {
                return ServerReply{401, R"({"code":16,"message":"Refresh token invalid or expired."})"};
            }
            return ServerReply{200, R"({"payload":"ok"})"};
        });
        const auto answer = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(c.session, "user_login", "{}", done); });
        ASSERT_TRUE(answer.Error) << c.name;
        EXPECT_TRUE(answer.Error->NeedsLogin) << c.name;
        // A refusal is final: the refresh is not tried a second time.
        EXPECT_EQ(server->Count("/v2/account/session/refresh"), c.refreshRequests) << c.name;
        // The RPC must not go out with the old token, although this server would have answered it
        // with "ok".
        EXPECT_EQ(server->Count("/v2/rpc/user_login"), 0) << c.name;
    }
}

TEST_F(ClientTest, AFailedCallGivesOneClearErrorAndIsNotSentTwice) {
    struct Case {
        const char* name;
        ServerReply reply;
        int code;
    };
    // The codes are gRPC status codes: 14 is UNAVAILABLE and 4 is DEADLINE_EXCEEDED. The first two
    // cases get no reply to read, so the client has to choose the code itself; the third takes it
    // from the body.
    const Case cases[] = {
        {"server killed mid-call", {200, "", true, false}, 14},
        {"server never answers", {200, "", false, true}, 4},
        {"server unavailable", {503, R"({"code":14,"message":"unavailable"})"}, 14},
    };
    for (const Case& c : cases) {
        Start([&](const ServerRequest&) { return c.reply; });
        // Has to follow Start, which makes a new client. 300 ms ends the silent case well within
        // the 10 seconds Await allows.
        client->SetTimeout(std::chrono::milliseconds(300));
        const auto answer = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(LiveSession(), "map_finished", "{}", done); });
        ASSERT_TRUE(answer.Error) << c.name;
        EXPECT_EQ(answer.Error->GrpcStatusCode, c.code) << c.name << ": " << answer.Error->Message;
        EXPECT_FALSE(answer.Error->Message.empty()) << c.name;
        // The fixture's policy allows three retries, but not for an RPC: the server may have run
        // it before the connection broke, and a repeat would run it twice.
        EXPECT_EQ(server->Count("/v2/rpc/map_finished"), 1) << c.name;
    }
}

// Reading an account changes nothing on the server, so it can be repeated. The limit counts the
// retries and not the first try, which gives at most 1 + 3 = 4 requests.
TEST_F(ClientTest, AGetIsTriedAgainAtMostThreeTimes) {
    struct Case {
        const char* name;
        int failures;
        bool succeeds;
        int requests;
    };
    // Two failures and then a success make 3 requests. Ten failures are more than the client will
    // sit through, so it stops at 4 and reports the error.
    const Case cases[] = {
        {"recovers on the third try", 2, true, 3},
        {"gives up after three retries", 10, false, 4},
    };
    for (const Case& c : cases) {
        std::atomic<int> seen{0};
        Start([&](const ServerRequest&) {
            // seen has already been raised when it is tested again, so the first failure sees 1
            // and drops the connection, the second sees 2 and replies 503. Both kinds of failure
            // must lead to a retry.
            if (seen++ < c.failures) return seen % 2 ? ServerReply{200, "", true} : ServerReply{503, "{}"};
            return ServerReply{200, R"({"user":{"id":"me"}})"};
        });
        const auto answer = Ask<Answer<Account>>([&](auto done) { client->GetAccountAsync(LiveSession(), done); });
        EXPECT_EQ(!answer.Error, c.succeeds) << c.name;
        EXPECT_EQ(server->Count("/v2/account"), c.requests) << c.name;
    }
}

TEST_F(ClientTest, HttpsChecksTheServerCertificate) {
    struct Case {
        const char* name;
        std::string cert;
        std::string key;
        bool trustTestCa;
        bool succeeds;
    };
    // The first two cases use the same certificate and differ only in whether the client knows its
    // CA, so trust alone decides between them. The last two know the CA and must fail for the
    // certificate's own sake.
    const Case cases[] = {
        {"signed by the trusted test CA", sc::test::TestServerCertPem(), sc::test::TestServerKeyPem(), true, true},
        {"test CA not trusted", sc::test::TestServerCertPem(), sc::test::TestServerKeyPem(), false, false},
        {"self-signed", sc::test::SelfSignedCertPem(), sc::test::SelfSignedKeyPem(), true, false},
        {"signed for another name", sc::test::OtherNameCertPem(), sc::test::OtherNameKeyPem(), true, false},
    };
    for (const Case& c : cases) {
        Start([](const ServerRequest&) { return ServerReply{200, R"({"payload":"secure"})"}; }, "https",
              std::make_pair(c.cert, c.key));
        // Done for each case after Start, since the CA is added to the client that Start has just
        // made.
        if (c.trustTestCa) {
            ASSERT_TRUE(client->AddCertificateAuthority(sc::test::TestCaPem()));
        }
        const auto answer = Ask<RpcAnswer>([&](auto done) { client->RpcAsync(LiveSession(), "hello", std::nullopt, done); });
        EXPECT_EQ(!answer.Error, c.succeeds) << c.name;
        if (c.succeeds) {
            EXPECT_EQ(answer.Payload, "secure");
        } else {
            ASSERT_TRUE(answer.Error) << c.name;
            // No HTTP status exists, because the connection fails before a request is sent.
            EXPECT_EQ(answer.Error->StatusCode, 0) << c.name;
            // Nothing of the call reached a server it could not trust.
            EXPECT_EQ(server->Count("/v2/rpc/hello"), 0) << c.name;
        }
    }
}

}  // namespace
