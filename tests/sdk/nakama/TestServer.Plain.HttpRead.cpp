/*
 * Explicitly instantiates ReadRequest for PlainStream, so that callers can link to it without its
 * body.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template boost::asio::awaitable<boost::system::error_code> PeerAccess::ReadRequest(PlainStream&, boost::beast::flat_buffer&,
                                                                                 HttpRequestMessage&);

}  // namespace sc::test
