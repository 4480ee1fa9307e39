/*
 * Runs a Socket's connection in a state object shared with coroutines on the client's network
 * thread. Public calls post their work there; answers and events come back through ToMain. Connect
 * opens a connection and starts its read loop, requests pass through the outbox to a write loop,
 * and Handle matches replies to pending requests by cid. When reading ends, Drop fails what is
 * still pending and raises Closed. The generation number tells Drop and the write loop whether
 * their connection is still the current one.
 */
#include "sdk/nakama/detail/Core.h"  // first: asio needs <utility> ahead of it

#include "sdk/nakama/Socket.h"

#include <deque>
#include <map>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>

#include "engine/base/Debug.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/detail/Json.h"
#include "sdk/nakama/detail/SocketConnection.h"

namespace sdk::nakama {

namespace asio = boost::asio;
namespace beast = boost::beast;
using nlohmann::json;

namespace detail {

// Main thread only: the Socket events go to, cleared when it goes so that late events reach nobody.
// Events travel with this rather than the state, so that the state (and its connection) never ends
// on the main thread after the network thread is gone.
struct OwnerLink {
    Socket* owner = nullptr;
};

// Shared by the Socket, posted work and coroutine frames, so it can outlive the Socket.
struct SocketState : std::enable_shared_from_this<SocketState> {
    Core* core = nullptr;
    std::shared_ptr<OwnerLink> link = std::make_shared<OwnerLink>();
    // Atomic because IsConnected reads it outside the network thread; Connect sets it and Drop
    // clears it.
    std::atomic<bool> connected{false};
    // 30000 by default. Read at each connection attempt, so a change does not reach a connection
    // already open.
    std::atomic<std::int64_t> keepAliveMs{std::chrono::milliseconds(Socket::kDefaultKeepAlive).count()};

    // Network thread only.
    std::shared_ptr<Connection> connection;
    // Goes up by one for each connection opened; a loop carrying 1 is stale once this is 2.
    std::uint64_t generation = 0;
    bool connecting = false;
    std::deque<std::string> outbox;
    bool writing = false;
    // Requests awaiting a reply, by cid. A reply, the time-out or Drop takes an entry out,
    // whichever comes first, so its callback is queued at most once.
    std::map<std::string, IClient::RpcCallback> pending;
    // Not reset by a reconnect, so an old Expire timer cannot hit a newer request with the same
    // cid.
    std::uint64_t nextCid = 0;

    // The owner is looked up when the event runs on the main thread, not when it is queued, as the
    // Socket may go in between.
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
        // With MaxRetries 2 there are up to three attempts, numbered 0, 1 and 2. Only errors with
        // StatusCode 0 are tried again.
        for (int attempt = 0;; ++attempt) {
            auto executor = co_await asio::this_coro::executor;
            opened = core->tls() ? MakeTlsConnection(executor, core->tlsContext()) : MakePlainConnection(executor);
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
        // The number is taken and connected set before the read loop starts, because Drop ignores
        // a loop whose number is not current or that finds connected false.
        const std::uint64_t current = ++generation;
        connected = true;
        asio::co_spawn(core->io(), ReadLoop(shared_from_this(), opened, current), asio::detached);
        ToOwner([](Socket& socket) { socket.Connected.Raise(); });
        finish(std::nullopt);
    }

    // Reads until the first error, then reports to Drop. The shared pointers are taken by value so
    // that the frame owns the state and connection during a read.
    static asio::awaitable<void> ReadLoop(std::shared_ptr<SocketState> self, std::shared_ptr<Connection> connection,
                                          std::uint64_t current) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        for (;;) {
            // A read appends to the buffer, so the last message must be cleared out first.
            buffer.clear();
            ec = co_await connection->Read(buffer);
            if (ec) break;
            self->Handle(beast::buffers_to_string(buffer.data()));
        }
        connection->Abort();
        self->Drop(current, ec.message());
    }

    // Sends the outbox one frame after another, since a Beast WebSocket allows a single write in
    // progress. A failed write only aborts the connection; clean-up is left to the read loop, the
    // one caller of Drop.
    static asio::awaitable<void> WriteLoop(std::shared_ptr<SocketState> self, std::shared_ptr<Connection> connection,
                                           std::uint64_t current) {
        while (!self->outbox.empty() && current == self->generation) {
            // Moved into the coroutine frame because the write refers to these bytes until it
            // completes.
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
        // A write loop is still under way; starting another could overlap two writes.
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
        // An empty payload is left out like a missing one: a first request with id "ping" becomes
        // {"cid":"1","rpc":{"id":"ping"}}.
        if (payload && !payload->empty()) rpc["payload"] = *payload;
        std::string frame = json{{"cid", cid}, {"rpc", rpc}}.dump();
        // The whole envelope counts, after JSON escaping: 4096 bytes still go, 4097 do not.
        if (frame.size() > Socket::kMaxFrameBytes) {
            // The server would close the socket over it.
            Answer(std::move(done), {ApiResponseError{0, 3, "Message larger than " + std::to_string(Socket::kMaxFrameBytes) +
                                                                   " bytes not sent"},
                                     {}});
            return;
        }
        // Entered before the send, so that a reply or Drop finds the request.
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
        // The last argument turns exceptions off: bad text gives a discarded value, which fails
        // the object check below.
        const json envelope = json::parse(text, nullptr, false);
        if (!envelope.is_object()) {
            engine::Debug::LogWarning("Nakama: socket frame is not a JSON object");
            return;
        }
        const std::string cid = String(envelope, "cid");
        if (!cid.empty()) {
            auto found = pending.find(cid);
            // A reply that comes after Expire has answered for its request ends here.
            if (found == pending.end()) return;
            IClient::RpcCallback done = std::move(found->second);
            pending.erase(found);
            RpcAnswer answer;
            // An error object wins over an rpc member; a reply with neither is answered without an
            // error.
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
        // Done after the loop, so the frame's notifications are queued for the owner before the
        // close starts.
        if (ended) CloseNow();
    }

    // Only starts the close. connected stays true until the read loop ends and calls Drop, which
    // raises Closed.
    void CloseNow() {
        if (!connected || !connection) return;
        asio::co_spawn(core->io(), connection->Close(), asio::detached);
    }

    void Drop(std::uint64_t current, const std::string& reason) {
        // A read loop of connection 1 that ends while 2 is current changes nothing, and the
        // connected check keeps Closed to one per connection.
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

// Clearing the owner needs no lock, as events run on this same main thread. The connection belongs
// to the network thread and is aborted there; the posted share keeps the state until then.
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
    // The lambda captures nothing and takes its arguments by value: captures would die with `run`
    // when this method returns, while parameters live on in the coroutine frame.
    core_->Spawn(run(state_, target, connectTimeout, std::move(done)));
}

void Socket::CloseAsync() {
    asio::post(core_->io(), [state = state_] { state->CloseNow(); });
}

bool Socket::IsConnected() const { return state_->connected; }

void Socket::SetKeepAlive(std::chrono::milliseconds wait) { state_->keepAliveMs = wait.count(); }

void Socket::RpcAsync(const std::string& id, const std::optional<std::string>& payload, IClient::RpcCallback done) {
    // Id and payload are copied because the caller's strings may be gone when the network thread
    // gets here.
    asio::post(core_->io(), [state = state_, id, payload, done = std::move(done)]() mutable {
        state->Rpc(id, payload, std::move(done));
    });
}

}  // namespace sdk::nakama
