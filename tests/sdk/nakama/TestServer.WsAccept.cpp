/*
 * Completes a WebSocket upgrade and returns the outcome as an error code rather than an exception.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

namespace sc::test {

boost::asio::awaitable<boost::system::error_code> PeerAccess::WsPeer::Accept(const HttpRequestMessage& request) {
    boost::system::error_code ec;
    // This overload takes an upgrade request that was already read, so Beast does not wait for
    // another one.
    co_await ws.async_accept(request, boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sc::test
