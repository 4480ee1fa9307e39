/*
 * Compiles Write of the connection over plain TCP, nothing else.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

namespace sdk::nakama::detail {

template boost::asio::awaitable<boost::beast::error_code> ConnectionOver<boost::beast::tcp_stream>::Write(const std::string&);

}  // namespace sdk::nakama::detail
