#pragma once
// Keeps every event with the frame and real time it came at. Given a data folder it also appends each
// event as one JSON line to "analytics.jsonl" there: the headless client's sink, which a run leaves
// behind to be read. Nothing is written outside that folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/IAnalytics.h"

namespace sdk::analytics {

struct RecordedEvent {
    std::string name;
    EventParams params;
    int frame = 0;
    double realtime = 0.0;
};

class RecordingAnalytics : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    RecordingAnalytics() = default;
    explicit RecordingAnalytics(std::filesystem::path dataFolder);

    void LogEvent(const std::string& name, const EventParams& params) override;

    const std::vector<RecordedEvent>& events() const { return events_; }
    std::vector<RecordedEvent> Of(std::string_view name) const;
    // The file the events go to, when there is one.
    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    std::vector<RecordedEvent> events_;
    std::optional<std::filesystem::path> file_;
};

}  // namespace sdk::analytics
