/*
 * Sends text frames and pings from a WebSocket peer. Send and Ping post their work to the stream's
 * executor, so a call from the test's thread does not touch the outbox or the stream itself.
 */
#include "tests/sdk/nakama/TestServer.Serve.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

namespace sc::test {

void PeerAccess::WsPeer::Send(std::string text) {
    boost::asio::post(ws.get_executor(), [self = shared_from_this(), text = std::move(text)] {
        self->outbox.push_back(text);
        self->Flush();
    });
}

void PeerAccess::WsPeer::Ping() {
    boost::asio::post(ws.get_executor(), [self = shared_from_this()] {
        self->ws.async_ping({}, [self](boost::beast::error_code) {});
    });
}

void PeerAccess::WsPeer::Flush() {
    // Beast allows one pending async_write per stream; the completion handler clears the flag and
    // calls Flush again for the next frame.
    if (writing || outbox.empty()) return;
    writing = true;
    // The handler shares ownership of the text, because the buffer must stay valid until the write
    // ends.
    auto text = std::make_shared<std::string>(outbox.front());
    outbox.erase(outbox.begin());
    ws.text(true);
    ws.async_write(boost::asio::buffer(*text), [self = shared_from_this(), text](boost::beast::error_code ec,
                                                                                std::size_t) {
        self->writing = false;
        if (!ec) self->Flush();
    });
}

}  // namespace sc::test
