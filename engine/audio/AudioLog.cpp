/*
 * Appends events to one process-wide list, which grows until Clear empties it; Events hands out
 * that live list, not a copy.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<AudioEvent>& Log() {
    static std::vector<AudioEvent> events;
    return events;
}

}  // namespace

const std::vector<AudioEvent>& AudioLog::Events() { return Log(); }

int AudioLog::Count(AudioEvent::Kind kind, std::string_view clip) {
    return static_cast<int>(std::count_if(Log().begin(), Log().end(), [&](const AudioEvent& event) {
        // An empty clip path matches every event of the kind.
        return event.kind == kind && (clip.empty() || event.clip == clip);
    }));
}

void AudioLog::Clear() { Log().clear(); }

void AudioLog::Record(AudioEvent event) { Log().push_back(std::move(event)); }

}  // namespace engine
