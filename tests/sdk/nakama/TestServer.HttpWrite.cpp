/*
 * Writes one HTTP response with Beast and returns the error code instead of throwing it.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/write.hpp>

namespace sc::test {

boost::asio::awaitable<boost::system::error_code> PeerAccess::WriteResponse(Stream& stream,
                                                                            HttpResponseMessage& response) {
    boost::system::error_code ec;
    // The response is held by reference and must live until the write ends; Serve keeps it in a
    // local while it awaits.
    co_await boost::beast::http::async_write(stream, response,
                                             boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sc::test
