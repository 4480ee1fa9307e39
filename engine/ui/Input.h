#pragma once
// Where the pointer (the touch or the mouse) stands on the screen, in pixels from the bottom left.
// The front end sets it as the pointer moves; tests set it by hand. Main thread only.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Input {
public:
    static Vector3 mousePosition() { return Vector3(position_.x, position_.y, 0); }
    static Vector2 pointerPosition() { return position_; }
    static void SetPointerPosition(Vector2 position) { position_ = position; }

private:
    static inline Vector2 position_;
};

}  // namespace engine::ui
