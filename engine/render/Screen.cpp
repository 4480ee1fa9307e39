#include "engine/render/Screen.h"

namespace engine {
namespace {

// A portrait phone until someone says otherwise.
int screenWidth = 1080;
int screenHeight = 1920;
float screenDpi = 440.0f;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth = width;
    screenHeight = height;
}

float Screen::dpi() { return screenDpi; }
void Screen::SetDpi(float dpi) { screenDpi = dpi; }

}  // namespace engine
