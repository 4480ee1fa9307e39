/*
 * Opens a websocket in stages within one time budget, returning nothing on success or an error
 * describing the stage that failed. Transport failures and a server's HTTP refusal give different
 * errors, so a caller can tell an unreachable server from a rejected token.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <algorithm>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "sdk/nakama/detail/Core.h"

namespace sdk::nakama::detail {

// Resolve, connect, TLS when the stream has it, then the upgrade.
boost::asio::awaitable<std::optional<ApiResponseError>> WsConnection::Open(Core& core, const std::string& target,
                                                                           std::chrono::milliseconds timeout,
                                                                           std::chrono::milliseconds keepAlive) {
    namespace asio = boost::asio;
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    const auto start = std::chrono::steady_clock::now();
    auto failed = [&](const beast::error_code& ec, const char* step) -> std::optional<ApiResponseError> {
        // Counts as a timeout either by its code or because the budget is spent, since an expired
        // deadline can surface as another error.
        const bool timedOut = ec == beast::error::timeout || std::chrono::steady_clock::now() - start >= timeout;
        return Core::TransportError(std::string("socket ") + step + ": " + ec.message(), timedOut);
    };
    AnyStream& stream = ws_.next_layer();
    auto& tcpLayer = stream.Tcp();
    const char* step = "connect";
    beast::error_code ec = co_await ConnectTcp(tcpLayer, core.host(), core.port(), timeout, step);
    if (ec) co_return failed(ec, step);
    // A null handle means a plain stream, which skips TLS. The certificate name check must be set
    // up before the handshake that uses it.
    if (void* ssl = stream.NativeHandle()) {
        if (!core.PrepareTls(ssl)) {
            co_return Core::TransportError("cannot check the server's certificate name", false);
        }
        co_await stream.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return failed(ec, "TLS handshake");
    }
    // The websocket layer has its own timers from here on; the TCP deadline must be off or it
    // would cut the open connection.
    tcpLayer.expires_never();
    // The upgrade gets what remains: of 10000 ms with 3200 spent, 6800. The floor of 1 ms keeps
    // the value positive.
    const auto left = std::max(std::chrono::milliseconds(1),
                               timeout - std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start));
    ws_.set_option(websocket::stream_base::timeout{left, keepAlive, true});
    ws_.read_message_max(kMaxIncomingBytes);
    websocket::response_type response;
    co_await ws_.async_handshake(response, core.host() + ":" + core.port(), target,
                                 asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
        // If no reply was parsed the status keeps its default of 200, so the error is reported as
        // a transport failure below.
        const int status = static_cast<int>(response.result_int());
        if (status >= 400) {
            // The server turned the token down before the upgrade.
            std::string message = response.body().empty() ? "Missing or invalid token" : response.body();
            co_return ApiResponseError{status, status == 401 ? 16 : 3, message};
        }
        co_return failed(ec, "handshake");
    }
    // Restores the full timeout, which also bounds the closing handshake; `true` turns on
    // keep-alive pings.
    ws_.set_option(websocket::stream_base::timeout{timeout, keepAlive, true});
    ws_.text(true);
    co_return std::nullopt;
}

}  // namespace sdk::nakama::detail
