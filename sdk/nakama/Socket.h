#pragma once
// The realtime socket of a client: one JSON envelope per WebSocket text frame. A request carries a
// `cid` of its own and its reply completes it; frames without one are pushes. Every event and answer
// comes on the main thread. The server's ping frames are answered; the socket pings the server
// itself and closes when no answer comes within the keep-alive time. The token is checked by the
// server when connecting only, so its expiry does not end an open socket.
//
// Errors of socket requests keep the socket's own numbering in GrpcStatusCode (6 procedure not found,
// 7 procedure failed, ...), with StatusCode 0.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/nakama/ApiTypes.h"
#include "sdk/nakama/Event.h"
#include "sdk/nakama/IClient.h"

namespace sdk::nakama {

class Client;
namespace detail {
class Core;
struct SocketState;
}  // namespace detail

class Socket {
public:
    // The most a frame the client sends may hold; the server closes on larger ones.
    static constexpr std::size_t kMaxFrameBytes = 4096;
    static constexpr std::chrono::seconds kDefaultKeepAlive{30};

    using ConnectCallback = std::function<void(const std::optional<ApiResponseError>&)>;

    // Shares the client's server, TLS settings and network thread.
    explicit Socket(const Client& client);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Connects with the session's token; `appearOnline` shows the user online to followers. A network
    // failure is tried again by the client's retry policy; a refused token is not.
    void ConnectAsync(const Session& session, bool appearOnline, std::chrono::seconds connectTimeout,
                      const std::string& langTag, ConnectCallback done);
    // Closes; Closed follows.
    void CloseAsync();
    bool IsConnected() const;
    // How long the socket waits for any sign of the server (it pings at half of it) before closing.
    void SetKeepAlive(std::chrono::milliseconds wait);

    // A remote procedure over the socket; the payload travels as plain text.
    void RpcAsync(const std::string& id, const std::optional<std::string>& payload, IClient::RpcCallback done);

    Event<> Connected;
    // Once per connection that ended, whoever ended it.
    Event<> Closed;
    Event<const Notification&> ReceivedNotification;

private:
    std::shared_ptr<detail::Core> core_;
    std::shared_ptr<detail::SocketState> state_;
};

}  // namespace sdk::nakama
