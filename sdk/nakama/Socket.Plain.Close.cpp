/*
 * Compiles Close of the connection over plain TCP, nothing else.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

namespace sdk::nakama::detail {

template boost::asio::awaitable<void> ConnectionOver<boost::beast::tcp_stream>::Close();

}  // namespace sdk::nakama::detail
