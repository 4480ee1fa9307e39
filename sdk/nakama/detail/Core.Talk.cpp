/*
 * Writes one HTTP request and reads its answer, giving back the first error instead of throwing.
 */
#include "sdk/nakama/detail/CoreTalk.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace sdk::nakama::detail {

boost::asio::awaitable<boost::beast::error_code> Talk(AnyStream& stream, HttpRequestMessage& request,
                                                      HttpAnswerParser& parser) {
    namespace asio = boost::asio;
    boost::beast::error_code ec;
    co_await boost::beast::http::async_write(stream, request, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return ec;
    // Bytes read past the answer are dropped with this buffer, so the stream cannot carry a second
    // exchange; Exchange asks for the connection to be closed anyway.
    boost::beast::flat_buffer buffer;
    co_await boost::beast::http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sdk::nakama::detail
