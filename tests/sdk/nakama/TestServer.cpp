/*
 * Runs a local server on one background thread that drives io_. The constructor binds the port,
 * queues the first accept and then starts the thread; each accepted socket gets its own coroutine,
 * with or without TLS. The test's thread reads the recorded requests, frames and peers under
 * mutex_ and receives copies or counts.
 */
#include "sdk/nakama/TestServer.h"

#include <fstream>
#include <sstream>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "tests/sdk/nakama/TestServer.Serve.h"

namespace sc::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

// A file that cannot be opened yields an empty string, not an exception.
std::string ReadFile(const std::string& name) {
    std::ifstream in(std::string(SC_SOURCE_DIR) + "/tests/sdk/nakama/certs/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ServerRequest ToRequest(const http::request<http::string_body>& request) {
    ServerRequest out;
    out.Method = std::string(request.method_string());
    out.Target = std::string(request.target());
    // "/a/b?x=1" gives the path "/a/b"; without a '?', find returns npos and substr keeps the
    // whole target.
    out.Path = out.Target.substr(0, out.Target.find('?'));
    out.Authorization = std::string(request[http::field::authorization]);
    out.Body = request.body();
    return out;
}

// Suspends the calling coroutine without blocking the server thread; a cancelled timer ends the
// wait without throwing.
asio::awaitable<void> Wait(std::chrono::milliseconds time) {
    asio::steady_timer wait(co_await asio::this_coro::executor, time);
    beast::error_code ec;
    co_await wait.async_wait(asio::redirect_error(asio::use_awaitable, ec));
}

// Port 0 lets the system pick a free port, which is read back below, before the thread starts.
TestServer::TestServer(Handler handler, std::optional<std::pair<std::string, std::string>> tls)
    : handler_(std::move(handler)), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    if (tls) {
        tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        tls_->use_certificate_chain(asio::buffer(tls->first));
        tls_->use_private_key(asio::buffer(tls->second), asio::ssl::context::pem);
    }
    // Must come before run(), which returns at once when the io_context has no work.
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

TestServer::~TestServer() {
    asio::post(io_, [this] {
        beast::error_code ec;
        acceptor_.close(ec);
    });
    // stop() makes run() return even with operations pending, and the join keeps handlers from
    // running while the members are destroyed.
    io_.stop();
    thread_.join();
}

// Takes one connection and then queues the next accept; an error ends the chain.
void TestServer::Accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        if (tls_) {
            asio::co_spawn(io_, ServeTls(this, std::move(socket), *tls_), asio::detached);
        } else {
            asio::co_spawn(io_, ServePlain(this, std::move(socket)), asio::detached);
        }
        Accept();
    });
}

std::vector<ServerRequest> TestServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Compares paths without their query, so "/a?x=1" and "/a?x=2" both count for "/a".
int TestServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& request : requests_) count += request.Path == path ? 1 : 0;
    return count;
}

void TestServer::Push(const std::string& text) {
    std::lock_guard lock(mutex_);
    for (auto& weak : peers_) {
        // The list holds weak pointers, so a peer that is gone fails to lock and is skipped.
        if (auto peer = weak.lock()) peer->Send(text);
    }
}

void TestServer::Ping() {
    std::lock_guard lock(mutex_);
    for (auto& weak : peers_) {
        if (auto peer = weak.lock()) peer->Ping();
    }
}

// Counts peer objects that are still owned somewhere: three entries with one expired give 2.
int TestServer::OpenSockets() const {
    std::lock_guard lock(mutex_);
    int open = 0;
    for (auto& weak : peers_) open += weak.expired() ? 0 : 1;
    return open;
}

std::vector<std::string> TestServer::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::string TestCaPem() { return ReadFile("ca.pem"); }
std::string TestServerCertPem() { return ReadFile("server.pem"); }
std::string TestServerKeyPem() { return ReadFile("server.key"); }
std::string OtherNameCertPem() { return ReadFile("other.pem"); }
std::string OtherNameKeyPem() { return ReadFile("other.key"); }
std::string SelfSignedCertPem() { return ReadFile("self.pem"); }
std::string SelfSignedKeyPem() { return ReadFile("self.key"); }

}  // namespace sc::test
