/*
 * Cuts a plain http address into host, port and target, builds a GET request from them, and sends
 * it through a chain of asynchronous steps: resolve, connect, write. Each step starts the next
 * from its own handler, and the first error ends the chain and goes to the caller's callback.
 * Nothing here reads the answer; two small helpers judge an answer's status and put a failure into
 * words.
 */
#include "engine/platform/HttpConnection.h"

#include <boost/asio/connect.hpp>

namespace engine::http_detail {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

// After the scheme, "h:8080/a" gives host "h", port "8080" and target "/a", while "h" alone keeps
// the defaults "80" and "/".
std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    url.remove_prefix(scheme.size());
    const auto slash = url.find('/');
    // Without a slash the position is npos, and substr then takes the whole rest as the authority.
    std::string_view authority = url.substr(0, slash);
    HttpUrl result;
    if (slash != std::string_view::npos) result.target = std::string(url.substr(slash));
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        result.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    result.host = std::string(authority);
    // "h:" overwrites the default port with an empty text, so it is refused here rather than
    // falling back to 80.
    if (result.host.empty() || result.port.empty()) return std::nullopt;
    return result;
}

http::request<http::empty_body> MakeGet(const HttpUrl& url) {
    // Beast writes the HTTP version as a number: 11 is HTTP/1.1.
    http::request<http::empty_body> request{http::verb::get, url.target, 11};
    request.set(http::field::host, url.host);
    request.set(http::field::user_agent, "survival-client");
    return request;
}

bool IsInterim(unsigned status) { return status >= 100 && status < 200 && status != 101; }

std::string Describe(const beast::error_code& failure, std::uint64_t bodyLimit) {
    if (failure == beast::error::timeout) return "timed out";
    // The limit is only quoted in the text; the comparison was made by whoever raised the error.
    if (failure == http::error::body_limit) return "the answer is longer than " + std::to_string(bodyLimit) + " bytes";
    if (failure == http::error::bad_content_length) return "the answer announces an unreadable length";
    return failure.message();
}

// The handlers hold the stream and the request by reference, so both must stay alive until `sent`
// has run.
void AsyncSend(tcp::resolver& resolver, beast::tcp_stream& stream, const HttpUrl& url,
               const http::request<http::empty_body>& request, std::function<void(beast::error_code)> sent) {
    resolver.async_resolve(url.host, url.port,
                           [&stream, &request, sent = std::move(sent)](beast::error_code ec,
                                                                       tcp::resolver::results_type hosts) mutable {
                               if (ec) {
                                   sent(ec);
                                   return;
                               }
                               // `sent` is moved from one handler into the next, which is why
                               // these lambdas are mutable; just one of them ends up calling it.
                               stream.async_connect(hosts, [&stream, &request, sent = std::move(sent)](
                                                               beast::error_code ec, const tcp::endpoint&) mutable {
                                   if (ec) {
                                       sent(ec);
                                       return;
                                   }
                                   http::async_write(stream, request,
                                                     [sent = std::move(sent)](beast::error_code ec, std::size_t) {
                                                         sent(ec);
                                                     });
                               });
                           });
}

}  // namespace engine::http_detail
