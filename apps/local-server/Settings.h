#pragma once
// What the local server is started with: from the command line, else the environment, else the
// protocol's defaults. Keys are never logged.

#include <cstdint>
#include <string>

namespace local_server {

struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = 7350;  // 0: any free port
    // The notice service and the update archive over HTTPS; 0: any free port, -1 (tlsEnabled false): none.
    bool tlsEnabled = true;
    uint16_t tlsPort = 5090;
    std::string dataDir = "local-server-data";  // database, test certificate, update archive
    std::string resourcesDir;                   // the shipped Datas tables; empty: resources/ beside the sources
    std::string serverKey = "defaultkey";
    std::string httpKey = "defaulthttpkey";
    std::string encryptionKey = "defaultencryptionkey";
    std::string refreshEncryptionKey = "defaultrefreshencryptionkey";
    int64_t tokenExpirySec = 7200;
    int64_t refreshTokenExpirySec = 3600 * 24 * 7;
    // The world boss's daily window, "HH:mm:ss" in UTC, both ends included; it wraps past midnight
    // when the start is not before the end.
    std::string worldBossStartTime = "07:00:00";
    std::string worldBossEndTime = "23:00:00";

    // --name value pairs, each also read from LOCAL_SERVER_<NAME> (upper case, '-' as '_').
    // Throws std::invalid_argument naming an unknown or malformed option.
    static Settings FromArgs(int argc, const char* const* argv);
};

}  // namespace local_server
