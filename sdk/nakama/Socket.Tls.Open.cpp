/*
 * Compiles Open of the connection over TLS, with the same signature as over plain TCP; Beast's SSL
 * headers complete the stream type.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace sdk::nakama::detail {

template boost::asio::awaitable<std::optional<ApiResponseError>> ConnectionOver<boost::beast::ssl_stream<boost::beast::tcp_stream>>::Open(
    Core&, const std::string&, std::chrono::milliseconds, std::chrono::milliseconds);

}  // namespace sdk::nakama::detail
