#pragma once
// Settings offered for a popup manager, with the page templates to choose from.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/data/PopupTemplate.h"
#include "game/data/PopupType.h"

namespace UI::WebViewPopup {

struct PopupManagerConfig {
    int maxPopupCount = 3;
    engine::Vector2 defaultSize{800, 600};
    engine::Vector2 defaultPosition{0, 0};
    bool defaultVisible = true;
    bool useAnimation = true;
    float animationDuration = 0.3f;
    engine::AnimationCurve showCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    engine::AnimationCurve hideCurve{{0, 1, 0, 0}, {1, 0, 0, 0}};
    std::vector<PopupTemplate> templates;
    engine::Color defaultBackgroundColor = engine::Color::white;
    engine::Color defaultTextColor = engine::Color::black;
    std::string defaultFontFamily = "Arial, sans-serif";
    int defaultFontSize = 16;

    // The first template of that name, or of that type; nullptr when none matches.
    const PopupTemplate* GetTemplate(const std::string& templateName) const;
    const PopupTemplate* GetTemplate(PopupType type) const;
};

}  // namespace UI::WebViewPopup
