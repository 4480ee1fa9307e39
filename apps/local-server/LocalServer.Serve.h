#pragma once
// The local server's connections: HTTP on the plain port and its /ws upgrade (LocalServer.Http.cpp), the
// socket session (LocalServer.Socket.cpp) and HTTPS (LocalServer.Https.cpp). Both kinds of stream are one
// type to Beast's HTTP and WebSocket code (LocalServer.Streams.*.cpp compile the streams' own operations).

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "apps/local-server/GameService.h"
#include "sdk/nakama/detail/AnyStream.h"

namespace boost::asio::ssl {
class context;
}

namespace local_server {

inline constexpr std::size_t kMaxBody = 256 * 1024;

class SocketSession;

using Stream = sdk::nakama::detail::AnyStream;
Stream MakePlainStream(boost::asio::ip::tcp::socket socket);
// Asio's own TLS stream: Beast's wrapper adds a layer of operations that only makes compiling slower.
Stream MakeTlsStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls);

// The open sockets by user, so that pushes reach every socket of the user; used on the server's thread only.
class Sockets {
public:
    void Add(const std::string& user, const std::shared_ptr<SocketSession>& session);
    // Forgets the session and any socket that closed meanwhile.
    void Remove(const std::shared_ptr<SocketSession>& session);
    void Send(const std::string& user, const std::string& text);

private:
    std::unordered_multimap<std::string, std::weak_ptr<SocketSession>> sockets_;
};

using HttpRequestMessage = boost::beast::http::request<boost::beast::http::string_body>;

boost::asio::awaitable<void> ServePlain(boost::asio::ip::tcp::socket socket, GameService& service, Sockets& sockets);
boost::asio::awaitable<void> ServeTls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                                      GameService& service);
// Takes a plain connection's request for /ws over: answers it and, when the token holds, serves the socket.
boost::asio::awaitable<void> Upgrade(Stream& stream, HttpRequestMessage req,
                                     const std::string& target, GameService& service, Sockets& sockets);

// The headers every answer carries.
template <class Response>
void SetCommonHeaders(Response& res, unsigned version, bool keepAlive) {
    res.version(version);
    res.keep_alive(keepAlive);
    res.set(boost::beast::http::field::server, "local-server");
    res.set(boost::beast::http::field::access_control_allow_origin, "*");
}

}  // namespace local_server
