#pragma once
// The screen the game draws on. Headless, it is whatever size was set (tests and the window back end
// set it); cameras without a target use it for their pixel size.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace engine
