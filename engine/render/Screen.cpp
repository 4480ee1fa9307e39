/*
 * Keeps one set of screen figures for the whole process, which the setters change and the getters
 * report.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {

// A portrait phone until someone says otherwise.
int screenWidth = 1080;
int screenHeight = 1920;
float screenDpi = 440.0f;
bool hasSafeArea = false;
Rect safe;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetResolution(int width, int height) {
    // One bad side rejects the pair, so the old size stays whole.
    if (width <= 0 || height <= 0) return;
    screenWidth = width;
    screenHeight = height;
}

Rect Screen::safeArea() {
    // Until an area is set, this follows each SetResolution.
    return hasSafeArea ? safe : Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}
void Screen::SetSafeArea(Rect area) {
    safe = area;
    hasSafeArea = true;
}
void Screen::ClearSafeArea() { hasSafeArea = false; }

float Screen::dpi() { return screenDpi; }
void Screen::SetDpi(float dpi) { screenDpi = dpi; }

}  // namespace engine
