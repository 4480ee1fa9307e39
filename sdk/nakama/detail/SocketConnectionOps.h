/*
 * Carries out a WebSocket's life over a plain or TLS transport, chosen by the template parameter.
 * Open has to succeed before Write and Read are of use, and Close ends the connection with the
 * closing handshake. Errors are returned as values, except that Close drops its own.
 */
#pragma once
// The exchanges of a ConnectionOver; a file instantiates one of them for one kind.

#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <algorithm>
#include <type_traits>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "sdk/nakama/detail/Core.h"

namespace sdk::nakama::detail {

inline auto Checked(boost::beast::error_code& ec) {
    return boost::asio::redirect_error(boost::asio::use_awaitable, ec);
}

// Resolve, connect, TLS when the layer has it, then the upgrade.
template <class Next>
boost::asio::awaitable<std::optional<ApiResponseError>> ConnectionOver<Next>::Open(
    Core& core, const std::string& target, std::chrono::milliseconds timeout, std::chrono::milliseconds keepAlive) {
    namespace asio = boost::asio;
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    // The one starting point for the whole opening: it decides what counts as a time-out and how
    // much time the upgrade has left.
    const auto start = std::chrono::steady_clock::now();
    auto failed = [&](const beast::error_code& ec, const char* step) -> std::optional<ApiResponseError> {
        const bool timedOut = ec == beast::error::timeout || std::chrono::steady_clock::now() - start >= timeout;
        return Core::TransportError(std::string("socket ") + step + ": " + ec.message(), timedOut);
    };
    auto& tcpLayer = beast::get_lowest_layer(ws_);
    const char* step = "connect";
    beast::error_code ec = co_await ConnectTcp(tcpLayer, core.host(), core.port(), timeout, step);
    if (ec) co_return failed(ec, step);
    // Decided at compile time, since a plain TCP layer has no native_handle() or handshake to
    // compile against.
    if constexpr (!std::is_same_v<Next, beast::tcp_stream>) {
        if (!core.PrepareTls(ws_.next_layer().native_handle())) {
            co_return Core::TransportError("cannot check the server's certificate name", false);
        }
        ec = co_await TlsHandshake(ws_.next_layer());
        if (ec) co_return failed(ec, "TLS handshake");
    }
    // The deadline set by ConnectTcp is still running and would cut off the open socket later;
    // from here the WebSocket layer keeps its own time-outs.
    tcpLayer.expires_never();
    // With a 10000 ms time-out and 3000 ms spent, the upgrade gets 7000. The floor of 1 ms keeps a
    // used-up allowance from becoming zero or negative.
    const auto left = std::max(std::chrono::milliseconds(1),
                               timeout - std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start));
    ws_.set_option(websocket::stream_base::timeout{left, keepAlive, true});
    ws_.read_message_max(kMaxIncomingBytes);
    websocket::response_type response;
    co_await ws_.async_handshake(response, core.host() + ":" + core.port(), target, Checked(ec));
    if (ec) {
        const int status = static_cast<int>(response.result_int());
        // A refused upgrade still fills in the response, so its status tells a refusal from a
        // broken connection: 401 gives code 16 and any other status from 400 up gives 3.
        if (status >= 400) {
            // The server turned the token down before the upgrade.
            std::string message = response.body().empty() ? "Missing or invalid token" : response.body();
            co_return ApiResponseError{status, status == 401 ? 16 : 3, message};
        }
        co_return failed(ec, "handshake");
    }
    // Puts back the full time-out in place of the remainder, as the closing handshake uses this
    // value too.
    ws_.set_option(websocket::stream_base::timeout{timeout, keepAlive, true});
    ws_.text(true);
    co_return std::nullopt;
}

// The buffer only points at `frame`, so the string must stay alive and unchanged until the await
// ends. Beast allows one write at a time on a stream, so callers must await each before the next.
template <class Next>
boost::asio::awaitable<boost::beast::error_code> ConnectionOver<Next>::Write(const std::string& frame) {
    boost::beast::error_code ec;
    co_await ws_.async_write(boost::asio::buffer(frame), Checked(ec));
    co_return ec;
}

// Adds one whole message to `buffer` without clearing it first, so the caller has to consume the
// previous one.
template <class Next>
boost::asio::awaitable<boost::beast::error_code> ConnectionOver<Next>::Read(boost::beast::flat_buffer& buffer) {
    boost::beast::error_code ec;
    co_await ws_.async_read(buffer, Checked(ec));
    // A binary message is turned into an error, though its bytes are already in the buffer.
    if (!ec && !ws_.got_text()) ec = boost::beast::websocket::error::bad_data_frame;
    co_return ec;
}

template <class Next>
boost::asio::awaitable<void> ConnectionOver<Next>::Close() {
    boost::beast::error_code ec;
    co_await ws_.async_close(boost::beast::websocket::close_code::normal, Checked(ec));
}

}  // namespace sdk::nakama::detail
