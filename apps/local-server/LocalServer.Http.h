#pragma once
// The HTTP exchange of a connection, for either stream kind. Reading a request and writing an answer
// take long to compile over TLS, so their bodies are in LocalServer.HttpOps.h and each is instantiated
// in a file of its own for that stream.

#include <string>
#include <type_traits>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/system/system_error.hpp>

#include "apps/local-server/LocalServer.Serve.h"

namespace local_server {

using HttpRequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;
using HttpResponseMessage = boost::beast::http::response<boost::beast::http::string_body>;

template <class Stream>
boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream, boost::beast::flat_buffer& buffer,
                                                              HttpRequestParser& parser);
template <class Stream>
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
template <class Stream>
boost::asio::awaitable<void> ServeHttp(Stream& stream, GameService& service, Sockets* sockets) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    beast::flat_buffer buffer;
    for (;;) {
        HttpRequestParser parser;
        parser.body_limit(kMaxBody);
        boost::system::error_code ec = co_await ReadRequest(stream, buffer, parser);
        if (ec == http::error::body_limit) {
            HttpResponseMessage res{http::status::payload_too_large, 11};
            SetCommonHeaders(res, 11, false);
            res.body() = R"({"code":3,"message":"Request body too large"})";
            res.prepare_payload();
            co_await WriteResponse(stream, res);
            co_return;
        }
        if (ec) co_return;
        auto req = parser.release();
        std::string target(req.target());
        std::string path = target.substr(0, target.find('?'));
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            if (sockets && beast::websocket::is_upgrade(req) && path == "/ws") {
                co_await Upgrade(stream, std::move(req), target, service, *sockets);
                co_return;
            }
        }
        auto res = ToResponse(service.Handle(ToRequest(req)), req);
        // A failed answer ends the connection as a failed read does not: it throws to the caller.
        const boost::system::error_code failed = co_await WriteResponse(stream, res);
        if (failed) throw boost::system::system_error(failed);
        if (!req.keep_alive()) co_return;
    }
}

}  // namespace local_server
