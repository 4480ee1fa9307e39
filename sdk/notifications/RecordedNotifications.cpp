#include "sdk/notifications/RecordedNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "sdk/common/ScriptJson.h"

namespace sdk::notifications {

NotificationsScript ReadNotificationsScript(const nlohmann::json& module) {
    static const std::vector<ScriptCall> calls = {{"Initialize", {"ok", "fail"}}, {"GetLastIntent", {"opened"}}};
    NotificationsScript script;
    for (auto& [call, steps] : ReadModule(module, "notifications", calls)) {
        for (const ScriptStep& step : steps) {
            if (call == "Initialize") {
                script.initialize.push_back(step.outcome == "ok");
            } else {
                Notification opened;
                opened.title = step.Text("title");
                opened.body = step.Text("body");
                opened.channelId = step.Text("channel");
                script.openedBy = opened;
            }
        }
    }
    return script;
}

RecordedNotifications::RecordedNotifications(NotificationsScript script) : script_(std::move(script)) {}

void RecordedNotifications::Initialize(const std::vector<Channel>& channels, std::function<void(bool initialised)> done) {
    std::vector<std::string> ids;
    for (const Channel& channel : channels) ids.push_back(channel.id);
    calls_.Add("Initialize", ids);
    bool ok = true;
    if (!script_.initialize.empty()) {
        ok = script_.initialize.front();
        script_.initialize.pop_front();
    }
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    const bool badIds = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() ||
                        std::find(sorted.begin(), sorted.end(), "") != sorted.end();
    ok = ok && !badIds;
    answers_.Later([this, ok, channels, done = std::move(done)] {
        if (ok) {
            initialised_ = true;
            channels_ = channels;
        }
        if (done) done(initialised_);
    });
}

std::optional<Notification> RecordedNotifications::GetLastIntent() {
    calls_.Add("GetLastIntent");
    return initialised_ ? script_.openedBy : std::nullopt;
}

std::optional<Notification> RecordedNotifications::Create() {
    calls_.Add("Create");
    if (!initialised_) return std::nullopt;
    return Notification{};
}

ScheduleResult RecordedNotifications::Schedule(const Notification& notification, const std::string& channelId) {
    const auto at = std::chrono::duration_cast<std::chrono::seconds>(notification.deliveryTime.time_since_epoch()).count();
    calls_.Add("Schedule", {channelId, std::to_string(at), notification.body});
    if (!initialised_) return {0, "not initialised"};
    const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channelId; });
    if (!known) return {0, "unknown channel " + channelId};
    if (notification.repeatInterval && notification.repeatInterval->count() <= 0) return {0, "repeat interval must be positive"};
    Notification queued = notification;
    queued.id = nextId_++;
    queued.channelId = channelId;
    queued_.push_back(queued);
    return {queued.id, {}};
}

void RecordedNotifications::CancelAll() {
    calls_.Add("CancelAll");
    queued_.clear();
    pending_.clear();
}

void RecordedNotifications::DismissAll() {
    calls_.Add("DismissAll");
    shown_.clear();
}

void RecordedNotifications::Flush() {
    calls_.Add("Flush");
    pending_.insert(pending_.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void RecordedNotifications::Show(int id) {
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.id == id; });
    if (found == pending_.end()) return;
    shown_.push_back(*found);
    // A repeating one stays with the system for its next time.
    if (!found->repeatInterval) pending_.erase(found);
}

}  // namespace sdk::notifications
