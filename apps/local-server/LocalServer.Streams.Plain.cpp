#include "apps/local-server/LocalServer.Serve.h"

#include <utility>

#include "sdk/nakama/detail/AnyStreamOver.h"

namespace local_server {

Stream MakePlainStream(boost::asio::ip::tcp::socket socket) {
    return sdk::nakama::detail::MakeAnyStream<boost::beast::tcp_stream>(std::move(socket));
}

}  // namespace local_server
