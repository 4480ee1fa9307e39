#include <exception>
#include <utility>

#include "apps/local-server/LocalServer.Http.h"

namespace local_server {

boost::asio::awaitable<void> ServePlain(boost::asio::ip::tcp::socket socket, GameService& service, Sockets& sockets) {
    boost::beast::tcp_stream stream(std::move(socket));
    try {
        co_await ServeHttp(stream, service, &sockets);
    } catch (const std::exception&) {
    }
}

}  // namespace local_server
