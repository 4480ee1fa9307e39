/*
 * Closes the websocket with the normal code; a failure lands in a local error code and is dropped,
 * so it throws nothing.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

namespace sdk::nakama::detail {

boost::asio::awaitable<void> WsConnection::Close() {
    boost::beast::error_code ec;
    co_await ws_.async_close(boost::beast::websocket::close_code::normal,
                             boost::asio::redirect_error(boost::asio::use_awaitable, ec));
}

}  // namespace sdk::nakama::detail
