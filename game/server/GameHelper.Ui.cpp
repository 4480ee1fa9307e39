/*
 * Turns raw values into what the interface shows: seconds into clock text, and a world point into
 * a point inside a UI rectangle by way of the screen.
 */
#include "game/server/GameHelper.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransformUtility.h"
#include "game/core/BattleContext.h"

std::string GameHelper::GetTimeString(float seconds) {
    // The fraction is dropped, and NaN, infinity and negatives count as 0, so the cast never sees
    // them. 3725.9 becomes 3725 and prints as 1:02:05.
    const long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long>(seconds) : 0;
    char text[32];
    if (total < 3600) std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    else std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::optional<engine::Vector3> GameHelper::GetUILocalPosition(const engine::ui::RectTransform& rect,
                                                              engine::Vector3 worldPosition,
                                                              const engine::Camera* uiCamera) {
    const engine::Camera* battleCamera = BattleContext::Camera();
    if (!battleCamera) return std::nullopt;
    const engine::Vector2 screen = engine::ui::WorldToScreenPoint(battleCamera, worldPosition);
    // The battle camera projected the point; the interface camera reads it back.
    const std::optional<engine::Vector2> local = engine::ui::ScreenPointToLocalPointInRectangle(rect, screen, uiCamera);
    if (!local) return std::nullopt;
    return engine::Vector3(local->x, local->y, 0.0f);
}
