#pragma once
// The notifications service of this machine: keeps what is queued, what the system holds and what is
// shown, and records each call with its time. With no script it is the headless default: it
// initialises, and nothing opened the application.

#include <deque>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"
#include "sdk/notifications/INotifications.h"

namespace sdk::notifications {

struct NotificationsScript {
    std::deque<bool> initialize;  // false: the service fails to initialise
    std::optional<Notification> openedBy;
};

// The "notifications" object of an SDK script: {"Initialize": ["ok" | "fail"],
// "GetLastIntent": [{"outcome": "opened", "title": ..., "body": ..., "channel": ...}]}.
NotificationsScript ReadNotificationsScript(const nlohmann::json& module);

class RecordedNotifications : public INotifications {
public:
    explicit RecordedNotifications(NotificationsScript script = {});

    void Initialize(const std::vector<Channel>& channels, std::function<void(bool initialised)> done) override;
    bool IsInitialized() const override { return initialised_; }
    std::optional<Notification> GetLastIntent() override;
    std::optional<Notification> Create() override;
    ScheduleResult Schedule(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override;
    void DismissAll() override;
    void Flush() override;

    // The system shows one it holds (a test's stand-in for its time coming).
    void Show(int id);

    const std::vector<Channel>& channels() const { return channels_; }
    const std::vector<Notification>& queued() const { return queued_; }
    const std::vector<Notification>& pending() const { return pending_; }
    const std::vector<Notification>& shown() const { return shown_; }
    const CallLog& calls() const { return calls_; }

private:
    NotificationsScript script_;
    CallLog calls_;
    bool initialised_ = false;
    std::vector<Channel> channels_;
    std::vector<Notification> queued_, pending_, shown_;
    int nextId_ = 1;
    Answers answers_;
};

}  // namespace sdk::notifications
