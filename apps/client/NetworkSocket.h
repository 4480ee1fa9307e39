#pragma once
// The game's realtime socket over the network client's socket: the same calls, its events passed on.

#include <memory>

#include "game/player/GameSocket.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/Socket.h"

namespace client {

class NetworkSocket : public GameSocket {
public:
    explicit NetworkSocket(const sdk::nakama::Client& client);
    ~NetworkSocket() override;

    bool IsConnected() const override;
    void ConnectAsync(const sdk::nakama::Session& session, bool appearOnline, std::chrono::seconds timeout,
                      const std::string& langTag, ConnectCallback done) override;
    void CloseAsync(std::function<void()> closed) override;

private:
    sdk::nakama::Socket socket_;
    int connected_ = 0, closed_ = 0, notification_ = 0;
    // Who waits for the close under way.
    std::vector<std::function<void()>> closing_;
};

}  // namespace client
