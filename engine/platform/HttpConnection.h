#pragma once
// Engine internal: the plain-http pieces that WebRequest and WebDownload share. Not for game code.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine::http_detail {

struct HttpUrl {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

// "http://host[:port]/path"; anything else (https included) gives nullopt.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

boost::beast::http::request<boost::beast::http::empty_body> MakeGet(const HttpUrl& url);

// Resolves the host, connects the stream and writes the request; `sent` gets the first failure, or
// success once the request is out. The request must outlive the exchange. Deadlines are the stream's.
// A 1xx answer other than "101 Switching Protocols": the real answer follows it.
bool IsInterim(unsigned status);

// A read failure in words; a body over the limit says so.
std::string Describe(const boost::beast::error_code& failure, std::uint64_t bodyLimit);

void AsyncSend(boost::asio::ip::tcp::resolver& resolver, boost::beast::tcp_stream& stream, const HttpUrl& url,
               const boost::beast::http::request<boost::beast::http::empty_body>& request,
               std::function<void(boost::beast::error_code)> sent);

}  // namespace engine::http_detail
