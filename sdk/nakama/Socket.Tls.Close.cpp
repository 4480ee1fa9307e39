/*
 * Compiles Close of the connection over TLS; Beast's SSL headers supply the stream's teardown.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace sdk::nakama::detail {

template boost::asio::awaitable<void> ConnectionOver<boost::beast::ssl_stream<boost::beast::tcp_stream>>::Close();

}  // namespace sdk::nakama::detail
