/*
 * Makes one blocking HTTPS GET to the loopback address and returns its status and body.
 * Connecting, the TLS handshake, the request and the response follow each other on a single stream
 * that lives only for the call. No step takes an error code, so a failure, such as a certificate
 * that does not verify, reaches the caller as an exception.
 */
#include "tests/apps/local-server/TestClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace local_server_test {

Reply HttpsGet(uint16_t port, const std::string& caFile, const std::string& target) {
    namespace ssl = boost::asio::ssl;
    using tcp = boost::asio::ip::tcp;
    boost::asio::io_context ioc;
    ssl::context ctx(ssl::context::tls_client);
    // No default certificate paths are added, so only this file can vouch for the server.
    ctx.load_verify_file(caFile);
    ctx.set_verify_mode(ssl::verify_peer);
    // Blocking calls on asio's own stream over a bare socket: quicker to compile than Beast's wrapper.
    ssl::stream<tcp::socket> stream(ioc, ctx);
    stream.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    stream.set_verify_callback(ssl::host_name_verification("localhost"));
    stream.handshake(ssl::stream_base::client);
    http::request<http::string_body> req{http::verb::get, target, 11};
    req.set(http::field::host, "localhost");
    http::write(stream, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    return {static_cast<int>(res.result_int()), res.body(), ""};
}

}  // namespace local_server_test
