/*
 * Serves one accepted connection from start to end. ServePlain and ServeTls wrap the socket in a
 * common stream type and pass it to Serve, which answers HTTP requests in a loop until an upgrade
 * moves the stream into RunSocket. Requests, frames and peers are recorded under the server's
 * mutex, while the test's hooks are called without it.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace sc::test {

boost::asio::awaitable<void> ServePlain(TestServer* server, boost::asio::ip::tcp::socket socket) {
    co_await PeerAccess::Serve(server, MakePlainStream(std::move(socket)));
}

boost::asio::awaitable<void> ServeTls(TestServer* server, boost::asio::ip::tcp::socket socket,
                                      boost::asio::ssl::context& tls) {
    Stream stream = MakeTlsStream(std::move(socket), tls);
    boost::system::error_code ec;
    co_await stream.async_handshake(boost::asio::ssl::stream_base::server,
                                    boost::asio::redirect_error(boost::asio::use_awaitable, ec));
    // A failed handshake, such as with a client that does not trust the certificate, ends the
    // connection before any request is recorded.
    if (ec) co_return;
    co_await PeerAccess::Serve(server, std::move(stream));
}

boost::asio::awaitable<void> PeerAccess::RunSocket(TestServer* server, Stream stream, HttpRequestMessage request) {
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    auto peer = std::make_shared<WsPeer>(std::move(stream), server);
    // Beast calls this from within a read, so pongs are counted only while the loop below is
    // reading.
    peer->ws.control_callback([server](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::pong) ++server->pongs_;
    });
    // Awaited into a variable: GCC 12 miscompiles a co_await inside an if condition (the run traps).
    const boost::system::error_code refused = co_await peer->Accept(request);
    if (refused) co_return;
    {
        std::lock_guard lock(server->mutex_);
        // Added only after a successful accept, so that nothing is sent to a peer before its
        // handshake is done.
        server->peers_.push_back(peer);
    }
    // Leaves the socket open but unread, checking every 5 ms whether reading is now wanted or the
    // TCP socket has been closed.
    while (!server->ReadSockets) {
        co_await Wait(std::chrono::milliseconds(5));
        if (!peer->ws.next_layer().Tcp().socket().is_open()) co_return;
    }
    beast::flat_buffer buffer;
    for (;;) {
        // A read appends to the buffer; without this, the second frame would be recorded with the
        // first in front of it.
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

boost::asio::awaitable<void> PeerAccess::Serve(TestServer* server, Stream stream) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    // Kept outside the loop because a read may already take in the start of the next request.
    beast::flat_buffer buffer;
    for (;;) {
        HttpRequestMessage request;
        const boost::system::error_code failed = co_await ReadRequest(stream, buffer, request);
        if (failed) co_return;
        ServerRequest seen = ToRequest(request);
        if (beast::websocket::is_upgrade(request)) {
            // A 101 accepts the upgrade, 0 drops the connection without an answer, and another
            // value is sent as the HTTP status of a refusal. Without a hook the upgrade is
            // accepted.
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
        // Holds the connection open with no answer, so that the client has to give up by itself.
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
        // A kept-alive connection goes round for its next request; otherwise returning destroys
        // the stream and closes it.
        if (unsent || !request.keep_alive()) co_return;
    }
}

}  // namespace sc::test
