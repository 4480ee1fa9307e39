/*
 * Keeps each event in memory for queries and also appends it to a file as one line of JSON.
 */
#include "sdk/analytics/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

namespace sdk::analytics {

RecordingAnalytics::RecordingAnalytics(std::filesystem::path dataFolder) {
    // With an error code, a failed creation is reported here instead of thrown; file_ then stays
    // unset and events are kept in memory only.
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        engine::Debug::LogError("analytics: cannot make the data folder: " + error.message());
        return;
    }
    file_ = dataFolder / kFileName;
}

void RecordingAnalytics::LogEvent(const std::string& name, const EventParams& params) {
    RecordedEvent event{name, params};
    // Without a running runtime the event keeps its default frame and time.
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        event.frame = runtime->time().frameCount;
        event.realtime = runtime->time().realtimeSinceStartup;
    }
    if (file_) {
        // Opened and closed for each event, so earlier lines do not wait in a buffer for later
        // ones.
        std::ofstream out(*file_, std::ios::app | std::ios::binary);
        const nlohmann::json line = {{"event", name}, {"params", params}, {"frame", event.frame}, {"time", event.realtime}};
        // Replacing bad UTF-8 keeps one bad text from losing the line.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) engine::Debug::LogError("analytics: cannot write " + file_->string());
    }
    // Moved last, because the line above still reads the event; a failed write does not keep it
    // out of memory.
    events_.push_back(std::move(event));
}

// Returns copies in the order logged; the name must match exactly.
std::vector<RecordedEvent> RecordingAnalytics::Of(std::string_view name) const {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : events_) {
        if (event.name == name) found.push_back(event);
    }
    return found;
}

}  // namespace sdk::analytics
