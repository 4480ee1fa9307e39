/*
 * Works out a canvas scale from the screen and reference sizes, and refits the root rectangle when
 * the screen's size differs from the last one fitted.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float CanvasScaler::scaleFactor() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Sizes of zero or less would break the divisions and logarithms below.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || width <= 0 || height <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    // A screen twice the reference width at equal height gives logarithms 1 and 0; a match of 0.5
    // blends them to 0.5, a scale of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Fit() {
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    const float scale = scaleFactor();
    RectTransform* rect = gameObject()->GetOrAddComponent<RectTransform>();
    // A screen canvas's rectangle stands at the screen's middle, in pixels from the bottom left.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // Divided by the scale that is applied next, so the scaled rectangle covers the screen
    // exactly.
    rect->sizeDelta = {static_cast<float>(fittedWidth_) / scale, static_cast<float>(fittedHeight_) / scale};
    transform()->SetLocalScale(Vector3(scale, scale, scale));
    transform()->SetLocalPosition(Vector3(static_cast<float>(fittedWidth_) / 2, static_cast<float>(fittedHeight_) / 2, 0));
}

void CanvasScaler::Update() {
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) Fit();
}

}  // namespace engine::ui
