/*
 * Makes TLS connections behind the common Connection type and runs the client side of the TLS
 * handshake.
 */
#include "sdk/nakama/detail/SocketConnectionOver.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace sdk::nakama::detail {

using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// Emits the members whose bodies are visible here; Open, Read and Close are instantiated one by
// one where SocketConnectionOps.h is included.
template class ConnectionOver<TlsStream>;

std::shared_ptr<Connection> MakeTlsConnection(const boost::asio::any_io_executor& executor,
                                              boost::asio::ssl::context& tls) {
    return std::make_shared<ConnectionOver<TlsStream>>(executor, tls);
}

boost::asio::awaitable<boost::beast::error_code> TlsHandshake(boost::beast::ssl_stream<boost::beast::tcp_stream>& tls) {
    namespace asio = boost::asio;
    boost::beast::error_code ec;
    // redirect_error puts a failed handshake in ec instead of throwing.
    co_await tls.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
    co_return ec;
}

}  // namespace sdk::nakama::detail
