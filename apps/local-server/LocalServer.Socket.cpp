#include <chrono>
#include <exception>
#include <sstream>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "apps/local-server/LocalServer.Http.h"
#include "apps/local-server/LocalServer.Socket.h"

namespace local_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t kMaxFrame = 4096;
constexpr size_t kMaxQueued = 64;

}  // namespace

SocketSession::SocketSession(Stream stream, GameService& service, TokenClaims user)
    : ws_(std::move(stream)), service_(service), user_(std::move(user)) {
    ws_.next_layer().Tcp().expires_never();
    // Pings every half of the idle time; a peer that answers none for the whole of it is dropped.
    websocket::stream_base::timeout opt{std::chrono::seconds(30), std::chrono::seconds(30), true};
    ws_.set_option(opt);
}

SocketSession::~SocketSession() = default;

void SocketSession::Send(std::string frame) {
    // A peer that reads nothing while 64 frames wait is dropped rather than buffered without end.
    if (outbox_.size() >= kMaxQueued) return Close();
    outbox_.push_back(std::move(frame));
    if (outbox_.size() == 1) asio::co_spawn(ws_.get_executor(), Write(shared_from_this()), asio::detached);
}

awaitable<void> SocketSession::Run() {
    ws_.read_message_max(kMaxFrame);
    beast::flat_buffer buffer;
    for (;;) {
        buffer.clear();
        // Awaited into a variable: GCC 12 miscompiles a co_await inside an if condition (the run traps).
        const boost::system::error_code failed = co_await ReadFrame(buffer);
        if (failed) co_return;
        if (!ws_.got_text()) co_return Close();
        std::string text = beast::buffers_to_string(buffer.data());
        if (!Handle(text)) co_return Close();
    }
}

awaitable<void> SocketSession::Write(std::shared_ptr<SocketSession> self) {
    while (!self->outbox_.empty()) {
        const boost::system::error_code failed = co_await self->WriteFrame(self->outbox_.front());
        if (failed) {
            self->outbox_.clear();
            co_return;
        }
        self->outbox_.pop_front();
    }
}

void SocketSession::Close() {
    beast::error_code ignored;
    ws_.next_layer().Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
    ws_.next_layer().Tcp().socket().close(ignored);
}

namespace {

void Error(nlohmann::json& out, int code, const std::string& message) {
    nlohmann::json e = {{"message", message}};
    if (code) e["code"] = code;
    out["error"] = e;
}

}  // namespace

bool SocketSession::Handle(const std::string& text) {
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


void Sockets::Add(const std::string& user, const std::shared_ptr<SocketSession>& session) {
    sockets_.emplace(user, session);
}

void Sockets::Remove(const std::shared_ptr<SocketSession>& session) {
    for (auto it = sockets_.begin(); it != sockets_.end();)
        it = it->second.expired() || it->second.lock() == session ? sockets_.erase(it) : std::next(it);
}

void Sockets::Send(const std::string& user, const std::string& text) {
    auto [it, end] = sockets_.equal_range(user);
    for (; it != end; ++it)
        if (auto s = it->second.lock()) s->Send(text);
}

awaitable<void> Upgrade(Stream& stream, HttpRequestMessage req, const std::string& target,
                        GameService& service, Sockets& sockets) {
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
        HttpResponseMessage res{user ? http::status::bad_request : http::status::unauthorized, req.version()};
        SetCommonHeaders(res, req.version(), false);
        res.set(http::field::content_type, "text/plain");
        res.body() = user ? "Invalid format" : "Missing or invalid token";
        res.prepare_payload();
        co_await WriteResponse(stream, res);
        co_return;
    }
    auto session = std::make_shared<SocketSession>(std::move(stream), service, *user);
    const boost::system::error_code refused = co_await session->Accept(req);
    if (refused) co_return;
    sockets.Add(user->uid, session);
    if (status == "true") {
        // Marked online: the socket's own presence comes first.
        nlohmann::json presence = {{"user_id", user->uid}, {"session_id", user->tid}, {"username", user->usn}};
        session->Send(nlohmann::json{{"status_presence_event", {{"joins", {presence}}}}}.dump());
    }
    try {
        co_await session->Run();
    } catch (const std::exception&) {
    }
    sockets.Remove(session);
}

}  // namespace local_server
