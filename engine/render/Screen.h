#pragma once
// The screen the game draws on. Headless, it is whatever size was set (tests and the window back end
// set it); cameras without a target use it for their pixel size.

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left;
    // the whole screen until one is set.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace engine
