#include "engine/ui/Input.h"

#include "engine/object/Time.h"

namespace engine::ui {

// Presses come between frames (the front end polls before it steps), so they are seen by the frame after.
void Input::PressPointer(Vector2 position) {
    position_ = position;
    downFrame_ = Time::frameCount() + 1;
}

bool Input::GetPointerDown() { return downFrame_ == Time::frameCount(); }

bool Input::GetKeyDown(KeyCode key) {
    const int frame = keyFrames_[static_cast<int>(key)];
    return frame != 0 && frame == Time::frameCount();
}

void Input::PressKey(KeyCode key) { keyFrames_[static_cast<int>(key)] = Time::frameCount() + 1; }

void Input::ClearKeys() {
    keyFrames_.fill(0);
    downFrame_ = -1;
}

}  // namespace engine::ui
