#pragma once
// One open /ws socket of a user. Accepting, reading and writing frames each take long to compile, so
// each is defined in a file of its own (LocalServer.Socket.Accept.cpp, .Read.cpp, .Write.cpp).

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "apps/local-server/LocalServer.Serve.h"

namespace local_server {

class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Stream stream, GameService& service, TokenClaims user);
    ~SocketSession();

    // The handshake answering the upgrade request; the session serves only after it succeeded.
    boost::asio::awaitable<boost::system::error_code> Accept(const HttpRequestMessage& req);
    // Queues a text frame.
    void Send(std::string frame);
    // Reads and answers envelopes until the socket closes.
    boost::asio::awaitable<void> Run();

private:
    boost::asio::awaitable<boost::system::error_code> ReadFrame(boost::beast::flat_buffer& buffer);
    boost::asio::awaitable<boost::system::error_code> WriteFrame(const std::string& frame);
    static boost::asio::awaitable<void> Write(std::shared_ptr<SocketSession> self);
    void Close();
    // One envelope; false when the socket must close.
    bool Handle(const std::string& text);

    // No compression is offered, so its code is left out.
    boost::beast::websocket::stream<Stream, false> ws_;
    GameService& service_;
    TokenClaims user_;
    std::deque<std::string> outbox_;
};

}  // namespace local_server
