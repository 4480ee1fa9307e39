/*
 * Sends one string as one WebSocket message and returns any failure as a value.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

namespace sdk::nakama::detail {

boost::asio::awaitable<boost::beast::error_code> WsConnection::Write(const std::string& frame) {
    boost::beast::error_code ec;
    // The buffer only points into frame, so the caller must keep the string until this completes.
    co_await ws_.async_write(boost::asio::buffer(frame), boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sdk::nakama::detail
