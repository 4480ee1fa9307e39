#pragma once
// The JSON forms the pages read, members in their records' order.

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "game/data/PlayerInfo.h"

namespace UI::WebViewPopup {

nlohmann::ordered_json PlayerInfoJson(const PlayerInfo& info);
// Compact text; text that is not UTF-8 is mended rather than refused.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace UI::WebViewPopup
