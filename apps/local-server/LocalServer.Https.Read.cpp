#include <boost/asio/ssl/stream.hpp>

#include "apps/local-server/LocalServer.HttpOps.h"

namespace local_server {

template boost::asio::awaitable<boost::system::error_code> ReadRequest(
    boost::asio::ssl::stream<boost::beast::tcp_stream>&, boost::beast::flat_buffer&, HttpRequestParser&);

}  // namespace local_server
