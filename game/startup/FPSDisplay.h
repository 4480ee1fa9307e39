#pragma once
// The frame-time display for testing on a device: the smoothed frame time and frame rate, written at
// most twice a second so the text stays readable.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class FPSDisplay : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::Text> TextFPS;
    // Exponential average of the unscaled frame time over about ten frames, seconds.
    float deltaTime = 0;
    // Unscaled time of the last text update.
    float lastShowTime = 0;

protected:
    void Update() override;
};
