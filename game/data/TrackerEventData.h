#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// A web page asks the game to log an analytics event.
struct TrackerEventData {
    std::string eventName;
    std::optional<std::map<std::string, nlohmann::json>> parameters;
};
SC_JSON_RECORD(TrackerEventData, eventName, parameters)

}  // namespace UI::WebViewPopup
