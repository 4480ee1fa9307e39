/*
 * Turns a TCP socket into the common Stream type over a Beast tcp_stream, without TLS.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include "sdk/nakama/detail/AnyStreamOver.h"

namespace sc::test {

Stream MakePlainStream(boost::asio::ip::tcp::socket socket) {
    return sdk::nakama::detail::MakeAnyStream<boost::beast::tcp_stream>(std::move(socket));
}

}  // namespace sc::test
