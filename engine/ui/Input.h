#pragma once
// Where the pointer (the touch or the mouse) stands on the screen, in pixels from the bottom left,
// whether it went down in this frame, and which keys went down. The front end sets them as the pointer
// moves and presses and keys are struck; tests set them by hand. Main thread only.

#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// The keys the game reads.
enum class KeyCode { Alpha1, Alpha2, Alpha3, Alpha4, Escape };

class Input {
public:
    static Vector3 mousePosition() { return Vector3(position_.x, position_.y, 0); }
    static Vector2 pointerPosition() { return position_; }
    static void SetPointerPosition(Vector2 position) { position_ = position; }

    // The primary pointer went down at `position`; the press belongs to the next frame that runs.
    static void PressPointer(Vector2 position);
    // True only during the frame the press belongs to.
    static bool GetPointerDown();

    // Whether the key went down for the frame now running: a key struck between frames counts in the
    // next frame, one struck during a frame in the frame after it; either counts in that frame only.
    static bool GetKeyDown(KeyCode key);
    static void PressKey(KeyCode key);
    // Forgets every key struck and the pointer's press (a new run starts clean).
    static void ClearKeys();

private:
    static inline Vector2 position_;
    static inline int downFrame_ = -1;
    // The frame each key counts in; 0 for none (frames count from 1).
    static inline std::array<int, 5> keyFrames_{};
};

}  // namespace engine::ui
