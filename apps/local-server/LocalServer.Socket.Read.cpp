#include "apps/local-server/LocalServer.Socket.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>


namespace local_server {

boost::asio::awaitable<boost::system::error_code> SocketSession::ReadFrame(boost::beast::flat_buffer& buffer) {
    boost::system::error_code ec;
    co_await ws_.async_read(buffer, boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace local_server
