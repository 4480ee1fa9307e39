// The socket's wire form: envelopes, the frame limit, malformed envelopes, and pushed mail.
#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using http::verb;

// All steps share one socket, so their order matters: the oversized frame closes it and has to
// come last.
TEST(LocalServerSocket, EnvelopesAndTheFrameLimit) {
    RunningServer s("socket");
    Client c = s.NewClient();
    c.LoginDevice("device-0123456789");
    Socket ws(s.server->Port(), c.token);

    ws.Send(R"({"cid":"1","ping":{}})");
    // Both sides are parsed before they are compared, so key order and spacing in the server's
    // text do not matter.
    EXPECT_EQ(nlohmann::json::parse(ws.Read()), nlohmann::json::parse(R"({"cid":"1","pong":{}})"));

    ws.Send(R"({"cid":"2","rpc":{"id":"get_user_online_energy"}})");
    auto reply = nlohmann::json::parse(ws.Read());
    EXPECT_EQ(reply["cid"], "2");
    // The result travels as JSON text in a string within the envelope, hence the second parse.
    auto payload = nlohmann::json::parse(reply["rpc"]["payload"].get<std::string>());
    EXPECT_EQ(payload["IsSuccess"], true);

    ws.Send(R"({"cid":"3","rpc":{"id":"no_such_rpc"}})");
    auto missing = nlohmann::json::parse(ws.Read());
    EXPECT_EQ(missing["error"]["code"], 6);
    ws.Send(R"({"cid":"4","ping":{}})");
    EXPECT_EQ(nlohmann::json::parse(ws.Read())["cid"], "4") << "an RPC error keeps the socket open";

    // The envelope is well-formed JSON and only its length is wrong: 5000 characters of padding
    // exceed the 4096 bytes allowed.
    ws.Send(R"({"cid":"5","ping":{}, "pad":")" + std::string(5000, 'x') + "\"}");
    EXPECT_EQ(ws.Read(), "") << "a frame over 4 KiB closes the socket";
}

TEST(LocalServerSocket, MalformedEnvelopesClose) {
    RunningServer s("socket-close");
    Client c = s.NewClient();
    c.LoginDevice("device-0123456789");
    // The three frames are text that is not JSON, an rpc with a field that does not belong there,
    // and an envelope of a kind the server does not take. Each needs a new socket, as the one
    // before has been closed.
    for (std::string frame : {std::string("not json"), std::string(R"({"cid":"1","rpc":{"id":"x","extra":"y"}})"),
                              std::string(R"({"cid":"1","match_join":{}})")}) {
        Socket ws(s.server->Port(), c.token);
        ws.Send(frame);
        std::string first = ws.Read();
        // The server may close at once or send an error first. Both pass, but an error must have
        // code 1.
        if (!first.empty()) {
            EXPECT_EQ(nlohmann::json::parse(first)["error"]["code"], 1) << frame;
        }
        // After an error the next read must find the socket closed; if the first read was already
        // empty, there is nothing more to read.
        EXPECT_EQ(first.empty() ? first : ws.Read(), "") << frame;
    }
    // A bad token or format is refused before the upgrade.
    EXPECT_THROW(Socket(s.server->Port(), "bad"), std::exception);
    // The constructor adds its last argument to a query that already has format=json, so the
    // server sees both formats here and must refuse. The failed handshake throws.
    EXPECT_THROW(Socket(s.server->Port(), c.token, "&format=xml"), std::exception);
    // status=true answers at once with the socket's own presence.
    Socket online(s.server->Port(), c.token, "&status=true");
    // Nothing was sent on this socket, so the frame is the server's own first word.
    auto presence = nlohmann::json::parse(online.Read());
    EXPECT_EQ(presence["status_presence_event"]["joins"][0]["user_id"],
              local_server::VerifyToken(c.token, "defaultencryptionkey", 0)->uid);
}

TEST(LocalServerSocket, ANewMailArrivesAsCode10AndIsClaimedOnce) {
    RunningServer s("mail");
    Client c = s.NewClient();
    c.LoginDevice("device-0123456789");
    // Mail is addressed by user id, which the test takes from the session token.
    std::string uid = local_server::VerifyToken(c.token, "defaultencryptionkey", 0)->uid;
    Socket ws(s.server->Port(), c.token);
    ws.Send(R"({"cid":"1","ping":{}})");
    ws.Read();  // the socket is registered once it answered

    nlohmann::json mail = {{"UserId", uid}, {"Title", "Welcome"}, {"Message", "Hello"},
                           {"Rewards", {{{"Type", "Diamond"}, {"Count", 50}}}}};
    // The call is authorised by the http_key in the query, not by a session. The body is dumped
    // twice because the RPC takes its payload as a JSON string.
    auto sent = c.Request(verb::post, "/v2/rpc/send_inbox_mail?http_key=defaulthttpkey&user_id=",
                          nlohmann::json(mail.dump()).dump());
    ASSERT_EQ(sent.status, 200) << sent.body;

    // The answer to the ping has been read already, so the next frame is the push.
    auto push = nlohmann::json::parse(ws.Read());
    auto& n = push["notifications"]["notifications"][0];
    EXPECT_EQ(n["code"], 10);
    EXPECT_EQ(n["persistent"], true);
    EXPECT_EQ(n["sender_id"], "00000000-0000-0000-0000-000000000000");
    auto content = nlohmann::json::parse(n["content"].get<std::string>());
    EXPECT_EQ(content["Title"], "Welcome");

    auto page = c.Rpc("fetch_inbox_mails", {{"Limit", 10}});
    ASSERT_EQ(page["Mails"].size(), 1u);
    // The pushed notification and the stored mail share one id, which is what the claim below
    // sends.
    EXPECT_EQ(page["Mails"][0]["Id"], n["id"]);
    nlohmann::json ids = {n["id"]};
    auto first = c.Rpc("claim_inbox_reward", ids);
    auto again = c.Rpc("claim_inbox_reward", ids);
    // The reward is 50, so the new player must have started with no diamonds; a second grant would
    // show 100.
    EXPECT_EQ(first["Currencies"]["Diamond"], 50);
    EXPECT_EQ(again["Currencies"]["Diamond"], 50) << "a claimed mail grants nothing more";
    EXPECT_EQ(nlohmann::json::parse(again["Payload"].get<std::string>()).size(), 0u);
}

}  // namespace
}  // namespace local_server_test
