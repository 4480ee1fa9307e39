#pragma once
// An engine runtime, a test server and a client pointed at it; Await steps frames until the answer
// is in (bounded in real time, so a fault fails instead of hanging).

#include "sdk/nakama/TestServer.h"  // first: asio needs <utility> ahead of it

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/object/Runtime.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/Socket.h"

namespace sc::test {

inline std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A token for user "u1" ("player") that expires `seconds` from now.
inline std::string TokenExpiringIn(std::int64_t seconds, const std::string& user = "u1") {
    return MakeToken(R"({"uid":")" + user + R"(","usn":"player","exp":)" + std::to_string(UnixNow() + seconds) + "}");
}

inline sdk::nakama::Session LiveSession() {
    return sdk::nakama::Session::Restore(TokenExpiringIn(3600), TokenExpiringIn(7200));
}

class ClientFixture : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<sdk::nakama::Client> client;

    void Start(TestServer::Handler handler, const std::string& scheme = "http",
               std::optional<std::pair<std::string, std::string>> tls = std::nullopt) {
        server = std::make_unique<TestServer>(std::move(handler), std::move(tls));
        client = std::make_unique<sdk::nakama::Client>(scheme, "127.0.0.1", server->port(), "defaultkey");
        // Retries keep their shape but not their seconds.
        client->SetRetryPolicy({3, std::chrono::milliseconds(1), 0.25});
    }

    // Steps frames until `done` holds or 10 s of real time passed.
    template <class Done>
    bool Await(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The answer of one call made by `call(callback)`.
    template <class A, class Call>
    A Ask(Call call) {
        std::optional<A> got;
        call([&](const A& answer) { got = answer; });
        EXPECT_TRUE(Await([&] { return got.has_value(); })) << "no answer";
        return got.value_or(A{});
    }
};

}  // namespace sc::test
