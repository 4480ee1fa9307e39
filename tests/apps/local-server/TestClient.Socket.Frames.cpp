/*
 * Carries whole messages over an open test socket, blocking until each is written or read; a
 * failed write throws, a failed read does not.
 */
#include "tests/apps/local-server/TestClient.Socket.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>

namespace local_server_test {

void Socket::Send(const std::string& text) { stream_->ws.write(boost::asio::buffer(text)); }

std::string Socket::Read() {
    boost::beast::flat_buffer buffer;
    boost::beast::error_code ec;
    stream_->ws.read(buffer, ec);
    // Any read error gives an empty string, not just an orderly close, so callers cannot tell the
    // two apart.
    if (ec) return {};
    return boost::beast::buffers_to_string(buffer.data());
}

}  // namespace local_server_test
