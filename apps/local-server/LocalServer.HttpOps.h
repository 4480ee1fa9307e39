#pragma once
// The bodies of the HTTP reads and writes that LocalServer.Http.h declares.

#include <utility>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "apps/local-server/LocalServer.Http.h"

namespace local_server {

template <class Stream>
boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream, boost::beast::flat_buffer& buffer,
                                                              HttpRequestParser& parser) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_read(stream, buffer, parser,
                                            boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

template <class Stream>
boost::asio::awaitable<boost::system::error_code> WriteResponse(Stream& stream, HttpResponseMessage& res) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_write(stream, res, boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace local_server
