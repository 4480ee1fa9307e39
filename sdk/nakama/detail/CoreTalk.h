#pragma once
// One request written and its answer read, over a connected stream. Each kind of stream takes long to
// compile, so each is instantiated in a file of its own (Core.Plain.cpp, Core.Tls.cpp).

#include <utility>  // before asio: its awaitable uses std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

namespace sdk::nakama::detail {

using HttpRequestMessage = boost::beast::http::request<boost::beast::http::string_body>;
using HttpAnswerParser = boost::beast::http::response_parser<boost::beast::http::string_body>;

boost::asio::awaitable<boost::beast::error_code> Talk(boost::beast::tcp_stream& stream, HttpRequestMessage& request,
                                                      HttpAnswerParser& parser);
boost::asio::awaitable<boost::beast::error_code> Talk(boost::beast::ssl_stream<boost::beast::tcp_stream>& stream,
                                                      HttpRequestMessage& request, HttpAnswerParser& parser);

// The body of both.
template <class Stream>
boost::asio::awaitable<boost::beast::error_code> TalkOver(Stream& stream, HttpRequestMessage& request,
                                                          HttpAnswerParser& parser);

}  // namespace sdk::nakama::detail
