/*
 * Defines the exchanges as templates over the stream type, for source files to instantiate. Reads,
 * writes and the accept are coroutines that return their error code. Send and Ping instead post
 * their work to the stream's executor, and Flush writes the queued messages one at a time.
 */
#pragma once
// The bodies of the test server's exchanges with a peer that TestServer.Serve.h declares.

#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket.hpp>

namespace sc::test {

// Makes a co_await store its error in ec instead of throwing. The token refers to ec, which must
// therefore outlive the operation; the callers use a local of their own coroutine.
inline auto Checked(boost::system::error_code& ec) {
    return boost::asio::redirect_error(boost::asio::use_awaitable, ec);
}

template <class Stream>
boost::asio::awaitable<boost::system::error_code> PeerAccess::ReadRequest(Stream& stream,
                                                                          boost::beast::flat_buffer& buffer,
                                                                          HttpRequestMessage& request) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_read(stream, buffer, request, Checked(ec));
    co_return ec;
}

template <class Stream>
boost::asio::awaitable<boost::system::error_code> PeerAccess::WriteResponse(Stream& stream,
                                                                            HttpResponseMessage& response) {
    boost::system::error_code ec;
    co_await boost::beast::http::async_write(stream, response, Checked(ec));
    co_return ec;
}

template <class Stream>
boost::asio::awaitable<boost::system::error_code> PeerAccess::WsPeer<Stream>::Accept(const HttpRequestMessage& request) {
    boost::system::error_code ec;
    // The request is passed in because Serve has already read it from the stream to find out that
    // it is an upgrade.
    co_await ws.async_accept(request, Checked(ec));
    co_return ec;
}

template <class Stream>
boost::asio::awaitable<boost::system::error_code> PeerAccess::WsPeer<Stream>::Read(boost::beast::flat_buffer& buffer) {
    boost::system::error_code ec;
    // Appends one whole message to the buffer, so the caller clears it between reads.
    co_await ws.async_read(buffer, Checked(ec));
    co_return ec;
}

template <class Stream>
void PeerAccess::WsPeer<Stream>::Send(std::string text) {
    // Posting keeps outbox and writing on the stream's executor, whichever thread calls, and self
    // keeps the peer alive until the work has run.
    boost::asio::post(ws.get_executor(), [self = this->shared_from_this(), text = std::move(text)] {
        self->outbox.push_back(text);
        self->Flush();
    });
}

template <class Stream>
void PeerAccess::WsPeer<Stream>::Ping() {
    boost::asio::post(ws.get_executor(), [self = this->shared_from_this()] {
        // The handler does nothing but hold self, which keeps the stream alive until the ping is
        // written.
        self->ws.async_ping({}, [self](boost::beast::error_code) {});
    });
}

template <class Stream>
void PeerAccess::WsPeer<Stream>::Flush() {
    // Beast allows one message write at a time. A Send during a write only queues its text, and
    // the completion handler below calls Flush again to pick it up.
    if (writing || outbox.empty()) return;
    writing = true;
    // The buffer does not own its bytes, so the handler shares this string to keep it alive until
    // the write is done.
    auto text = std::make_shared<std::string>(outbox.front());
    outbox.erase(outbox.begin());
    ws.text(true);
    ws.async_write(boost::asio::buffer(*text), [self = this->shared_from_this(), text](boost::beast::error_code ec,
                                                                                      std::size_t) {
        self->writing = false;
        if (!ec) self->Flush();
    });
}

}  // namespace sc::test
