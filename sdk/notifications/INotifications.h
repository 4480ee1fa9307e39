#pragma once
// What the game calls of the local notifications service: initialise it with its channels, read the
// notification that opened the application, create and schedule notifications, cancel the pending
// ones, dismiss the shown ones, and hand the queued ones to the system.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::notifications {

using TimePoint = std::chrono::system_clock::time_point;

struct Channel {
    std::string id, name, description;
};

struct Notification {
    int id = 0;  // given by Schedule
    std::string title{}, body{}, group{}, smallIcon{}, largeIcon{};
    int badgeNumber = 0;
    TimePoint deliveryTime{};
    std::optional<std::chrono::seconds> repeatInterval{};
    std::string channelId{};
};

struct ScheduleResult {
    int id = 0;           // 0 when it failed
    std::string error{};  // why
};

class INotifications {
public:
    virtual ~INotifications() = default;
    // `done` gets whether the service is now initialised (later frame).
    virtual void Initialize(const std::vector<Channel>& channels, std::function<void(bool initialised)> done) = 0;
    virtual bool IsInitialized() const = 0;
    // The notification the player opened the application from, if any.
    virtual std::optional<Notification> GetLastIntent() = 0;
    // A blank notification to fill; none before initialisation.
    virtual std::optional<Notification> Create() = 0;
    // Queues it on a registered channel, to be handed to the system by Flush.
    virtual ScheduleResult Schedule(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAll() = 0;
    virtual void DismissAll() = 0;
    virtual void Flush() = 0;
};

}  // namespace sdk::notifications
