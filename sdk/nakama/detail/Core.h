#pragma once
// Internal: what a client and its sockets share: the server's address and key, the network thread
// with its io_context, the TLS settings, the main-thread queue answers travel through, and one HTTP
// exchange with its time-out and retries. Coroutines on the network thread hold it by raw pointer
// only: it is destroyed on the main thread, which stops the thread and drops their frames first.

#include <utility>  // before asio: its awaitable uses std::exchange

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/verb.hpp>

#include "engine/base/MainThreadQueue.h"
#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/RetryPolicy.h"
#include "sdk/nakama/Session.h"

namespace sdk::nakama::detail {

struct HttpRequest {
    boost::beast::http::verb Method = boost::beast::http::verb::get;
    // Path and query, already encoded.
    std::string Target;
    // The whole header value ("Basic …" or "Bearer …"); never logged.
    std::string Authorization;
    std::string Body;
};

struct HttpResult {
    int Status = 0;
    std::string Body;
    // Set when no answer arrived (network failure, time-out).
    std::optional<ApiResponseError> Failure;
};

class Core {
public:
    Core(std::string scheme, std::string host, int port, std::string serverKey);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    const std::string& host() const { return host_; }
    const std::string& port() const { return port_; }
    bool tls() const { return tls_; }
    const std::string& serverKey() const { return serverKey_; }
    boost::asio::io_context& io() { return io_; }
    boost::asio::ssl::context& tlsContext() { return tlsContext_; }

    // Settings; read by the network thread at each call.
    std::atomic<std::int64_t> timeoutMs{120000};
    void SetRetryPolicy(const RetryPolicy& policy);
    RetryPolicy retryPolicy();
    bool AddCertificateAuthority(const std::string& pem);
    void SetClock(std::function<std::int64_t()> unixSeconds);
    std::int64_t Now();

    // The newest session seen for a user, so that a call made with a session the client has since
    // refreshed uses the new tokens.
    Session Latest(const Session& session);
    void Remember(const Session& session);

    // Runs `task` on the main thread at the next frame.
    void ToMain(std::function<void()> task);
    // Calls started on the main thread whose answer has not run there yet.
    std::atomic<int> pending{0};
    // Starts a call's coroutine on the network thread, counted in `pending` until its answer (posted
    // before it ends) has run on the main thread.
    template <class Awaitable>
    void Spawn(Awaitable task) {
        ++pending;
        boost::asio::co_spawn(io_, std::move(task), [this](std::exception_ptr) { ToMain([this] { --pending; }); });
    }

    // One exchange, all of it within the time-out. Network thread.
    boost::asio::awaitable<HttpResult> Exchange(const HttpRequest& request);
    // As Exchange; a GET that found no server, or a server that said it is unavailable, is tried
    // again by the retry policy.
    boost::asio::awaitable<HttpResult> ExchangeWithRetries(const HttpRequest& request);
    // Waits on the network thread.
    boost::asio::awaitable<void> Sleep(std::chrono::milliseconds wait);
    std::chrono::milliseconds RetryDelay(int attempt);

    // Prepares a TLS connection to the host: server name and certificate check by name or address.
    bool PrepareTls(void* sslHandle);

    // "Basic base64(key:)".
    std::string BasicAuthorization() const;

    // A failure in the client's one form: code 4 for a time-out, 14 when the server was not reached.
    static ApiResponseError TransportError(const std::string& what, bool timedOut);

private:
    std::string host_;
    std::string port_;
    bool tls_;
    std::string serverKey_;
    boost::asio::ssl::context tlsContext_;
    std::shared_ptr<engine::MainThreadQueue> main_;
    std::mutex mutex_;
    RetryPolicy retry_;
    std::function<std::int64_t()> clock_;
    std::map<std::string, Session> latest_;
    std::mt19937 random_;
    // Last, so that they go first: the thread stops, then the frames it would have resumed.
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::thread thread_;
};

// Percent-encodes a path segment or query value.
std::string UrlEncode(const std::string& text);

}  // namespace sdk::nakama::detail
