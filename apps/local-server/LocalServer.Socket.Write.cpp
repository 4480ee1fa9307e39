#include "apps/local-server/LocalServer.Socket.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>


namespace local_server {

boost::asio::awaitable<boost::system::error_code> SocketSession::WriteFrame(const std::string& frame) {
    boost::system::error_code ec;
    ws_.text(true);
    co_await ws_.async_write(boost::asio::buffer(frame), boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace local_server
