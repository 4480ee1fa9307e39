/*
 * Describes one web-view popup as plain data with a default for each setting, so a record that
 * gives only an id still describes a centred announcement of 800 by 600. It holds no behaviour.
 */
#pragma once
// How one web-view popup looks and behaves.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/data/JsonRecord.h"
#include "game/data/PopupType.h"
#include "game/startup/PopupPosition.h"

namespace UI::WebViewPopup {

struct PopupConfig {
    std::string id;
    std::string title;
    PopupType type = PopupType::Announcement;
    PopupPosition position = PopupPosition::Center;
    // Width, then height.
    engine::Vector2 size{800, 600};
    // Used with PopupPosition::Custom.
    engine::Vector2 customPosition{0, 0};
    bool useAnimation = true;
    // Seconds.
    float animationDuration = 0.3f;
    std::string content;
    std::string url;
    std::string htmlContent;
    // Any record.
    std::optional<nlohmann::json> activityData;
    bool canClose = true;
    bool closeOnBackgroundClick = true;
    // While this is false, autoCloseDelay has no meaning.
    bool autoClose = false;
    // Seconds.
    float autoCloseDelay = 5;
    engine::Color backgroundColor = engine::Color::white;
    engine::Color textColor = engine::Color::black;
    std::string customCSS;
};
// The struct's fields are named here a second time for JSON. A field added above has to be added
// to this list too, or the JSON form does not know it.
SC_JSON_RECORD(PopupConfig, id, title, type, position, size, customPosition, useAnimation, animationDuration, content,
               url, htmlContent, activityData, canClose, closeOnBackgroundClick, autoClose, autoCloseDelay,
               backgroundColor, textColor, customCSS)

}  // namespace UI::WebViewPopup
