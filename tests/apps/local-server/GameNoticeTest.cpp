// The game's notice fetch against the local server's notice service over HTTPS, on the network
// client's web GET: the certificate is checked, and only newer notices come.
#include "tests/sdk/nakama/ClientFixture.h"  // first: asio needs <utility> ahead of it
#include "tests/apps/local-server/TestClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "sdk/nakama/WebGet.h"
#include "game/player/ServiceNotice.h"

namespace local_server_test {
namespace {

// The game's web GET on the network client's, trusting the given certificate authority (PEM) when
// there is one.
void InstallWebGet(std::optional<std::string> authority) {
    UserData::StartWebGet = [authority](const std::string& url, int timeoutSeconds) -> std::shared_ptr<WebGetRequest> {
        auto request = std::make_shared<WebGetRequest>();
        auto get = std::make_shared<sdk::nakama::WebGet>();
        if (authority) get->AddCertificateAuthority(*authority);
        std::weak_ptr<WebGetRequest> filled = request;
        const bool started = get->Start(url, std::chrono::seconds(timeoutSeconds), [filled](const auto& answer) {
            if (auto r = filled.lock()) {
                r->status = answer.Status;
                r->body = answer.Body;
                r->error = answer.Error;
                r->done = true;
            }
        });
        if (!started) return nullptr;
        request->abort = [get] { get->Abort(); };
        return request;
    };
}

class GameNotices : public sc::test::ClientFixture {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        std::ofstream(local->dataDir + "/notices.json")
            << R"([{"Id":"2","Title":"New","Content":"Hello","CreateTime":"2026-12-01 00:00:00","IsSilent":true},)"
               R"({"Id":"1","Title":"Old","CreateTime":"2026-01-01 00:00:00"}])";
        UserData::ServiceNoticeHost = "localhost";
        UserData::ServiceNoticePort = local->server->TlsPort();
    }
    void TearDown() override {
        UserData::StartWebGet = {};
        StaticsRegistry::ResetAll();
    }
    std::string Authority() const {
        std::ifstream in(local->dataDir + "/test-cert.pem");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::optional<std::vector<ServiceNotice>> Fetch(const std::string& lastTime) {
        bool answered = false;
        std::optional<std::vector<ServiceNotice>> notices;
        UserData::GetServiceNotice(lastTime, [&](const auto& got) {
            answered = true;
            notices = got;
        });
        EXPECT_TRUE(Await([&] { return answered; })) << "no answer";
        return notices;
    }

    std::unique_ptr<RunningServer> local = std::make_unique<RunningServer>("game-notice", true);
    engine::LogCapture logs;
};

TEST_F(GameNotices, TheFetchReadsTheNewerNoticesOverHttps) {
    InstallWebGet(Authority());
    const auto notices = Fetch("2026-06-01 00:00:00");
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ((*notices)[0].Title, "New");
    EXPECT_TRUE((*notices)[0].IsSilent);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(GameNotices, AServerWhoseCertificateIsNotTrustedGivesNoList) {
    InstallWebGet(std::nullopt);
    EXPECT_FALSE(Fetch("2026-06-01 00:00:00"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "GetServiceNotice failed: "), 1);
}

}  // namespace
}  // namespace local_server_test
