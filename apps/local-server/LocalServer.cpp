#include "apps/local-server/LocalServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <iostream>
#include <thread>
#include <unordered_map>

#include "apps/local-server/TestCertificate.h"

namespace local_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t kMaxBody = 256 * 1024;
constexpr size_t kMaxFrame = 4096;
constexpr size_t kMaxQueued = 64;

// One open socket of a user, with the queue of frames waiting to be written.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(websocket::stream<beast::tcp_stream> ws, GameService& service, TokenClaims user)
        : ws_(std::move(ws)), service_(service), user_(std::move(user)) {}

    const std::string& userId() const { return user_.uid; }

    void Send(std::string frame) {
        // A peer that reads nothing while 64 frames wait is dropped rather than buffered without end.
        if (outbox_.size() >= kMaxQueued) return Close();
        outbox_.push_back(std::move(frame));
        if (outbox_.size() == 1) asio::co_spawn(ws_.get_executor(), Write(shared_from_this()), asio::detached);
    }

    awaitable<void> Run() {
        ws_.read_message_max(kMaxFrame);
        beast::flat_buffer buffer;
        for (;;) {
            buffer.clear();
            co_await ws_.async_read(buffer, use_awaitable);
            if (!ws_.got_text()) co_return Close();
            std::string text = beast::buffers_to_string(buffer.data());
            if (!Handle(text)) co_return Close();
        }
    }

private:
    static awaitable<void> Write(std::shared_ptr<SocketSession> self) {
        try {
            while (!self->outbox_.empty()) {
                self->ws_.text(true);
                co_await self->ws_.async_write(asio::buffer(self->outbox_.front()), use_awaitable);
                self->outbox_.pop_front();
            }
        } catch (const std::exception&) {
            self->outbox_.clear();
        }
    }

    void Close() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    static void Error(nlohmann::json& out, int code, const std::string& message) {
        nlohmann::json e = {{"message", message}};
        if (code) e["code"] = code;
        out["error"] = e;
    }

    // One envelope; false when the socket must close.
    bool Handle(const std::string& text) {
        auto env = nlohmann::json::parse(text, nullptr, false);
        if (!env.is_object()) return false;
        nlohmann::json out = nlohmann::json::object();
        if (env.contains("cid")) {
            if (!env["cid"].is_string()) return false;
            out["cid"] = env["cid"];
        }
        std::string message;
        for (auto& [k, v] : env.items())
            if (k != "cid") {
                if (!message.empty()) return false;
                message = k;
            }
        if (message.empty()) {
            Error(out, 2, "Missing message");
            Send(out.dump());
            return true;
        }
        if (message == "ping") {
            out["pong"] = nlohmann::json::object();
            Send(out.dump());
            return true;
        }
        if (message == "pong") return true;
        if (message != "rpc") {
            Error(out, 1, "Unrecognized message");
            Send(out.dump());
            return false;
        }
        auto& rpc = env["rpc"];
        if (!rpc.is_object()) return false;
        for (auto& [k, v] : rpc.items())
            if ((k != "id" && k != "payload" && k != "http_key") || !v.is_string()) return false;
        std::string id = rpc.value("id", "");
        if (id.empty()) {
            Error(out, 3, "RPC ID must be set");
            Send(out.dump());
            return true;
        }
        try {
            std::string result = service_.SocketRpc(user_, id, rpc.value("payload", ""));
            nlohmann::json reply = {{"id", id}};
            if (!result.empty()) reply["payload"] = result;
            out["rpc"] = reply;
        } catch (const RpcError& e) {
            Error(out, e.code == 5 && e.message == "RPC function not found" ? 6 : 7, e.message);
        } catch (const std::exception& e) {
            Error(out, 0, "internal error");
        }
        Send(out.dump());
        return true;
    }

    websocket::stream<beast::tcp_stream> ws_;
    GameService& service_;
    TokenClaims user_;
    std::deque<std::string> outbox_;
};

HttpRequest ToRequest(const http::request<http::string_body>& req) {
    return {std::string(req.method_string()), std::string(req.target()),
            std::string(req[http::field::authorization]), req.body()};
}

template <class Body>
void Common(http::response<Body>& res, unsigned version, bool keepAlive) {
    res.version(version);
    res.keep_alive(keepAlive);
    res.set(http::field::server, "local-server");
    res.set(http::field::access_control_allow_origin, "*");
}

http::response<http::string_body> ToResponse(const HttpResponse& r, const http::request<http::string_body>& req) {
    http::response<http::string_body> res{static_cast<http::status>(r.status), req.version()};
    Common(res, req.version(), req.keep_alive());
    res.set(http::field::content_type, r.contentType);
    if (!r.wwwAuthenticate.empty()) res.set(http::field::www_authenticate, r.wwwAuthenticate);
    res.body() = r.body;
    res.prepare_payload();
    return res;
}

}  // namespace

struct LocalServer::Impl {
    Impl(Settings settings, GameTables tables) : service(std::move(settings), std::move(tables)) {}

    asio::io_context ioc{1};
    GameService service;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<tcp::acceptor> tlsAcceptor;
    std::unique_ptr<asio::ssl::context> tls;
    std::thread thread;
    std::unordered_multimap<std::string, std::weak_ptr<SocketSession>> sockets;

    template <class Stream>
    awaitable<void> ServeHttp(Stream& stream) {
        beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(kMaxBody);
            beast::error_code ec;
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
            if (ec == http::error::body_limit) {
                http::response<http::string_body> res{http::status::payload_too_large, 11};
                Common(res, 11, false);
                res.body() = R"({"code":3,"message":"Request body too large"})";
                res.prepare_payload();
                co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
                co_return;
            }
            if (ec) co_return;
            auto req = parser.release();
            std::string target(req.target());
            std::string path = target.substr(0, target.find('?'));
            if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
                if (websocket::is_upgrade(req) && path == "/ws") {
                    co_await Upgrade(stream, std::move(req), target);
                    co_return;
                }
            }
            auto res = ToResponse(service.Handle(ToRequest(req)), req);
            co_await http::async_write(stream, res, use_awaitable);
            if (!req.keep_alive()) co_return;
        }
    }

    awaitable<void> Upgrade(beast::tcp_stream& stream, http::request<http::string_body> req, const std::string& target) {
        auto q = target.find('?');
        std::string query = q == std::string::npos ? "" : target.substr(q + 1);
        std::string token, format = "json", status;
        std::stringstream ss(query);
        std::string part;
        while (std::getline(ss, part, '&')) {
            auto eq = part.find('=');
            std::string k = part.substr(0, eq), v = eq == std::string::npos ? "" : part.substr(eq + 1);
            if (k == "token") token = v;
            if (k == "format") format = v;
            if (k == "status") status = v;
        }
        std::string auth(req[http::field::authorization]);
        if (token.empty() && auth.rfind("Bearer ", 0) == 0) token = auth.substr(7);
        auto user = token.empty() ? std::nullopt : service.CheckAccessToken(token);
        if (!user || format != "json") {
            http::response<http::string_body> res{user ? http::status::bad_request : http::status::unauthorized,
                                                  req.version()};
            Common(res, req.version(), false);
            res.set(http::field::content_type, "text/plain");
            res.body() = user ? "Invalid format" : "Missing or invalid token";
            res.prepare_payload();
            beast::error_code ec;
            co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
            co_return;
        }
        websocket::stream<beast::tcp_stream> ws(std::move(stream));
        beast::get_lowest_layer(ws).expires_never();
        // Pings every half of the idle time; a peer that answers none for the whole of it is dropped.
        websocket::stream_base::timeout opt{std::chrono::seconds(30), std::chrono::seconds(30), true};
        ws.set_option(opt);
        co_await ws.async_accept(req, use_awaitable);
        auto session = std::make_shared<SocketSession>(std::move(ws), service, *user);
        sockets.emplace(user->uid, session);
        if (status == "true") {
            // Marked online: the socket's own presence comes first.
            nlohmann::json presence = {{"user_id", user->uid}, {"session_id", user->tid}, {"username", user->usn}};
            session->Send(nlohmann::json{{"status_presence_event", {{"joins", {presence}}}}}.dump());
        }
        try {
            co_await session->Run();
        } catch (const std::exception&) {
        }
        for (auto it = sockets.begin(); it != sockets.end();)
            it = it->second.expired() || it->second.lock() == session ? sockets.erase(it) : std::next(it);
    }

    awaitable<void> ServePlain(tcp::socket socket) {
        beast::tcp_stream stream(std::move(socket));
        try {
            co_await ServeHttp(stream);
        } catch (const std::exception&) {
        }
    }

    awaitable<void> ServeTls(tcp::socket socket) {
        try {
            beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *tls);
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
            co_await stream.async_handshake(asio::ssl::stream_base::server, use_awaitable);
            beast::get_lowest_layer(stream).expires_never();
            co_await ServeHttp(stream);
            beast::error_code ec;
            co_await stream.async_shutdown(asio::redirect_error(use_awaitable, ec));
        } catch (const std::exception&) {
        }
    }

    awaitable<void> Accept(tcp::acceptor& acceptor, bool secure) {
        for (;;) {
            beast::error_code ec;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, ec));
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
            if (ec) continue;
            if (secure) asio::co_spawn(ioc, ServeTls(std::move(socket)), asio::detached);
            else asio::co_spawn(ioc, ServePlain(std::move(socket)), asio::detached);
        }
    }

    std::unique_ptr<tcp::acceptor> Bind(const std::string& host, uint16_t port) {
        tcp::endpoint endpoint(asio::ip::make_address(host), port);
        auto a = std::make_unique<tcp::acceptor>(ioc);
        a->open(endpoint.protocol());
        a->set_option(asio::socket_base::reuse_address(true));
        a->bind(endpoint);
        a->listen();
        return a;
    }
};

LocalServer::LocalServer(Settings settings, GameTables tables)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(tables))) {}

LocalServer::~LocalServer() { Stop(); }

void LocalServer::Start() {
    const Settings& s = impl_->service.settings();
    try {
        impl_->acceptor = impl_->Bind(s.host, s.port);
        if (s.tlsEnabled) {
            auto files = EnsureTestCertificate(s.dataDir);
            impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            impl_->tls->use_certificate_chain_file(files.certificate);
            impl_->tls->use_private_key_file(files.privateKey, asio::ssl::context::pem);
            impl_->tlsAcceptor = impl_->Bind(s.host, s.tlsPort);
        }
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error(std::string("cannot listen: ") + e.what());
    }
    impl_->service.SetPublicUrl("http://" + s.host + ":" + std::to_string(Port()));
    Impl* impl = impl_.get();
    impl_->service.SetPushHook([impl](const Push& push) {
        nlohmann::json frame = {{"notifications", {{"notifications", nlohmann::json::array({push.notification})}}}};
        std::string text = frame.dump();
        asio::post(impl->ioc, [impl, user = push.userId, text] {
            auto [it, end] = impl->sockets.equal_range(user);
            for (; it != end; ++it)
                if (auto s = it->second.lock()) s->Send(text);
        });
    });
    asio::co_spawn(impl_->ioc, impl_->Accept(*impl_->acceptor, false), asio::detached);
    if (impl_->tlsAcceptor) asio::co_spawn(impl_->ioc, impl_->Accept(*impl_->tlsAcceptor, true), asio::detached);
    impl_->thread = std::thread([impl] { impl->ioc.run(); });
}

void LocalServer::Stop() {
    if (!impl_) return;
    impl_->service.SetPushHook(nullptr);
    impl_->ioc.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void LocalServer::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

uint16_t LocalServer::Port() const { return impl_->acceptor ? impl_->acceptor->local_endpoint().port() : 0; }
uint16_t LocalServer::TlsPort() const { return impl_->tlsAcceptor ? impl_->tlsAcceptor->local_endpoint().port() : 0; }
GameService& LocalServer::Service() { return impl_->service; }

}  // namespace local_server
