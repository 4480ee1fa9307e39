#include "sdk/nakama/detail/Streams.h"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "sdk/nakama/detail/AnyStreamOver.h"

namespace sdk::nakama::detail {

AnyStream MakeTlsStream(const boost::asio::any_io_executor& executor, boost::asio::ssl::context& tls) {
    return MakeAnyStream<boost::beast::ssl_stream<boost::beast::tcp_stream>>(executor, tls);
}

}  // namespace sdk::nakama::detail
