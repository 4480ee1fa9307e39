#pragma once
// Makes a background image cover the screen whatever its shape: wider screens than the reference
// stretch it to their width, taller ones to their height, keeping its own aspect.

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"

class UIBackgroundAdjustor : public engine::MonoBehaviour {
public:
    // The size the background takes on a screen of `screen` against `reference`, from its own `size`.
    static engine::Vector2 Fit(engine::Vector2 size, engine::Vector2 reference, engine::Vector2 screen);

    engine::Vector2 referenceSize{100, 100};
    engine::Vector2 screenSize{0, 0};
    float width = 0, height = 0, aspect = 1;

protected:
    void Awake() override;
    // The interface pass: a screen that changed size is fitted again.
    void LateUpdate() override;

private:
    void Adjust();
};
