#pragma once

#include "game/data/JsonRecord.h"

// The gesture that passes a tutorial step.
enum class GuideObjectEventType : int {
    None = 0,
    Click = 1,
    Drag = 2,
    Pointer = 3,
};
SC_JSON_ENUM(GuideObjectEventType, None, Click, Drag, Pointer)
