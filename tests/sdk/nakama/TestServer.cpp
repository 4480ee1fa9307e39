#include "sdk/nakama/TestServer.h"

#include <fstream>
#include <sstream>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace sc::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

auto Checked(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

std::string ReadFile(const std::string& name) {
    std::ifstream in(std::string(SC_SOURCE_DIR) + "/tests/sdk/nakama/certs/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ServerRequest ToRequest(const http::request<http::string_body>& request) {
    ServerRequest out;
    out.Method = std::string(request.method_string());
    out.Target = std::string(request.target());
    out.Path = out.Target.substr(0, out.Target.find('?'));
    out.Authorization = std::string(request[http::field::authorization]);
    out.Body = request.body();
    return out;
}

}  // namespace

struct TestServer::Peer {
    virtual ~Peer() = default;
    virtual void Send(std::string text) = 0;
    virtual void Ping() = 0;
};

struct PeerAccess {
    template <class Stream>
    struct WsPeer : TestServer::Peer, std::enable_shared_from_this<WsPeer<Stream>> {
        websocket::stream<Stream> ws;
        TestServer* server;
        std::vector<std::string> outbox;
        bool writing = false;

        WsPeer(Stream&& stream, TestServer* owner) : ws(std::move(stream)), server(owner) {}

        void Send(std::string text) override {
            asio::post(ws.get_executor(), [self = this->shared_from_this(), text = std::move(text)] {
                self->outbox.push_back(text);
                self->Flush();
            });
        }
        void Ping() override {
            asio::post(ws.get_executor(), [self = this->shared_from_this()] {
                self->ws.async_ping({}, [self](beast::error_code) {});
            });
        }
        void Flush() {
            if (writing || outbox.empty()) return;
            writing = true;
            auto text = std::make_shared<std::string>(outbox.front());
            outbox.erase(outbox.begin());
            ws.text(true);
            ws.async_write(asio::buffer(*text), [self = this->shared_from_this(), text](beast::error_code ec, std::size_t) {
                self->writing = false;
                if (!ec) self->Flush();
            });
        }
    };

    template <class Stream>
    static asio::awaitable<void> RunSocket(TestServer* server, Stream stream, http::request<http::string_body> request) {
        auto peer = std::make_shared<WsPeer<Stream>>(std::move(stream), server);
        peer->ws.control_callback([server](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::pong) ++server->pongs_;
        });
        beast::error_code ec;
        co_await peer->ws.async_accept(request, Checked(ec));
        if (ec) co_return;
        {
            std::lock_guard lock(server->mutex_);
            server->peers_.push_back(peer);
        }
        while (!server->ReadSockets) {
            asio::steady_timer wait(co_await asio::this_coro::executor, std::chrono::milliseconds(5));
            co_await wait.async_wait(Checked(ec));
            if (!beast::get_lowest_layer(peer->ws).socket().is_open()) co_return;
        }
        beast::flat_buffer buffer;
        for (;;) {
            buffer.clear();
            co_await peer->ws.async_read(buffer, Checked(ec));
            if (ec) break;
            const std::string text = beast::buffers_to_string(buffer.data());
            {
                std::lock_guard lock(server->mutex_);
                server->frames_.push_back(text);
            }
            if (server->OnFrame) {
                if (auto reply = server->OnFrame(text)) peer->Send(*reply);
            }
        }
    }

    template <class Stream>
    static asio::awaitable<void> Serve(TestServer* server, Stream stream) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        for (;;) {
            http::request<http::string_body> request;
            co_await http::async_read(stream, buffer, request, Checked(ec));
            if (ec) co_return;
            ServerRequest seen = ToRequest(request);
            if (websocket::is_upgrade(request)) {
                const int status = server->AcceptSocket ? server->AcceptSocket(seen) : 101;
                {
                    std::lock_guard lock(server->mutex_);
                    server->requests_.push_back(seen);
                }
                if (status == 0) co_return;
                if (status == 101) {
                    co_await RunSocket(server, std::move(stream), std::move(request));
                    co_return;
                }
                http::response<http::string_body> refused{static_cast<http::status>(status), 11};
                refused.body() = "Missing or invalid token";
                refused.prepare_payload();
                co_await http::async_write(stream, refused, Checked(ec));
                co_return;
            }
            {
                std::lock_guard lock(server->mutex_);
                server->requests_.push_back(seen);
            }
            ServerReply reply = server->handler_ ? server->handler_(seen) : ServerReply{};
            if (reply.Drop) co_return;
            if (reply.Hang) {
                asio::steady_timer wait(co_await asio::this_coro::executor, std::chrono::hours(1));
                co_await wait.async_wait(Checked(ec));
                co_return;
            }
            http::response<http::string_body> response{static_cast<http::status>(reply.Status), request.version()};
            response.set(http::field::content_type, "application/json");
            response.body() = reply.Body;
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            co_await http::async_write(stream, response, Checked(ec));
            if (ec || !request.keep_alive()) co_return;
        }
    }
};

TestServer::TestServer(Handler handler, std::optional<std::pair<std::string, std::string>> tls)
    : handler_(std::move(handler)), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    if (tls) {
        tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        tls_->use_certificate_chain(asio::buffer(tls->first));
        tls_->use_private_key(asio::buffer(tls->second), asio::ssl::context::pem);
    }
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

TestServer::~TestServer() {
    asio::post(io_, [this] {
        beast::error_code ec;
        acceptor_.close(ec);
    });
    io_.stop();
    thread_.join();
}

void TestServer::Accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        if (tls_) {
            auto run = [](TestServer* server, tcp::socket socket) -> asio::awaitable<void> {
                beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *server->tls_);
                beast::error_code ec;
                co_await stream.async_handshake(asio::ssl::stream_base::server, Checked(ec));
                if (ec) co_return;
                co_await PeerAccess::Serve(server, std::move(stream));
            };
            asio::co_spawn(io_, run(this, std::move(socket)), asio::detached);
        } else {
            asio::co_spawn(io_, PeerAccess::Serve(this, beast::tcp_stream(std::move(socket))), asio::detached);
        }
        Accept();
    });
}

std::vector<ServerRequest> TestServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int TestServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& request : requests_) count += request.Path == path ? 1 : 0;
    return count;
}

void TestServer::Push(const std::string& text) {
    std::lock_guard lock(mutex_);
    for (auto& weak : peers_) {
        if (auto peer = weak.lock()) peer->Send(text);
    }
}

void TestServer::Ping() {
    std::lock_guard lock(mutex_);
    for (auto& weak : peers_) {
        if (auto peer = weak.lock()) peer->Ping();
    }
}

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
