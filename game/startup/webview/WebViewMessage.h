#pragma once

#include <cstdint>
#include <string>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// A message between a page and the game's bridge.
struct WebViewMessage {
    std::string action;
    std::string data;
    // Unix milliseconds, UTC.
    std::int64_t timestamp = 0;
};
SC_JSON_RECORD(WebViewMessage, action, data, timestamp)

}  // namespace UI::WebViewPopup
