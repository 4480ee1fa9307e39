#pragma once
// Where the pointer (the touch or the mouse) stands on the screen, in pixels from the bottom left, and
// whether it went down in this frame. The front end sets both as the pointer moves and presses; tests
// set them by hand. Main thread only.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Input {
public:
    static Vector3 mousePosition() { return Vector3(position_.x, position_.y, 0); }
    static Vector2 pointerPosition() { return position_; }
    static void SetPointerPosition(Vector2 position) { position_ = position; }

    // The primary pointer went down at `position`; the press belongs to the next frame that runs.
    static void PressPointer(Vector2 position);
    // True only during the frame the press belongs to.
    static bool GetPointerDown();

private:
    static inline Vector2 position_;
    static inline int downFrame_ = -1;
};

}  // namespace engine::ui
