#pragma once
// One request written and its answer read, over a connected stream of either kind (Core.Talk.cpp).

#include <utility>  // before asio: its awaitable uses std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "sdk/nakama/detail/AnyStream.h"

namespace sdk::nakama::detail {

using HttpRequestMessage = boost::beast::http::request<boost::beast::http::string_body>;
using HttpAnswerParser = boost::beast::http::response_parser<boost::beast::http::string_body>;

boost::asio::awaitable<boost::beast::error_code> Talk(AnyStream& stream, HttpRequestMessage& request,
                                                      HttpAnswerParser& parser);

}  // namespace sdk::nakama::detail
