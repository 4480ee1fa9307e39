/*
 * Passes the game's socket calls to the wrapped client socket and raises that socket's events
 * again as its own.
 */
#include "apps/client/NetworkSocket.h"

#include <utility>

namespace client {

NetworkSocket::NetworkSocket(const sdk::nakama::Client& client) : socket_(client) {
    connected_ = socket_.Connected.Add([this] { Connected.Raise(); });
    closed_ = socket_.Closed.Add([this] {
        Closed.Raise();
        // The list is emptied before its callbacks run, so one that calls CloseAsync again cannot
        // change the list being walked.
        for (auto& closed : std::exchange(closing_, {})) {
            if (closed) closed();
        }
    });
    notification_ = socket_.ReceivedNotification.Add(
        [this](const sdk::nakama::Notification& notification) { ReceivedNotification.Raise(notification); });
}

NetworkSocket::~NetworkSocket() {
    // The handlers capture this, so they come off first.
    socket_.Connected.Remove(connected_);
    socket_.Closed.Remove(closed_);
    socket_.ReceivedNotification.Remove(notification_);
}

bool NetworkSocket::IsConnected() const { return socket_.IsConnected(); }

void NetworkSocket::ConnectAsync(const sdk::nakama::Session& session, bool appearOnline, std::chrono::seconds timeout,
                                 const std::string& langTag, ConnectCallback done) {
    socket_.ConnectAsync(session, appearOnline, timeout, langTag, std::move(done));
}

void NetworkSocket::CloseAsync(std::function<void()> closed) {
    if (!socket_.IsConnected()) {
        if (closed) closed();
        return;
    }
    // Queued before the close starts, so a Closed raised during the call still finds it.
    closing_.push_back(std::move(closed));
    socket_.CloseAsync();
}

}  // namespace client
