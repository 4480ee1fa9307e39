/*
 * Wraps an accepted TCP socket in a PlainStream and runs Serve on it.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

namespace sc::test {

boost::asio::awaitable<void> ServePlain(TestServer* server, boost::asio::ip::tcp::socket socket) {
    co_await PeerAccess::Serve(server, PlainStream(std::move(socket)));
}

}  // namespace sc::test
