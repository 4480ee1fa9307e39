#pragma once
// How the test server serves a connection, for either stream kind. Every exchange with the peer (an HTTP
// read or write, a WebSocket accept, read or write) takes long to compile, so its body is in
// TestServer.Ops.h and each is instantiated for each kind in a file of its own, named by kind and
// exchange; the loops below only call them.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "sdk/nakama/TestServer.h"

namespace sc::test {

using PlainStream = boost::beast::tcp_stream;
// Asio's own TLS stream: Beast's wrapper adds a layer of operations that only makes compiling slower.
using TlsStream = boost::asio::ssl::stream<boost::beast::tcp_stream>;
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
    template <class Stream>
    static boost::asio::awaitable<boost::system::error_code> ReadRequest(Stream& stream,
                                                                         boost::beast::flat_buffer& buffer,
                                                                         HttpRequestMessage& request);
    template <class Stream>
    static boost::asio::awaitable<boost::system::error_code> WriteResponse(Stream& stream,
                                                                           HttpResponseMessage& response);

    template <class Stream>
    struct WsPeer : TestServer::Peer, std::enable_shared_from_this<WsPeer<Stream>> {
        boost::beast::websocket::stream<Stream> ws;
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

    template <class Stream>
    static boost::asio::awaitable<void> RunSocket(TestServer* server, Stream stream, HttpRequestMessage request) {
        namespace beast = boost::beast;
        namespace websocket = beast::websocket;
        auto peer = std::make_shared<WsPeer<Stream>>(std::move(stream), server);
        peer->ws.control_callback([server](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::pong) ++server->pongs_;
        });
        // Awaited into a variable: GCC 12 miscompiles a co_await inside an if condition (the run traps).
        const boost::system::error_code refused = co_await peer->Accept(request);
        if (refused) co_return;
        {
            std::lock_guard lock(server->mutex_);
            server->peers_.push_back(peer);
        }
        while (!server->ReadSockets) {
            co_await Wait(std::chrono::milliseconds(5));
            if (!beast::get_lowest_layer(peer->ws).socket().is_open()) co_return;
        }
        beast::flat_buffer buffer;
        for (;;) {
            buffer.clear();
            const boost::system::error_code failed = co_await peer->Read(buffer);
            if (failed) break;
            const std::string text = beast::buffers_to_string(buffer.data());
            {
                std::lock_guard lock(server->mutex_);
                server->frames_.push_back(text);
            }
            if (server->OnFrame) {
                if (auto reply = server->OnFrame(text)) peer->Send(*reply);
            }
        }
    }

    template <class Stream>
    static boost::asio::awaitable<void> Serve(TestServer* server, Stream stream) {
        namespace beast = boost::beast;
        namespace http = beast::http;
        beast::flat_buffer buffer;
        for (;;) {
            HttpRequestMessage request;
            const boost::system::error_code failed = co_await ReadRequest(stream, buffer, request);
            if (failed) co_return;
            ServerRequest seen = ToRequest(request);
            if (beast::websocket::is_upgrade(request)) {
                const int status = server->AcceptSocket ? server->AcceptSocket(seen) : 101;
                {
                    std::lock_guard lock(server->mutex_);
                    server->requests_.push_back(seen);
                }
                if (status == 0) co_return;
                if (status == 101) {
                    co_await RunSocket(server, std::move(stream), std::move(request));
                    co_return;
                }
                HttpResponseMessage refused{static_cast<http::status>(status), 11};
                refused.body() = "Missing or invalid token";
                refused.prepare_payload();
                co_await WriteResponse(stream, refused);
                co_return;
            }
            {
                std::lock_guard lock(server->mutex_);
                server->requests_.push_back(seen);
            }
            ServerReply reply = server->handler_ ? server->handler_(seen) : ServerReply{};
            if (reply.Drop) co_return;
            if (reply.Hang) {
                co_await Wait(std::chrono::hours(1));
                co_return;
            }
            HttpResponseMessage response{static_cast<http::status>(reply.Status), request.version()};
            response.set(http::field::content_type, "application/json");
            response.body() = reply.Body;
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            const boost::system::error_code unsent = co_await WriteResponse(stream, response);
            if (unsent || !request.keep_alive()) co_return;
        }
    }
};

}  // namespace sc::test
