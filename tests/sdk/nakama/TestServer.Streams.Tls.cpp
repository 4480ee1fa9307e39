/*
 * Turns a TCP socket into the same Stream type as its plain counterpart, but with an SSL stream
 * layered over the tcp_stream and built from the caller's context.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "sdk/nakama/detail/AnyStreamOver.h"

namespace sc::test {

Stream MakeTlsStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls) {
    return sdk::nakama::detail::MakeAnyStream<boost::asio::ssl::stream<boost::beast::tcp_stream>>(std::move(socket),
                                                                                                   tls);
}

}  // namespace sc::test
