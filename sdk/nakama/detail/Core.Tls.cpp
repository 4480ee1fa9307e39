/*
 * Hands the TLS overload's work to TalkOver and returns its awaitable, so all three referenced
 * arguments must outlive the await.
 */
#include "sdk/nakama/detail/CoreTalkOver.h"

#include <boost/beast/ssl.hpp>

namespace sdk::nakama::detail {

boost::asio::awaitable<boost::beast::error_code> Talk(boost::beast::ssl_stream<boost::beast::tcp_stream>& stream,
                                                      HttpRequestMessage& request, HttpAnswerParser& parser) {
    return TalkOver(stream, request, parser);
}

}  // namespace sdk::nakama::detail
