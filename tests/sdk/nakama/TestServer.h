#pragma once
// A small game server inside the test, on 127.0.0.1 and a free port: answers HTTP requests through a
// handler, records what it was sent, and holds WebSocket peers on /ws that the test pushes to.

#include <utility>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "tests/sdk/nakama/TestToken.h"

namespace sc::test {

struct ServerRequest {
    std::string Method;
    std::string Target;  // path and query
    std::string Path;
    std::string Authorization;
    std::string Body;
};

struct ServerReply {
    int Status = 200;
    std::string Body = "{}";
    // Close the connection without an answer (a server killed mid-call).
    bool Drop = false;
    // Never answer (a server that hangs).
    bool Hang = false;
};

class TestServer {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;

    // With certificate and key (PEM) it speaks TLS.
    explicit TestServer(Handler handler, std::optional<std::pair<std::string, std::string>> tls = std::nullopt);
    ~TestServer();

    int port() const { return port_; }
    std::vector<ServerRequest> Requests() const;
    int Count(const std::string& path) const;

    // The /ws upgrade: the status to answer (101 accepts, 0 drops the connection); the default accepts.
    std::function<int(const ServerRequest&)> AcceptSocket;
    // Each text frame a peer sent; the return value, when set, is sent back.
    std::function<std::optional<std::string>(const std::string&)> OnFrame;
    // When false, accepted peers are not read from (so their pings go unanswered).
    std::atomic<bool> ReadSockets{true};

    // Sends a text frame to every open peer.
    void Push(const std::string& text);
    // Sends a ping control frame to every open peer.
    void Ping();
    int Pongs() const { return pongs_; }
    int OpenSockets() const;
    std::vector<std::string> Frames() const;

    struct Peer;

private:
    void Accept();

    Handler handler_;
    std::unique_ptr<boost::asio::ssl::context> tls_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<ServerRequest> requests_;
    std::vector<std::string> frames_;
    std::vector<std::weak_ptr<Peer>> peers_;
    std::atomic<int> pongs_{0};
    std::thread thread_;

    friend struct PeerAccess;
};

// PEM texts of the test CA and of a server certificate it signed for 127.0.0.1 and localhost.
std::string TestCaPem();
std::string TestServerCertPem();
std::string TestServerKeyPem();
// A certificate the test CA signed for another name only.
std::string OtherNameCertPem();
std::string OtherNameKeyPem();
// A certificate for 127.0.0.1 that no authority signed.
std::string SelfSignedCertPem();
std::string SelfSignedKeyPem();

}  // namespace sc::test
