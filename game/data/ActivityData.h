/*
 * Describes one activity for the web-view popup, with its time span, rewards and free-form
 * settings, and lists its fields for JSON.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ActivityReward.h"
#include "game/data/ActivityType.h"
#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

struct ActivityData {
    std::string id;
    std::string name;
    std::string description;
    ActivityType type = ActivityType::LoginReward;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    bool isActive = false;
    std::vector<ActivityReward> rewards;
    // Values stay raw JSON, so each key may hold a different kind of value.
    std::map<std::string, nlohmann::json> config;
};
SC_JSON_RECORD(ActivityData, id, name, description, type, startTime, endTime, isActive, rewards, config)

}  // namespace UI::WebViewPopup
