#include "sdk/nakama/detail/Core.h"  // first: asio needs <utility> ahead of it

#include "sdk/nakama/Socket.h"

#include <deque>
#include <map>
#include <type_traits>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/base/Debug.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/detail/Json.h"

namespace sdk::nakama {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using nlohmann::json;

namespace detail {

namespace {

auto Checked(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

// What the server may send in one frame; more is refused.
constexpr std::size_t kMaxIncomingBytes = 1024 * 1024;

// One open WebSocket, plain or over TLS.
class Connection {
public:
    virtual ~Connection() = default;
    virtual asio::awaitable<std::optional<ApiResponseError>> Open(Core& core, const std::string& target,
                                                                  std::chrono::milliseconds timeout,
                                                                  std::chrono::milliseconds keepAlive) = 0;
    virtual asio::awaitable<beast::error_code> Write(const std::string& frame) = 0;
    virtual asio::awaitable<beast::error_code> Read(beast::flat_buffer& buffer) = 0;
    virtual asio::awaitable<void> Close() = 0;
    // Drops the connection at once; what is pending ends with an error.
    virtual void Abort() = 0;
};

template <class Next>
class ConnectionOver : public Connection {
public:
    template <class... Args>
    explicit ConnectionOver(Args&&... args) : ws_(std::forward<Args>(args)...) {}

    asio::awaitable<std::optional<ApiResponseError>> Open(Core& core, const std::string& target,
                                                          std::chrono::milliseconds timeout,
                                                          std::chrono::milliseconds keepAlive) override {
        const auto start = std::chrono::steady_clock::now();
        auto failed = [&](const beast::error_code& ec, const char* step) -> std::optional<ApiResponseError> {
            const bool timedOut = ec == beast::error::timeout || std::chrono::steady_clock::now() - start >= timeout;
            return Core::TransportError(std::string("socket ") + step + ": " + ec.message(), timedOut);
        };
        beast::error_code ec;
        tcp::resolver resolver(co_await asio::this_coro::executor);
        auto endpoints = co_await resolver.async_resolve(core.host(), core.port(), Checked(ec));
        if (ec) co_return failed(ec, "resolve");
        auto& tcpLayer = beast::get_lowest_layer(ws_);
        tcpLayer.expires_after(timeout);
        co_await tcpLayer.async_connect(endpoints, Checked(ec));
        if (ec) co_return failed(ec, "connect");
        if constexpr (!std::is_same_v<Next, beast::tcp_stream>) {
            if (!core.PrepareTls(ws_.next_layer().native_handle())) {
                co_return Core::TransportError("cannot check the server's certificate name", false);
            }
            co_await ws_.next_layer().async_handshake(asio::ssl::stream_base::client, Checked(ec));
            if (ec) co_return failed(ec, "TLS handshake");
        }
        tcpLayer.expires_never();
        const auto left = std::max(std::chrono::milliseconds(1),
                                   timeout - std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - start));
        ws_.set_option(websocket::stream_base::timeout{left, keepAlive, true});
        ws_.read_message_max(kMaxIncomingBytes);
        websocket::response_type response;
        co_await ws_.async_handshake(response, core.host() + ":" + core.port(), target, Checked(ec));
        if (ec) {
            const int status = static_cast<int>(response.result_int());
            if (status >= 400) {
                // The server turned the token down before the upgrade.
                std::string message = response.body().empty() ? "Missing or invalid token" : response.body();
                co_return ApiResponseError{status, status == 401 ? 16 : 3, message};
            }
            co_return failed(ec, "handshake");
        }
        ws_.set_option(websocket::stream_base::timeout{timeout, keepAlive, true});
        ws_.text(true);
        co_return std::nullopt;
    }

    asio::awaitable<beast::error_code> Write(const std::string& frame) override {
        beast::error_code ec;
        co_await ws_.async_write(asio::buffer(frame), Checked(ec));
        co_return ec;
    }

    asio::awaitable<beast::error_code> Read(beast::flat_buffer& buffer) override {
        beast::error_code ec;
        co_await ws_.async_read(buffer, Checked(ec));
        if (!ec && !ws_.got_text()) ec = websocket::error::bad_data_frame;
        co_return ec;
    }

    asio::awaitable<void> Close() override {
        beast::error_code ec;
        co_await ws_.async_close(websocket::close_code::normal, Checked(ec));
    }

    void Abort() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    websocket::stream<Next> ws_;
};

}  // namespace

// Main thread only: the Socket events go to, cleared when it goes so that late events reach nobody.
// Events travel with this rather than the state, so that the state (and its connection) never ends
// on the main thread after the network thread is gone.
struct OwnerLink {
    Socket* owner = nullptr;
};

struct SocketState : std::enable_shared_from_this<SocketState> {
    Core* core = nullptr;
    std::shared_ptr<OwnerLink> link = std::make_shared<OwnerLink>();
    std::atomic<bool> connected{false};
    std::atomic<std::int64_t> keepAliveMs{std::chrono::milliseconds(Socket::kDefaultKeepAlive).count()};

    // Network thread only.
    std::shared_ptr<Connection> connection;
    std::uint64_t generation = 0;
    bool connecting = false;
    std::deque<std::string> outbox;
    bool writing = false;
    std::map<std::string, IClient::RpcCallback> pending;
    std::uint64_t nextCid = 0;

    template <class F>
    void ToOwner(F raise) {
        core->ToMain([link = link, raise = std::move(raise)] {
            if (link->owner) raise(*link->owner);
        });
    }

    void Answer(IClient::RpcCallback done, RpcAnswer answer) {
        if (done) core->ToMain([done = std::move(done), answer = std::move(answer)] { done(answer); });
    }

    asio::awaitable<void> Connect(std::string target, std::chrono::milliseconds timeout, Socket::ConnectCallback done) {
        auto finish = [&](std::optional<ApiResponseError> error) {
            if (done) core->ToMain([done, error] { done(error); });
        };
        if (connected || connecting) {
            finish(std::nullopt);
            co_return;
        }
        connecting = true;
        std::optional<ApiResponseError> error;
        std::shared_ptr<Connection> opened;
        const int retries = core->retryPolicy().MaxRetries;
        for (int attempt = 0;; ++attempt) {
            auto executor = co_await asio::this_coro::executor;
            if (core->tls()) {
                opened = std::make_shared<ConnectionOver<beast::ssl_stream<beast::tcp_stream>>>(executor, core->tlsContext());
            } else {
                opened = std::make_shared<ConnectionOver<beast::tcp_stream>>(executor);
            }
            error = co_await opened->Open(*core, target, timeout, std::chrono::milliseconds(keepAliveMs.load()));
            // A refused token stays refused.
            if (!error || error->StatusCode != 0 || attempt >= retries) break;
            co_await core->Sleep(core->RetryDelay(attempt));
        }
        connecting = false;
        if (error) {
            engine::Debug::LogWarning("Nakama: socket connect failed: " + std::to_string(error->StatusCode) + " " +
                                      error->Message);
            finish(error);
            co_return;
        }
        engine::Debug::LogDebug("Nakama: socket connected");
        connection = opened;
        const std::uint64_t current = ++generation;
        connected = true;
        asio::co_spawn(core->io(), ReadLoop(shared_from_this(), opened, current), asio::detached);
        ToOwner([](Socket& socket) { socket.Connected.Raise(); });
        finish(std::nullopt);
    }

    static asio::awaitable<void> ReadLoop(std::shared_ptr<SocketState> self, std::shared_ptr<Connection> connection,
                                          std::uint64_t current) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        for (;;) {
            buffer.clear();
            ec = co_await connection->Read(buffer);
            if (ec) break;
            self->Handle(beast::buffers_to_string(buffer.data()));
        }
        connection->Abort();
        self->Drop(current, ec.message());
    }

    static asio::awaitable<void> WriteLoop(std::shared_ptr<SocketState> self, std::shared_ptr<Connection> connection,
                                           std::uint64_t current) {
        while (!self->outbox.empty() && current == self->generation) {
            const std::string frame = std::move(self->outbox.front());
            self->outbox.pop_front();
            if (beast::error_code ec = co_await connection->Write(frame)) {
                connection->Abort();
                break;
            }
        }
        self->writing = false;
    }

    void Send(std::string frame) {
        outbox.push_back(std::move(frame));
        if (writing) return;
        writing = true;
        asio::co_spawn(core->io(), WriteLoop(shared_from_this(), connection, generation), asio::detached);
    }

    void Rpc(const std::string& id, const std::optional<std::string>& payload, IClient::RpcCallback done) {
        if (!connected) {
            Answer(std::move(done), {ApiResponseError{0, 14, "Socket not connected"}, {}});
            return;
        }
        const std::string cid = std::to_string(++nextCid);
        json rpc{{"id", id}};
        if (payload && !payload->empty()) rpc["payload"] = *payload;
        std::string frame = json{{"cid", cid}, {"rpc", rpc}}.dump();
        if (frame.size() > Socket::kMaxFrameBytes) {
            // The server would close the socket over it.
            Answer(std::move(done), {ApiResponseError{0, 3, "Message larger than " + std::to_string(Socket::kMaxFrameBytes) +
                                                                   " bytes not sent"},
                                     {}});
            return;
        }
        pending[cid] = std::move(done);
        Send(std::move(frame));
        asio::co_spawn(core->io(), Expire(shared_from_this(), cid, std::chrono::milliseconds(core->timeoutMs.load())),
                       asio::detached);
    }

    // A reply that never comes fails its request after the client's time-out.
    static asio::awaitable<void> Expire(std::shared_ptr<SocketState> self, std::string cid,
                                        std::chrono::milliseconds timeout) {
        co_await self->core->Sleep(timeout);
        auto found = self->pending.find(cid);
        if (found == self->pending.end()) co_return;
        IClient::RpcCallback done = std::move(found->second);
        self->pending.erase(found);
        self->Answer(std::move(done), {Core::TransportError("no socket reply", true), {}});
    }

    void Handle(const std::string& text) {
        const json envelope = json::parse(text, nullptr, false);
        if (!envelope.is_object()) {
            engine::Debug::LogWarning("Nakama: socket frame is not a JSON object");
            return;
        }
        const std::string cid = String(envelope, "cid");
        if (!cid.empty()) {
            auto found = pending.find(cid);
            if (found == pending.end()) return;
            IClient::RpcCallback done = std::move(found->second);
            pending.erase(found);
            RpcAnswer answer;
            if (auto error = envelope.find("error"); error != envelope.end() && error->is_object()) {
                answer.Error = ApiResponseError{0, static_cast<int>(Int64(*error, "code")), String(*error, "message")};
            } else if (auto rpc = envelope.find("rpc"); rpc != envelope.end()) {
                answer.Payload = String(*rpc, "payload");
            }
            Answer(std::move(done), std::move(answer));
            return;
        }
        auto outer = envelope.find("notifications");
        if (outer == envelope.end() || !outer->is_object()) return;
        auto list = outer->find("notifications");
        if (list == outer->end() || !list->is_array()) return;
        bool ended = false;
        for (const auto& entry : *list) {
            Notification notification = ReadNotification(entry);
            // Another socket of the same user took over, or the user was banned: the server ends this one.
            if (notification.Code == -7 || notification.Code == -8) ended = true;
            ToOwner([notification = std::move(notification)](Socket& socket) { socket.ReceivedNotification.Raise(notification); });
        }
        if (ended) CloseNow();
    }

    void CloseNow() {
        if (!connected || !connection) return;
        asio::co_spawn(core->io(), connection->Close(), asio::detached);
    }

    void Drop(std::uint64_t current, const std::string& reason) {
        if (current != generation || !connected) return;
        connected = false;
        outbox.clear();
        for (auto& [cid, done] : pending) Answer(std::move(done), {ApiResponseError{0, 14, "Socket closed"}, {}});
        pending.clear();
        engine::Debug::LogDebug("Nakama: socket closed: " + reason);
        ToOwner([](Socket& socket) { socket.Closed.Raise(); });
    }
};

}  // namespace detail

Socket::Socket(const Client& client) : core_(client.core()), state_(std::make_shared<detail::SocketState>()) {
    state_->core = core_.get();
    state_->link->owner = this;
}

Socket::~Socket() {
    state_->link->owner = nullptr;
    asio::post(core_->io(), [state = state_] {
        if (state->connection) state->connection->Abort();
    });
}

void Socket::ConnectAsync(const Session& session, bool appearOnline, std::chrono::seconds connectTimeout,
                          const std::string& langTag, ConnectCallback done) {
    const std::string target = "/ws?lang=" + detail::UrlEncode(langTag) + "&status=" + (appearOnline ? "true" : "false") +
                               "&token=" + detail::UrlEncode(session.AuthToken) + "&format=json";
    // The frame keeps the state alive while it connects, whatever happens to the Socket.
    auto run = [](std::shared_ptr<detail::SocketState> state, std::string target, std::chrono::milliseconds timeout,
                  ConnectCallback done) -> asio::awaitable<void> {
        co_await state->Connect(std::move(target), timeout, std::move(done));
    };
    core_->Spawn(run(state_, target, connectTimeout, std::move(done)));
}

void Socket::CloseAsync() {
    asio::post(core_->io(), [state = state_] { state->CloseNow(); });
}

bool Socket::IsConnected() const { return state_->connected; }

void Socket::SetKeepAlive(std::chrono::milliseconds wait) { state_->keepAliveMs = wait.count(); }

void Socket::RpcAsync(const std::string& id, const std::optional<std::string>& payload, IClient::RpcCallback done) {
    asio::post(core_->io(), [state = state_, id, payload, done = std::move(done)]() mutable {
        state->Rpc(id, payload, std::move(done));
    });
}

}  // namespace sdk::nakama
