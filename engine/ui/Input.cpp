#include "engine/ui/Input.h"

#include "engine/object/Time.h"

namespace engine::ui {

bool Input::GetKeyDown(KeyCode key) {
    const int frame = keyFrames_[static_cast<int>(key)];
    return frame != 0 && frame == Time::frameCount();
}

void Input::PressKey(KeyCode key) { keyFrames_[static_cast<int>(key)] = Time::frameCount() + 1; }

void Input::ClearKeys() { keyFrames_.fill(0); }

}  // namespace engine::ui
