#include "apps/local-server/LocalServer.Http.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/write.hpp>

namespace local_server {

boost::asio::awaitable<boost::system::error_code> WriteResponse(Stream& stream, HttpResponseMessage& res) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_write(stream, res, boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace local_server
