#pragma once
// A small Beast client of the local server for tests and the bench: plain HTTP calls, the RPC
// envelope and a socket, all against a server started on a free port with a database of its own.
// Its Beast code is in TestClient.cpp, compiled once rather than in each test that calls the server.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <boost/beast/http/verb.hpp>
#include <nlohmann/json.hpp>

#include "apps/local-server/Database.h"
#include "apps/local-server/LocalServer.h"

namespace local_server_test {

namespace http = boost::beast::http;

struct Reply {
    int status = 0;
    std::string body;
    std::string wwwAuthenticate;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

inline std::string Base64(const std::string& in) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(a[(val >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    if (bits > -6) out.push_back(a[((val << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

inline std::string FreshDataDir(const std::string& name) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("local-server-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir.string();
}

inline local_server::Settings TestSettings(const std::string& dataDir) {
    local_server::Settings s;
    s.port = 0;
    s.tlsPort = 0;
    s.dataDir = dataDir;
    return s;
}

inline local_server::GameTables SampleTables() {
    return local_server::GameTables::Load(std::string(SC_SOURCE_DIR) + "/resources/Datas");
}

class Client {
public:
    explicit Client(uint16_t port) : port_(port) {}

    Reply Request(http::verb method, const std::string& target, const std::string& body = {},
                  const std::string& authorization = {});

    static std::string ServerKey(const std::string& key = "defaultkey") { return "Basic " + Base64(key + ":"); }

    // Authenticates a device and keeps the session; the session reply.
    nlohmann::json LoginDevice(const std::string& deviceId, const std::string& query = "") {
        auto r = Request(http::verb::post, "/v2/account/authenticate/device" + query,
                         nlohmann::json{{"id", deviceId}}.dump(), ServerKey());
        auto j = r.Json();
        if (r.status == 200) token = j.value("token", "");
        return j;
    }

    // An RPC with the payload sent as a JSON string, as the protocol wants.
    Reply RpcRaw(const std::string& id, const std::string& payload) {
        return Request(http::verb::post, "/v2/rpc/" + id, nlohmann::json(payload).dump(), "Bearer " + token);
    }

    // The RPC's result text parsed; null when the call failed.
    nlohmann::json Rpc(const std::string& id, const nlohmann::json& payload = nlohmann::json::object()) {
        auto r = RpcRaw(id, payload.is_string() ? payload.get<std::string>() : payload.dump());
        if (r.status != 200) return nullptr;
        return nlohmann::json::parse(r.Json().value("payload", ""), nullptr, false);
    }

    std::string token;

private:
    uint16_t port_;
};

// Changes the stored blocks of the one player of the server whose data folder is `dataDir`.
inline void EditStoredBlocks(const std::string& dataDir, const std::function<void(nlohmann::json&)>& change) {
    local_server::Database db(dataDir + "/server.db");
    auto blocks = nlohmann::json::parse(db.Text("SELECT blocks FROM records").value_or("{}"));
    change(blocks);
    db.Exec("UPDATE records SET blocks=?", {blocks.dump()});
}

// A started server on a free port with a fresh data folder.
struct RunningServer {
    explicit RunningServer(const std::string& name, bool tls = false)
        : dataDir(FreshDataDir(name)) {
        auto settings = TestSettings(dataDir);
        settings.tlsEnabled = tls;
        server = std::make_unique<local_server::LocalServer>(settings, SampleTables());
        server->Start();
    }
    ~RunningServer() {
        server.reset();
        std::filesystem::remove_all(dataDir);
    }
    Client NewClient() const { return Client(server->Port()); }

    std::string dataDir;
    std::unique_ptr<local_server::LocalServer> server;
};

// GET over TLS, trusting only the certificate in `caFile`, for the name "localhost".
Reply HttpsGet(uint16_t port, const std::string& caFile, const std::string& target);

// A socket of one session; reads and writes text frames.
class Socket {
public:
    Socket(uint16_t port, const std::string& token, const std::string& query = "");
    ~Socket();
    void Send(const std::string& text);
    // The next frame; empty once the server has closed the socket.
    std::string Read();

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace local_server_test
