#pragma once
// Sets the screen size for one test and puts the previous one back afterwards.

#include "engine/render/Screen.h"

namespace enginetest {

class ScopedScreen {
public:
    ScopedScreen(int width, int height) : savedWidth_(engine::Screen::width()), savedHeight_(engine::Screen::height()) {
        engine::Screen::SetResolution(width, height);
    }
    ~ScopedScreen() { engine::Screen::SetResolution(savedWidth_, savedHeight_); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    int savedWidth_;
    int savedHeight_;
};

}  // namespace enginetest
