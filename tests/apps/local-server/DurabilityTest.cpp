// The server's database survives the server being killed in the middle of its writes.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/local-server/Database.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

// A server killed with SIGKILL in the middle of its writes leaves a whole database: every granted
// order has its diamonds and no diamonds are without their order.
TEST(LocalServerDurability, KilledDuringWritesTheDatabaseIsWhole) {
    std::string dir = FreshDataDir("kill");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        local_server::GameService service(TestSettings(dir), SampleTables());
        auto auth = service.Handle({"POST", "/v2/account/authenticate/device", Client::ServerKey(),
                                    R"({"id":"device-0123456789"})"});
        std::string bearer = "Bearer " + nlohmann::json::parse(auth.body)["token"].get<std::string>();
        auto rpc = [&](const std::string& id, const nlohmann::json& p) {
            auto r = service.Handle({"POST", "/v2/rpc/" + id, bearer, nlohmann::json(p.dump()).dump()});
            return nlohmann::json::parse(nlohmann::json::parse(r.body)["payload"].get<std::string>());
        };
        for (;;) {
            auto order = rpc("create_order", {{"ProductId", "com.vessmark.diamond60"}});
            std::string id = nlohmann::json::parse(order["Payload"].get<std::string>())["GameOrderId"];
            rpc("validate_pay", {{"GameOrderId", id}, {"Receipt", "paid:" + id}});
        }
    }
    // Wait until the child has granted a good number of orders, then kill it mid-stream.
    for (;;) {
        usleep(20000);
        if (!std::filesystem::exists(dir + "/server.db")) continue;
        try {
            local_server::Database peek(dir + "/server.db");
            if (peek.Integer("SELECT COUNT(*) FROM orders WHERE status='granted'").value_or(0) >= 30) break;
        } catch (const std::exception&) {
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        local_server::Database db(dir + "/server.db");
        EXPECT_EQ(db.Text("PRAGMA integrity_check").value_or(""), "ok");
        int64_t granted = db.Integer("SELECT COUNT(*) FROM orders WHERE status='granted'").value_or(-1);
        auto blocks = nlohmann::json::parse(db.Text("SELECT blocks FROM records").value_or("{}"));
        EXPECT_EQ(blocks["Currencies"]["Diamond"].get<int64_t>(), granted * 60);
    }
    // And the server starts on it again.
    local_server::LocalServer server(TestSettings(dir), SampleTables());
    server.Start();
    Client c(server.Port());
    EXPECT_FALSE(c.LoginDevice("device-0123456789").contains("created"));
    server.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace local_server_test
