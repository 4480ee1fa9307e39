#include "apps/local-server/LocalServer.Http.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/read.hpp>

namespace local_server {

boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream, boost::beast::flat_buffer& buffer,
                                                              HttpRequestParser& parser) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_read(stream, buffer, parser,
                                            boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace local_server
