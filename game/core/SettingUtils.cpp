/*
 * Converts drags into view angles using stored preferences that fall back to a table of defaults.
 * Reads go through GetPlayerPrefsValue, so an unset key behaves as its default. Scales are ratios
 * to that default: SetPlayerPrefsValue multiplies by it and GetPlayerPrefsScale divides by it.
 */
#include "game/core/SettingUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserPrefsX.h"

const std::unordered_map<std::string, float>& SettingUtils::DefaultPrefsValueDic() {
    static const std::unordered_map<std::string, float> defaults = [] {
        // Degrees per pixel such that a drag across the full width turns by defaultFov: at 1500
        // pixels the rate is 0.05, and 0.025 when scoping.
        const float rate = defaultFov / static_cast<float>(engine::Screen::width());
        return std::unordered_map<std::string, float>{
            {"YawAngleRate", rate},
            {"PitchAngleRate", rate},
            {"YawAngleRateScoping", rate * 0.5f},
            {"PitchAngleRateScoping", rate * 0.5f},
            {"PitchAngleLimit", 90.0f},
            {"IgnoreDeltaXOnDrag", 0.1f},
            {"IgnoreDeltaYOnDrag", 0.1f},
            {"FreePerspectiveX", 50.0f},
            {"FreePerspectiveY", 50.0f},
        };
    }();
    return defaults;
}

float SettingUtils::GetDefaultPrefsValue(std::string_view key) {
    const auto& defaults = DefaultPrefsValueDic();
    auto it = defaults.find(std::string(key));
    return it == defaults.end() ? 1.0f : it->second;
}

float SettingUtils::GetPlayerPrefsValue(std::string_view key) {
    return UserPrefsX::HasKey(key) ? UserPrefsX::GetFloat(key) : GetDefaultPrefsValue(key);
}

float SettingUtils::GetPlayerPrefsScale(std::string_view key) {
    return GetPlayerPrefsValue(key) / GetDefaultPrefsValue(key);
}

void SettingUtils::SetPlayerPrefsValue(std::string_view key, float scale) {
    UserPrefsX::SetFloat(key, GetDefaultPrefsValue(key) * scale);
}

// The axes cross over: vertical movement becomes pitch in x, horizontal movement becomes yaw in y.
engine::Vector2 SettingUtils::DoDelta2Angle(engine::Vector2 delta, float yawAngleRate, float pitchAngleRate) {
    return {delta.y * pitchAngleRate, delta.x * yawAngleRate};
}

engine::Vector2 SettingUtils::Delta2Angle(engine::Vector2 delta) const {
    // The touch factor is a percentage: 100 leaves the rates as they are, 50 halves them.
    const float factor = static_cast<float>(StaticDatas::TouchMoveFactor()) * 0.01f;
    const float pitchRate = GetPlayerPrefsValue(IsScoping ? "PitchAngleRateScoping" : "PitchAngleRate");
    const float yawRate = GetPlayerPrefsValue(IsScoping ? "YawAngleRateScoping" : "YawAngleRate");
    return {delta.y * pitchRate * factor, delta.x * yawRate * factor};
}

engine::Vector2 SettingUtils::DoGetDragDelta(engine::Vector2 delta, float aspect_limitX, float aspect_limitY) {
    // A zero component leaves nothing to drop and would be a divisor below. With both limits at
    // 0.1, a drag of (1, 20) has ratio 0.05 and becomes (0, 20).
    if (delta.x == 0.0f || delta.y == 0.0f) return delta;
    if (std::abs(delta.x) / std::abs(delta.y) <= aspect_limitX) delta.x = 0.0f;
    // Once x is gone, y stays: at most one component goes.
    if (delta.x != 0.0f && std::abs(delta.y) / std::abs(delta.x) <= aspect_limitY) delta.y = 0.0f;
    return delta;
}

engine::Vector2 SettingUtils::GetDragDelta(engine::Vector2 delta) {
    return DoGetDragDelta(delta, GetPlayerPrefsValue("IgnoreDeltaXOnDrag"), GetPlayerPrefsValue("IgnoreDeltaYOnDrag"));
}

float SettingUtils::GetDragLimitAngle(float pitchAngle) {
    // The stored limit spans both directions: 90 allows -45 to 45, so a pitch of 60 comes back as
    // 45.
    const float half = GetPlayerPrefsValue("PitchAngleLimit") / 2.0f;
    return std::clamp(pitchAngle, -half, half);
}
