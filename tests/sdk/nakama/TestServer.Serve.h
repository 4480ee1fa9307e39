#pragma once
// How the test server serves a connection, for either stream kind: both are one type to Beast's HTTP and
// WebSocket code (TestServer.Streams.*.cpp compile the streams' own operations). Every exchange with the
// peer (an HTTP read or write, a WebSocket accept, read or write) takes long to compile, so each is in a
// file of its own; the loops in TestServer.Serve.cpp only call them.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "sdk/nakama/TestServer.h"
#include "sdk/nakama/detail/AnyStream.h"

namespace sc::test {

using Stream = sdk::nakama::detail::AnyStream;
Stream MakePlainStream(boost::asio::ip::tcp::socket socket);
// Asio's own TLS stream: Beast's wrapper adds a layer of operations that only makes compiling slower.
Stream MakeTlsStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls);
using HttpRequestMessage = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponseMessage = boost::beast::http::response<boost::beast::http::string_body>;

ServerRequest ToRequest(const HttpRequestMessage& request);
// Waits on a timer, so that an error or a close is seen between the waits.
boost::asio::awaitable<void> Wait(std::chrono::milliseconds time);

boost::asio::awaitable<void> ServePlain(TestServer* server, boost::asio::ip::tcp::socket socket);
boost::asio::awaitable<void> ServeTls(TestServer* server, boost::asio::ip::tcp::socket socket,
                                      boost::asio::ssl::context& tls);

struct TestServer::Peer {
    virtual ~Peer() = default;
    virtual void Send(std::string text) = 0;
    virtual void Ping() = 0;
};

struct PeerAccess {
    static boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream,
                                                                         boost::beast::flat_buffer& buffer,
                                                                         HttpRequestMessage& request);
    static boost::asio::awaitable<boost::system::error_code> WriteResponse(Stream& stream,
                                                                           HttpResponseMessage& response);

    struct WsPeer : TestServer::Peer, std::enable_shared_from_this<WsPeer> {
        // No compression is offered, so its code is left out.
        boost::beast::websocket::stream<Stream, false> ws;
        TestServer* server;
        std::vector<std::string> outbox;
        bool writing = false;

        WsPeer(Stream&& stream, TestServer* owner) : ws(std::move(stream)), server(owner) {}

        void Send(std::string text) override;
        void Ping() override;
        void Flush();
        boost::asio::awaitable<boost::system::error_code> Accept(const HttpRequestMessage& request);
        boost::asio::awaitable<boost::system::error_code> Read(boost::beast::flat_buffer& buffer);
    };

    static boost::asio::awaitable<void> RunSocket(TestServer* server, Stream stream, HttpRequestMessage request);
    static boost::asio::awaitable<void> Serve(TestServer* server, Stream stream);
};

}  // namespace sc::test
