/*
 * Explicitly instantiates the WebSocket message read for PlainStream.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template boost::asio::awaitable<boost::system::error_code> PeerAccess::WsPeer<PlainStream>::Read(boost::beast::flat_buffer&);

}  // namespace sc::test
