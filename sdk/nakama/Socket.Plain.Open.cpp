/*
 * Compiles Open of the connection over plain TCP, the coroutine that yields an error or nothing.
 */
#include "sdk/nakama/detail/SocketConnectionOps.h"

namespace sdk::nakama::detail {

template boost::asio::awaitable<std::optional<ApiResponseError>> ConnectionOver<boost::beast::tcp_stream>::Open(
    Core&, const std::string&, std::chrono::milliseconds, std::chrono::milliseconds);

}  // namespace sdk::nakama::detail
