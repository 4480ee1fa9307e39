#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// A web page asks the game to open a screen.
struct GamePageData {
    std::string pageName;
    std::optional<std::map<std::string, nlohmann::json>> parameters;
};
SC_JSON_RECORD(GamePageData, pageName, parameters)

}  // namespace UI::WebViewPopup
