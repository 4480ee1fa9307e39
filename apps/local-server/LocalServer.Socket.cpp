#include <chrono>
#include <exception>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "apps/local-server/LocalServer.Socket.h"

namespace local_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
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

}  // namespace local_server
