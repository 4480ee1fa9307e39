#include "tests/apps/local-server/TestClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace local_server_test {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

struct Socket::Stream {
    Stream() : ws(ioc) {}
    boost::asio::io_context ioc;
    // Blocking calls on a bare socket, and no compression offered: both keep this file quick to compile.
    beast::websocket::stream<tcp::socket, false> ws;
};

Socket::Socket(uint16_t port, const std::string& token, const std::string& query)
    : stream_(std::make_unique<Stream>()) {
    stream_->ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    stream_->ws.handshake("127.0.0.1", "/ws?token=" + token + "&format=json" + query);
}

Socket::~Socket() = default;

void Socket::Send(const std::string& text) { stream_->ws.write(boost::asio::buffer(text)); }

std::string Socket::Read() {
    beast::flat_buffer buffer;
    beast::error_code ec;
    stream_->ws.read(buffer, ec);
    if (ec) return {};
    return beast::buffers_to_string(buffer.data());
}

}  // namespace local_server_test
