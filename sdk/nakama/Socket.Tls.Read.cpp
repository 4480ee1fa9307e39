/*
 * Compiles Read of the connection over TLS, which fills the caller's buffer and returns an error
 * code.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace sdk::nakama::detail {

template boost::asio::awaitable<boost::beast::error_code> ConnectionOver<boost::beast::ssl_stream<boost::beast::tcp_stream>>::Read(boost::beast::flat_buffer&);

}  // namespace sdk::nakama::detail
