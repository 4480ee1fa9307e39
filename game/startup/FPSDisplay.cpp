/*
 * Averages the unscaled time of every frame, but formats the text only when the half-second gate
 * opens.
 */
#include "game/startup/FPSDisplay.h"

#include <cstdio>

#include "engine/object/Time.h"

void FPSDisplay::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    const float now = engine::Time::unscaledTime();
    if (!(now - lastShowTime > 0.5f)) return;
    lastShowTime = now;
    engine::ui::Text* text = TextFPS.Get();
    // Also keeps the rate below from dividing by zero.
    if (!text || deltaTime <= 0) return;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime * 1000.0f), static_cast<double>(1.0f / deltaTime));
    text->text = line;
}
