/*
 * Describes one announcement for the web-view popup, with its text, publishing and expiry times
 * and tags, and lists its fields for JSON.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

struct AnnouncementData {
    std::string id;
    std::string title;
    std::string content;
    std::string author;
    std::int64_t publishTime = 0;
    std::int64_t expireTime = 0;
    bool isImportant = false;
    std::vector<std::string> tags;
    // Raw JSON values, so entries need not share one type.
    std::map<std::string, nlohmann::json> extraData;
};
SC_JSON_RECORD(AnnouncementData, id, title, content, author, publishTime, expireTime, isImportant, tags, extraData)

}  // namespace UI::WebViewPopup
