// The wire form: authentication, sessions, the RPC envelope and its errors (the socket's in
// SocketProtocolTest.cpp).
#include <gtest/gtest.h>

#include "apps/local-server/Jwt.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using http::verb;

TEST(LocalServerAuth, DeviceLoginCreatesThenFindsTheSameAccount) {
    RunningServer s("auth");
    Client c = s.NewClient();
    auto first = c.LoginDevice("device-0123456789");
    ASSERT_TRUE(first.contains("token")) << first.dump();
    EXPECT_EQ(first.value("created", false), true);
    auto firstClaims = local_server::VerifyToken(first["token"], "defaultencryptionkey", 0);
    ASSERT_TRUE(firstClaims);

    auto second = c.LoginDevice("device-0123456789", "?create=false");
    EXPECT_FALSE(second.contains("created")) << "an existing account is not created again";
    auto secondClaims = local_server::VerifyToken(second["token"], "defaultencryptionkey", 0);
    ASSERT_TRUE(secondClaims);
    EXPECT_EQ(secondClaims->uid, firstClaims->uid);
    EXPECT_NE(secondClaims->tid, firstClaims->tid);

    // The default record comes with the login reply.
    auto login = c.Rpc("user_login", {{"DeviceId", "device-0123456789"}});
    ASSERT_TRUE(login.is_object());
    EXPECT_EQ(login["Currencies"]["Energy"], 30);
    EXPECT_EQ(login["Maps"]["OpenBigMapIndex"], 0);
    EXPECT_TRUE(login["Quests"]["Quests"].contains("Kill"));
    EXPECT_TRUE(login.contains("ServerTime"));
    EXPECT_TRUE(login["ProductDescs"].is_array());
}

TEST(LocalServerAuth, RejectsBadKeysAndIdentities) {
    RunningServer s("auth-errors");
    Client c = s.NewClient();
    struct Case {
        const char* what;
        std::string path, body, auth;
        int status, code;
        const char* message;
    } cases[] = {
        {"no server key", "/v2/account/authenticate/device", R"({"id":"device-0123456789"})", "", 401, 16,
         "Server key required"},
        {"wrong server key", "/v2/account/authenticate/device", R"({"id":"device-0123456789"})",
         Client::ServerKey("wrong"), 401, 16, "Server key invalid"},
        {"short device id", "/v2/account/authenticate/device", R"({"id":"short"})", Client::ServerKey(), 400, 3,
         nullptr},
        {"device id with a space", "/v2/account/authenticate/device", R"({"id":"device 0123456789"})",
         Client::ServerKey(), 400, 3, nullptr},
        {"short custom id", "/v2/account/authenticate/custom", R"({"id":"abc"})", Client::ServerKey(), 400, 3, nullptr},
        {"empty google token", "/v2/account/authenticate/google", R"({"token":""})", Client::ServerKey(), 400, 3,
         nullptr},
        {"unknown account, create=false", "/v2/account/authenticate/device?create=false",
         R"({"id":"device-never-seen"})", Client::ServerKey(), 404, 5, "User account not found."},
    };
    for (auto& k : cases) {
        auto r = c.Request(verb::post, k.path, k.body, k.auth);
        EXPECT_EQ(r.status, k.status) << k.what;
        EXPECT_EQ(r.Json().value("code", -1), k.code) << k.what;
        if (k.message) {
            EXPECT_EQ(r.Json().value("message", ""), k.message) << k.what;
        }
        if (k.status == 401) {
            EXPECT_FALSE(r.wwwAuthenticate.empty()) << k.what;
        }
    }
}

TEST(LocalServerAuth, CustomLoginsOfOneUnionIdShareAnAccount) {
    RunningServer s("union");
    Client c = s.NewClient();
    // The login SDK hands out a new access token each time; its union id stays.
    auto body = [](const std::string& token) {
        return nlohmann::json{{"id", token}, {"vars", {{"unionId", "union-42"}}}}.dump();
    };
    auto a = c.Request(verb::post, "/v2/account/authenticate/custom", body("access-token-1"), Client::ServerKey()).Json();
    auto b = c.Request(verb::post, "/v2/account/authenticate/custom", body("access-token-2"), Client::ServerKey()).Json();
    auto ua = local_server::VerifyToken(a["token"], "defaultencryptionkey", 0);
    auto ub = local_server::VerifyToken(b["token"], "defaultencryptionkey", 0);
    ASSERT_TRUE(ua && ub);
    EXPECT_EQ(ua->uid, ub->uid);
    EXPECT_FALSE(b.contains("created"));
    EXPECT_EQ(ub->vrs.at("unionId"), "union-42");
}

TEST(LocalServerAuth, RefreshAndLogout) {
    RunningServer s("session");
    Client c = s.NewClient();
    auto session = c.LoginDevice("device-0123456789");
    // The access token is no refresh token.
    auto wrong = c.Request(verb::post, "/v2/account/session/refresh", nlohmann::json{{"token", session["token"]}}.dump(),
                           Client::ServerKey());
    EXPECT_EQ(wrong.status, 401);
    auto fresh = c.Request(verb::post, "/v2/account/session/refresh",
                           nlohmann::json{{"token", session["refresh_token"]}}.dump(), Client::ServerKey());
    ASSERT_EQ(fresh.status, 200);
    EXPECT_TRUE(fresh.Json().contains("refresh_token"));

    EXPECT_EQ(c.Request(verb::get, "/v2/account", "", "Bearer " + c.token).status, 200);
    EXPECT_EQ(c.Request(verb::post, "/v2/session/logout", "{}", "Bearer " + c.token).status, 200);
    auto after = c.Request(verb::get, "/v2/account", "", "Bearer " + c.token);
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.Json().value("message", ""), "Auth token invalid");
    auto refreshAfter = c.Request(verb::post, "/v2/account/session/refresh",
                                  nlohmann::json{{"token", session["refresh_token"]}}.dump(), Client::ServerKey());
    EXPECT_EQ(refreshAfter.status, 401) << "logging out of every session revokes the refresh token too";
}

TEST(LocalServerTokens, SignatureAndExpiryAreChecked) {
    local_server::TokenClaims claims;
    claims.uid = "u";
    claims.usn = "n";
    claims.tid = "t";
    claims.exp = 1000;
    std::string token = local_server::SignToken(claims, "key");
    EXPECT_TRUE(local_server::VerifyToken(token, "key", 1000));
    EXPECT_FALSE(local_server::VerifyToken(token, "key", 1001)) << "expired";
    EXPECT_FALSE(local_server::VerifyToken(token, "other", 0)) << "wrong key";
    std::string tampered = token;
    tampered[tampered.find('.') + 2] ^= 1;
    EXPECT_FALSE(local_server::VerifyToken(tampered, "key", 0)) << "changed claims";
}

TEST(LocalServerRpc, EnvelopeErrors) {
    RunningServer s("rpc-errors");
    Client c = s.NewClient();
    c.LoginDevice("device-0123456789");
    struct Case {
        const char* what;
        std::string target, body, auth;
        int status, code;
        const char* error;
    } cases[] = {
        {"bare object body", "/v2/rpc/get_user_datas", R"({"a":1})", "Bearer " + c.token, 400, 3,
         "json: cannot unmarshal object into Go value of type string"},
        {"unknown procedure", "/v2/rpc/no_such_rpc", R"("{}")", "Bearer " + c.token, 404, 5, "RPC function not found"},
        {"no auth", "/v2/rpc/get_user_datas", R"("{}")", "", 401, 16, "Auth token or HTTP key required"},
        {"bad token", "/v2/rpc/get_user_datas", R"("{}")", "Bearer x.y.z", 401, 16, "Auth token invalid"},
        {"bad http key", "/v2/rpc/get_user_datas?http_key=nope", R"("{}")", "", 401, 16, "HTTP key invalid"},
        {"bad payload", "/v2/rpc/map_start", R"("not json")", "Bearer " + c.token, 400, 3, nullptr},
        {"member of the wrong type", "/v2/rpc/fetch_inbox_mails", R"("{\"Limit\":\"ten\"}")", "Bearer " + c.token, 400,
         3, nullptr},
    };
    for (auto& k : cases) {
        auto r = c.Request(verb::post, k.target, k.body, k.auth);
        EXPECT_EQ(r.status, k.status) << k.what;
        EXPECT_EQ(r.Json().value("code", -1), k.code) << k.what;
        if (k.error) {
            EXPECT_EQ(r.Json().value("error", ""), k.error) << k.what;
        }
    }
    // The id is case-blind and an empty body is an empty payload.
    auto upper = c.Request(verb::post, "/v2/rpc/GET_USER_DATAS", "", "Bearer " + c.token);
    EXPECT_EQ(upper.status, 200);
    EXPECT_FALSE(upper.Json().contains("id"));
    // Plain REST errors carry no "error" member.
    auto unknown = c.Request(verb::get, "/v2/nowhere", "", "Bearer " + c.token);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_FALSE(unknown.Json().contains("error"));
}

}  // namespace
}  // namespace local_server_test
