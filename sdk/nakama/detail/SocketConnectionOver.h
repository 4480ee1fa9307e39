#pragma once
// The WebSocket over either kind of stream. Its exchanges each take long to compile, so each is in a
// file of its own (Socket.Open.cpp, .Read.cpp, .Write.cpp, .Close.cpp).

#include "sdk/nakama/detail/SocketConnection.h"

#include <boost/beast/websocket/stream.hpp>

#include "sdk/nakama/detail/AnyStream.h"

namespace sdk::nakama::detail {

// Resolves the host and connects, the stream's deadline set to `timeout` (left running); `step` names
// the step that failed.
boost::asio::awaitable<boost::beast::error_code> ConnectTcp(boost::beast::tcp_stream& tcp, const std::string& host,
                                                            const std::string& port, std::chrono::milliseconds timeout,
                                                            const char*& step);

// No compression is offered, so its code is left out.
using WebSocket = boost::beast::websocket::stream<AnyStream, false>;

class WsConnection final : public Connection {
public:
    explicit WsConnection(AnyStream stream) : ws_(std::move(stream)) {}

    boost::asio::awaitable<std::optional<ApiResponseError>> Open(Core& core, const std::string& target,
                                                                 std::chrono::milliseconds timeout,
                                                                 std::chrono::milliseconds keepAlive) override;
    boost::asio::awaitable<boost::beast::error_code> Write(const std::string& frame) override;
    boost::asio::awaitable<boost::beast::error_code> Read(boost::beast::flat_buffer& buffer) override;
    boost::asio::awaitable<void> Close() override;

    void Abort() override {
        boost::beast::error_code ec;
        ws_.next_layer().Tcp().socket().close(ec);
    }

private:
    WebSocket ws_;
};

}  // namespace sdk::nakama::detail
