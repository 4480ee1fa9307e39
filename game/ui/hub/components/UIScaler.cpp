/*
 * Switches a canvas scaler between matching width and matching height. Awake takes the reference
 * resolution from the scaler, or keeps the default if there is none, and Update calls Apply again
 * once the screen differs from the size last applied.
 */
#include "game/ui/hub/components/UIScaler.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace {

// The tolerance grows with the values: around 1920 it is about 0.02, so a change of one pixel
// still counts.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b))); }

}  // namespace

void UIScaler::Awake() {
    if (const auto* scaler = GetComponent<engine::ui::CanvasScaler>()) referenceResolution = scaler->referenceResolution;
    Apply();
}

void UIScaler::Update() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!Near(w, lastScreen.x) || !Near(h, lastScreen.y)) Apply();
}

void UIScaler::Apply() {
    lastScreen = engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler || !(lastScreen.y > 0) || !(referenceResolution.y > 0)) return;
    // 1 matches height, 0 width. Against 1080x1920 (0.5625), a 1536x2048 screen (0.75) gives 1;
    // equal ratios give 0.
    scaler->matchWidthOrHeight = lastScreen.x / lastScreen.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
    scaler->Fit();
}
