/*
 * Reads one whole WebSocket message into the caller's buffer and returns any failure as a value.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

namespace sdk::nakama::detail {

boost::asio::awaitable<boost::beast::error_code> WsConnection::Read(boost::beast::flat_buffer& buffer) {
    boost::beast::error_code ec;
    co_await ws_.async_read(buffer, boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    // A binary message counts as an error too, which ends the caller's read loop.
    if (!ec && !ws_.got_text()) ec = boost::beast::websocket::error::bad_data_frame;
    co_return ec;
}

}  // namespace sdk::nakama::detail
