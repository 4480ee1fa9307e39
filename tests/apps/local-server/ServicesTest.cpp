// The notice service over HTTPS with the certificate made at start, and the update archive.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

// Both services read files from the server's data directory, which the tests write while the
// server is running, so new content has to show without a restart. The notice test asks over HTTPS
// with the certificate found there; the archive test follows the address a login returns and
// downloads the file.
TEST(LocalServerServices, NoticesOverHttpsWithTheGeneratedCertificate) {
    RunningServer s("notice", true);
    ASSERT_NE(s.server->TlsPort(), 0);
    auto perms = std::filesystem::status(s.dataDir + "/test-key.pem").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the private key is the owner's only";

    std::ofstream(s.dataDir + "/notices.json")
        << R"([{"Id":"1","Title":"Old","CreateTime":"2026-01-01T00:00:00Z"},)"
           R"({"Id":"2","Title":"New","CreateTime":"2026-12-01T00:00:00Z"}])";
    auto r = HttpsGet(s.server->TlsPort(), s.dataDir + "/test-cert.pem", "/api/oc/game_notice?lastTime=2026-06-01");
    ASSERT_EQ(r.status, 200);
    // The notices are wrapped twice: payload is the text of a reply whose own Payload is the text
    // of the list.
    auto inner = nlohmann::json::parse(r.Json()["payload"].get<std::string>());
    EXPECT_EQ(inner["IsSuccess"], true);
    auto notices = nlohmann::json::parse(inner["Payload"].get<std::string>());
    // With lastTime in June, the January notice is dropped and the December one stays.
    ASSERT_EQ(notices.size(), 1u) << "only notices newer than lastTime";
    EXPECT_EQ(notices[0]["Title"], "New");
}

TEST(LocalServerServices, TheLoginNamesAnUpdateArchiveThatDownloads) {
    RunningServer s("update");
    Client c = s.NewClient();
    c.LoginDevice("device-0123456789");
    EXPECT_FALSE(c.Rpc("user_login")["UpdateDataUrl"].is_string()) << "no archive, no address";

    std::filesystem::create_directories(s.dataDir + "/update");
    // The length is given so that exactly seven bytes are written, the ones the hash below is
    // taken over.
    std::ofstream(s.dataDir + "/update/update_data.zip", std::ios::binary) << std::string("PK\x03\x04zip", 7);
    std::ofstream(s.dataDir + "/update/update_data.crc") << "20270102\n";
    auto login = c.Rpc("user_login");
    // The file ends in a newline, which the reply must not contain.
    EXPECT_EQ(login["UpdateDataCrc"], "20270102");
    std::string url = login["UpdateDataUrl"];
    // Drops the scheme and host, since the test client connects to its server itself and needs
    // just the path.
    std::string path = url.substr(url.find("/update/"));
    auto archive = c.Request(http::verb::get, path);
    EXPECT_EQ(archive.status, 200);
    EXPECT_EQ(archive.body.substr(0, 2), "PK");
    // The hex SHA-256 of those seven bytes.
    EXPECT_EQ(login["UpdateDataSha256"], "1171d55c61a4107d133a28904611ae09f32c15bc1cfb951caa9388bbc9ae16e9");
    // The database lies one directory above the archive, so these paths name a real file. Both the
    // encoded and the plain slash must give 404.
    EXPECT_EQ(c.Request(http::verb::get, "/update/..%2Fserver.db").status, 404);
    EXPECT_EQ(c.Request(http::verb::get, "/update/../server.db").status, 404);
}

}  // namespace
}  // namespace local_server_test
