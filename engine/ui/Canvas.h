#pragma once
// The root of a tree of UI objects: how it is placed on the screen and in which order it is drawn.

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // The camera of a screen-space-camera or world-space canvas.
    Ref<Camera> worldCamera;
};

}  // namespace engine::ui
