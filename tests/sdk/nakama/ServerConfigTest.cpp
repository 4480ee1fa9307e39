// The server address a player gives at start: a usable one is taken whole (the key stays the build's),
// anything else is refused with its reason before any call is made.

#include <gtest/gtest.h>

#include <string>

#include "sdk/nakama/ServerConfig.h"

namespace {

using sdk::nakama::ServerConfig;

TEST(ServerConfig, AnAddressIsTakenWholeOrRefusedWithItsReason) {
    struct Case {
        const char* url;
        // When this is false, the scheme, host and port of the row are not looked at.
        bool taken;
        const char* scheme;
        const char* host;
        int port;
    };
    // The refused ports mark the range: 0 and 65536 fail, as do a missing port and one with a
    // letter in it. A lone trailing slash is accepted and left out of the host, and an IPv6 host
    // keeps its brackets.
    const Case cases[] = {
        {"http://127.0.0.1:7350", true, "http", "127.0.0.1", 7350},
        {"https://game.example.org:443/", true, "https", "game.example.org", 443},
        {"http://[::1]:8080", true, "http", "[::1]", 8080},
        {"ftp://host:21", false, "", "", 0},
        {"127.0.0.1:7350", false, "", "", 0},
        {"http://host", false, "", "", 0},
        {"http://:7350", false, "", "", 0},
        {"http://host:0", false, "", "", 0},
        {"http://host:65536", false, "", "", 0},
        {"http://host:12x", false, "", "", 0},
        {"http://ho st:7350", false, "", "", 0},
        {"http://host/path:7350", false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto config = ServerConfig::FromUrl(c.url, error);
        // This has to be an ASSERT: it leaves the test before an empty config could be
        // dereferenced below.
        ASSERT_EQ(config.has_value(), c.taken) << error;
        if (!c.taken) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(config->Scheme, c.scheme);
        EXPECT_EQ(config->Host, c.host);
        EXPECT_EQ(config->Port, c.port);
        EXPECT_EQ(config->ServerKey, ServerConfig::Configured().ServerKey);
    }
}

TEST(ServerConfig, TheChosenServerIsTheCurrentOne) {
    std::string error;
    const auto chosen = ServerConfig::FromUrl("http://10.0.0.2:9000", error);
    ASSERT_TRUE(chosen);
    ServerConfig::Use(*chosen);
    EXPECT_EQ(ServerConfig::Current().Host, "10.0.0.2");
    EXPECT_EQ(ServerConfig::Current().Port, 9000);
    // Use changes what the static Current returns, so the configured server is put back for tests
    // that run later in the same process.
    ServerConfig::Use(ServerConfig::Configured());
}

}  // namespace
