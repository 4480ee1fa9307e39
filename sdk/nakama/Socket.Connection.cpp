/*
 * Creates websocket connections over a plain or a TLS stream, and provides the name lookup and TCP
 * connect that opening one begins with. Errors come back as codes, with `step` naming the stage
 * for the caller's message.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "sdk/nakama/detail/Streams.h"

namespace sdk::nakama::detail {

std::shared_ptr<Connection> MakePlainConnection(const boost::asio::any_io_executor& executor) {
    return std::make_shared<WsConnection>(MakePlainStream(executor));
}

std::shared_ptr<Connection> MakeTlsConnection(const boost::asio::any_io_executor& executor,
                                              boost::asio::ssl::context& tls) {
    return std::make_shared<WsConnection>(MakeTlsStream(executor, tls));
}

boost::asio::awaitable<boost::beast::error_code> ConnectTcp(boost::beast::tcp_stream& tcp, const std::string& host,
                                                            const std::string& port, std::chrono::milliseconds timeout,
                                                            const char*& step) {
    namespace asio = boost::asio;
    boost::beast::error_code ec;
    asio::ip::tcp::resolver resolver(co_await asio::this_coro::executor);
    auto endpoints = co_await resolver.async_resolve(host, port, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
        step = "resolve";
        co_return ec;
    }
    // The deadline starts after the lookup, so it does not cover resolving. It stays armed on the
    // stream after this returns, until the caller clears or replaces it.
    tcp.expires_after(timeout);
    co_await tcp.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, ec));
    // Set on success too, so `step` means something only when the returned code is an error.
    step = "connect";
    co_return ec;
}

}  // namespace sdk::nakama::detail
