/*
 * Sends one plain HTTP request to the local server and waits for the whole response. Each call
 * opens a connection of its own, so calls share no connection state, and a failure to connect,
 * write or read throws.
 */
#include "tests/apps/local-server/TestClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace local_server_test {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

Reply Client::Request(http::verb method, const std::string& target, const std::string& body,
                      const std::string& authorization) {
    boost::asio::io_context ioc;
    tcp::socket stream(ioc);
    stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
    http::request<http::string_body> req{method, target, 11};
    req.set(http::field::host, "127.0.0.1");
    if (!authorization.empty()) req.set(http::field::authorization, authorization);
    // A POST without a body still goes through prepare_payload, which gives it a Content-Length of
    // 0.
    if (!body.empty() || method == http::verb::post) {
        req.body() = body;
        req.prepare_payload();
    }
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    beast::error_code ec;
    // The response is complete by now, so an error here, for example because the server closed
    // first, is ignored.
    stream.shutdown(tcp::socket::shutdown_both, ec);
    return {static_cast<int>(res.result_int()), res.body(), std::string(res[http::field::www_authenticate])};
}

}  // namespace local_server_test
