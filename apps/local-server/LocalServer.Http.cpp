#include <exception>
#include <utility>

#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/system/system_error.hpp>

#include "apps/local-server/LocalServer.Http.h"

namespace local_server {

boost::asio::awaitable<void> ServePlain(boost::asio::ip::tcp::socket socket, GameService& service, Sockets& sockets) {
    Stream stream = MakePlainStream(std::move(socket));
    try {
        co_await ServeHttp(stream, service, &sockets);
    } catch (const std::exception&) {
    }
}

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
        if (sockets && beast::websocket::is_upgrade(req) && path == "/ws") {
            co_await Upgrade(stream, std::move(req), target, service, *sockets);
            co_return;
        }
        auto res = ToResponse(service.Handle(ToRequest(req)), req);
        // A failed answer ends the connection as a failed read does not: it throws to the caller.
        const boost::system::error_code failed = co_await WriteResponse(stream, res);
        if (failed) throw boost::system::system_error(failed);
        if (!req.keep_alive()) co_return;
    }
}

}  // namespace local_server
