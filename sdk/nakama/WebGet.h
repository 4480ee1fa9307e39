#pragma once
// One GET of a web service beside the game server (the operator's notice service) on the game-server
// client's network layer: a network thread of its own, TLS with the server's certificate checked, one
// time-out for the whole exchange, and the answer on the main thread. Make it on the main thread
// while an engine Runtime runs.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk::nakama {

namespace detail {
class Core;
}

class WebGet {
public:
    struct Answer {
        // 0 when no answer arrived.
        int Status = 0;
        std::string Body;
        // Empty for a 2xx answer; the failure or "HTTP <status>" otherwise.
        std::string Error;
    };

    WebGet();
    ~WebGet();
    WebGet(const WebGet&) = delete;
    WebGet& operator=(const WebGet&) = delete;

    // Trusts a certificate authority (PEM) beside the system's; before Start.
    void AddCertificateAuthority(std::string pem);
    // "http(s)://host[:port]/path?query", already encoded; false (and no answer) for another address
    // or a certificate authority that cannot be read.
    bool Start(const std::string& url, std::chrono::milliseconds timeout, std::function<void(const Answer&)> done);
    // Stops the exchange; its answer never comes.
    void Abort();

private:
    std::vector<std::string> authorities_;
    std::shared_ptr<bool> live_;
    std::shared_ptr<detail::Core> core_;
};

}  // namespace sdk::nakama
