/*
 * Instantiates the WebSocket Accept coroutine for TLS peers in a separate translation unit.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template boost::asio::awaitable<boost::system::error_code> PeerAccess::WsPeer<TlsStream>::Accept(const HttpRequestMessage&);

}  // namespace sc::test
