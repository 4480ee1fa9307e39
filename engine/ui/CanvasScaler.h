#pragma once
// Fits a canvas to the screen: with ScaleWithScreenSize the root rectangle keeps the reference
// resolution's proportions, scaled between matching the screen's width (0) and its height (1) on a
// logarithmic blend; with ConstantPixelSize it is the screen at scale 1. It sets the size and the
// scale of its object's rectangle, centred on the screen, when enabled and whenever the screen's size
// changes.

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public MonoBehaviour {
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    // The scale the current screen gives.
    float scaleFactor() const;
    // Applies it now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    int fittedWidth_ = -1;
    int fittedHeight_ = -1;
};

}  // namespace engine::ui
