/*
 * Reads one HTTP request with Beast and returns the error code as the coroutine's result, so that
 * Serve can end a connection by testing a value instead of catching an exception.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/read.hpp>

namespace sc::test {

boost::asio::awaitable<boost::system::error_code> PeerAccess::ReadRequest(Stream& stream,
                                                                          boost::beast::flat_buffer& buffer,
                                                                          HttpRequestMessage& request) {
    boost::system::error_code ec;
    // Bytes read beyond this request stay in the buffer, so the next call needs the same one.
    co_await boost::beast::http::async_read(stream, buffer, request,
                                            boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sc::test
