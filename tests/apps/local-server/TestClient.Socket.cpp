/*
 * Opens the test socket: a TCP connection to the loopback address, then the WebSocket upgrade with
 * the session token in the query. Either step throws when it fails.
 */
#include "tests/apps/local-server/TestClient.Socket.h"

namespace local_server_test {

using tcp = boost::asio::ip::tcp;

Socket::Socket(uint16_t port, const std::string& token, const std::string& query)
    : stream_(std::make_unique<Stream>()) {
    stream_->ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    stream_->ws.handshake("127.0.0.1", "/ws?token=" + token + "&format=json" + query);
}

// Defined here because Stream must be a complete type where the unique_ptr deletes it.
Socket::~Socket() = default;

}  // namespace local_server_test
