#pragma once
// A stored asset describing a popup page of the web view.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/PopupType.h"
#include "game/startup/PopupConfig.h"

namespace UI::WebViewPopup {

class PopupTemplate {
public:
    // A data record's properties in declaration order, each with its value as text (absent: none).
    using Properties = std::vector<std::pair<std::string, std::optional<std::string>>>;

    std::string templateName;
    std::string description;
    PopupType type = PopupType::Announcement;
    std::string htmlTemplate;
    std::string cssStyle;
    std::string javascriptCode;
    PopupConfig defaultConfig;

    // The page: every "{{name}}" of a property replaced by its value, the style and script put in.
    std::string GenerateHTML(const Properties* data) const;
};
SC_JSON_RECORD(PopupTemplate, templateName, description, type, htmlTemplate, cssStyle, javascriptCode, defaultConfig)

}  // namespace UI::WebViewPopup
