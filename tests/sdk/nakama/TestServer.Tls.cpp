/*
 * Runs the server side of the TLS handshake on an accepted socket, then moves the encrypted stream
 * into PeerAccess::Serve, which starts only after a handshake that succeeded.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace sc::test {

boost::asio::awaitable<void> ServeTls(TestServer* server, boost::asio::ip::tcp::socket socket,
                                      boost::asio::ssl::context& tls) {
    TlsStream stream(boost::beast::tcp_stream(std::move(socket)), tls);
    boost::system::error_code ec;
    // redirect_error stores a failure in ec instead of throwing, so a client that rejects the
    // certificate simply ends this coroutine.
    co_await stream.async_handshake(boost::asio::ssl::stream_base::server,
                                    boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    if (ec) co_return;
    co_await PeerAccess::Serve(server, std::move(stream));
}

}  // namespace sc::test
