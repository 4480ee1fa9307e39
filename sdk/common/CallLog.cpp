/*
 * Appends calls to a list in the order made and searches it by exact name, returning copies that
 * later calls do not change.
 */
#include "sdk/common/CallLog.h"

#include <algorithm>
#include <utility>

#include "engine/object/Runtime.h"

namespace sdk {

void CallLog::Add(std::string name, std::vector<std::string> args) {
    RecordedCall call{std::move(name), std::move(args)};
    // Without a running engine, frame and time stay 0 and the call is still recorded.
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        call.frame = runtime->time().frameCount;
        call.realtime = runtime->time().realtimeSinceStartup;
    }
    calls_.push_back(std::move(call));
}

std::vector<RecordedCall> CallLog::Of(std::string_view name) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : calls_) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

int CallLog::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

// Searches from the end, so the newest match is found first. An empty name in the result means
// there was none.
RecordedCall CallLog::Last(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) return *it;
    }
    return {};
}

}  // namespace sdk
