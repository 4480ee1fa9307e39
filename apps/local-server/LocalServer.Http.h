#pragma once
// The HTTP exchange of a connection, for either stream kind. Reading a request and writing an answer
// each take long to compile, so each is in a file of its own (LocalServer.Http.Read.cpp, .Write.cpp).

#include <string>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>

#include "apps/local-server/LocalServer.Serve.h"

namespace local_server {

using HttpRequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;
using HttpResponseMessage = boost::beast::http::response<boost::beast::http::string_body>;

boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream, boost::beast::flat_buffer& buffer,
                                                              HttpRequestParser& parser);
boost::asio::awaitable<boost::system::error_code> WriteResponse(Stream& stream, HttpResponseMessage& res);

inline HttpRequest ToRequest(const HttpRequestMessage& req) {
    namespace http = boost::beast::http;
    return {std::string(req.method_string()), std::string(req.target()),
            std::string(req[http::field::authorization]), req.body()};
}

inline HttpResponseMessage ToResponse(const HttpResponse& r, const HttpRequestMessage& req) {
    namespace http = boost::beast::http;
    HttpResponseMessage res{static_cast<http::status>(r.status), req.version()};
    SetCommonHeaders(res, req.version(), req.keep_alive());
    res.set(http::field::content_type, r.contentType);
    if (!r.wwwAuthenticate.empty()) res.set(http::field::www_authenticate, r.wwwAuthenticate);
    res.body() = r.body;
    res.prepare_payload();
    return res;
}

// `sockets` is null on a stream that takes no /ws upgrade.
boost::asio::awaitable<void> ServeHttp(Stream& stream, GameService& service, Sockets* sockets);

}  // namespace local_server
