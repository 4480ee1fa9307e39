#pragma once
// What a test Socket holds; its handshake and its frames are compiled in files of their own.

#include "tests/apps/local-server/TestClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace local_server_test {

struct Socket::Stream {
    Stream() : ws(ioc) {}
    boost::asio::io_context ioc;
    // Blocking calls on a bare socket, and no compression offered: both keep these files quick to compile.
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket, false> ws;
};

}  // namespace local_server_test
