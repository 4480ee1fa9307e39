#pragma once
// The analytics service behind the Android activity: named events with text parameters.

#include <map>
#include <string>

namespace sdk::analytics {

using EventParams = std::map<std::string, std::string>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
};

}  // namespace sdk::analytics
