/*
 * Explicitly instantiates WriteResponse for PlainStream, apart from the read.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template boost::asio::awaitable<boost::system::error_code> PeerAccess::WriteResponse(PlainStream&, HttpResponseMessage&);

}  // namespace sc::test
