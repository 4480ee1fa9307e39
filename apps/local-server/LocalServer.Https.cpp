#include <chrono>
#include <exception>
#include <utility>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "apps/local-server/LocalServer.Http.h"

namespace local_server {

boost::asio::awaitable<void> ServeTls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                                      GameService& service) {
    namespace asio = boost::asio;
    namespace beast = boost::beast;
    using asio::use_awaitable;
    try {
        Stream stream = MakeTlsStream(std::move(socket), tls);
        stream.Tcp().expires_after(std::chrono::seconds(30));
        co_await stream.async_handshake(asio::ssl::stream_base::server, use_awaitable);
        stream.Tcp().expires_never();
        co_await ServeHttp(stream, service, nullptr);
        beast::error_code ec;
        co_await stream.async_shutdown(asio::redirect_error(use_awaitable, ec));
    } catch (const std::exception&) {
    }
}

}  // namespace local_server
