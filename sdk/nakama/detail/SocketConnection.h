#pragma once
// The socket's WebSocket behind one face, plain or over TLS. Each kind's asio code is heavy to compile,
// so each lives in files of its own and the socket's logic sees only this.

#include <utility>  // before asio: its awaitable uses std::exchange

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "sdk/nakama/ApiResponseError.h"

namespace sdk::nakama::detail {

class Core;

// What the server may send in one frame; more is refused.
constexpr std::size_t kMaxIncomingBytes = 1024 * 1024;

// One open WebSocket.
class Connection {
public:
    virtual ~Connection() = default;
    virtual boost::asio::awaitable<std::optional<ApiResponseError>> Open(Core& core, const std::string& target,
                                                                         std::chrono::milliseconds timeout,
                                                                         std::chrono::milliseconds keepAlive) = 0;
    virtual boost::asio::awaitable<boost::beast::error_code> Write(const std::string& frame) = 0;
    virtual boost::asio::awaitable<boost::beast::error_code> Read(boost::beast::flat_buffer& buffer) = 0;
    virtual boost::asio::awaitable<void> Close() = 0;
    // Drops the connection at once; what is pending ends with an error.
    virtual void Abort() = 0;
};

std::shared_ptr<Connection> MakePlainConnection(const boost::asio::any_io_executor& executor);
std::shared_ptr<Connection> MakeTlsConnection(const boost::asio::any_io_executor& executor,
                                              boost::asio::ssl::context& tls);

}  // namespace sdk::nakama::detail
