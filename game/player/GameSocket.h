#pragma once
// The realtime socket as the game uses it: connect with a session, close, its two events and the
// pushed notifications. The client's start-up wraps the network socket in it; tests give a scripted one.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/ApiTypes.h"
#include "sdk/nakama/Event.h"
#include "sdk/nakama/Session.h"

class GameSocket {
public:
    using ConnectCallback = std::function<void(const std::optional<sdk::nakama::ApiResponseError>&)>;
    virtual ~GameSocket() = default;

    virtual bool IsConnected() const = 0;
    // Answers on the main thread, later, with the error when the connection failed.
    virtual void ConnectAsync(const sdk::nakama::Session& session, bool appearOnline, std::chrono::seconds timeout,
                              const std::string& langTag, ConnectCallback done) = 0;
    // Closes; `closed` runs once the socket is closed (at once when it was not open).
    virtual void CloseAsync(std::function<void()> closed) = 0;

    sdk::nakama::Event<> Connected;
    // Once per connection that ended.
    sdk::nakama::Event<> Closed;
    sdk::nakama::Event<const sdk::nakama::Notification&> ReceivedNotification;
};
