#pragma once
// The WebSocket over a given lower layer. Its exchanges are defined in SocketConnectionOps.h: each takes
// long to compile for a kind, so each is instantiated in a file of its own, named by kind and exchange.

#include "sdk/nakama/detail/SocketConnection.h"

#include <boost/beast/core.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace sdk::nakama::detail {

// The steps under the WebSocket, the same for every kind, so each is compiled once.
// Resolves the host and connects, the stream's deadline set to `timeout` (left running); `step` names
// the step that failed.
boost::asio::awaitable<boost::beast::error_code> ConnectTcp(boost::beast::tcp_stream& tcp, const std::string& host,
                                                            const std::string& port, std::chrono::milliseconds timeout,
                                                            const char*& step);
boost::asio::awaitable<boost::beast::error_code> TlsHandshake(
    boost::beast::ssl_stream<boost::beast::tcp_stream>& tls);

template <class Next>
class ConnectionOver : public Connection {
public:
    template <class... Args>
    explicit ConnectionOver(Args&&... args) : ws_(std::forward<Args>(args)...) {}

    boost::asio::awaitable<std::optional<ApiResponseError>> Open(Core& core, const std::string& target,
                                                                 std::chrono::milliseconds timeout,
                                                                 std::chrono::milliseconds keepAlive) override;

    boost::asio::awaitable<boost::beast::error_code> Write(const std::string& frame) override;
    boost::asio::awaitable<boost::beast::error_code> Read(boost::beast::flat_buffer& buffer) override;
    boost::asio::awaitable<void> Close() override;

    void Abort() override {
        boost::beast::error_code ec;
        boost::beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    boost::beast::websocket::stream<Next> ws_;
};

}  // namespace sdk::nakama::detail
