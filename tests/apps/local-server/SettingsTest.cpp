// Settings come from the command line over the environment over the protocol's defaults.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/local-server/Settings.h"

namespace {

using local_server::Settings;

// The tests pass argument arrays straight to the parser and look at the fields or the exception
// that come back, with no server started. Environment variables belong to the whole process, so
// the first test sets them after reading the defaults and removes them again before its checks.
TEST(LocalServerSettings, CommandLineOverEnvironmentOverDefaults) {
    const char* none[] = {"local-server"};
    Settings d = Settings::FromArgs(1, none);
    EXPECT_EQ(d.serverKey, "defaultkey");
    EXPECT_EQ(d.httpKey, "defaulthttpkey");
    EXPECT_EQ(d.port, 7350);

    setenv("LOCAL_SERVER_SERVER_KEY", "from-env", 1);
    setenv("LOCAL_SERVER_HTTP_KEY", "env-http", 1);
    const char* args[] = {"local-server", "--server-key", "from-args", "--port", "0", "--tls-port", "-1"};
    Settings s = Settings::FromArgs(7, args);
    unsetenv("LOCAL_SERVER_SERVER_KEY");
    unsetenv("LOCAL_SERVER_HTTP_KEY");
    EXPECT_EQ(s.serverKey, "from-args");
    // No option names the HTTP key, so the environment's value wins over the default.
    EXPECT_EQ(s.httpKey, "env-http");
    EXPECT_EQ(s.port, 0);
    // A TLS port of -1 switches TLS off, while 0 for the plain port is kept as given.
    EXPECT_FALSE(s.tlsEnabled);
}

TEST(LocalServerSettings, BadOptionsAreNamed) {
    // The cases are an unknown option, an option without its value and a value that is not a
    // number.
    struct Case {
        std::vector<const char*> argv;
        const char* named;
    } cases[] = {
        {{"local-server", "--nope", "1"}, "--nope"},
        {{"local-server", "--port"}, "--port"},
        {{"local-server", "--port", "seven"}, "--port"},
    };
    for (auto& k : cases) {
        try {
            Settings::FromArgs(static_cast<int>(k.argv.size()), k.argv.data());
            ADD_FAILURE() << k.named << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The message has to contain the option's name, so that the user can tell which one
            // was wrong.
            EXPECT_NE(std::string(e.what()).find(k.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
