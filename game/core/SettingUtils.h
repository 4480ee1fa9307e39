#pragma once
// Turns a finger drag on the aiming area into pitch and yaw. The player's sensitivities are kept in
// the local store as values under the keys of DefaultPrefsValue, and shown to the player as
// multiples of those screen-dependent defaults. One shared instance: Singleton<SettingUtils>.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector2.h"

class SettingUtils {
public:
    static constexpr float defaultFov = 75.0f;

    // The hero aims through a scope: the scoped rates apply.
    bool IsScoping = false;

    // Made once, on first use, from the screen width at that moment.
    static const std::unordered_map<std::string, float>& DefaultPrefsValueDic();

    // 1 for a key without a default.
    static float GetDefaultPrefsValue(std::string_view key);
    // The stored value, else the default.
    static float GetPlayerPrefsValue(std::string_view key);
    static float GetPlayerPrefsScale(std::string_view key);
    static void SetPlayerPrefsValue(std::string_view key, float scale);

    // (pitch, yaw) of a drag.
    static engine::Vector2 DoDelta2Angle(engine::Vector2 delta, float yawAngleRate, float pitchAngleRate);
    engine::Vector2 Delta2Angle(engine::Vector2 delta) const;

    // Drops the x of a nearly vertical drag, or else the y of a nearly horizontal one.
    static engine::Vector2 DoGetDragDelta(engine::Vector2 delta, float aspect_limitX, float aspect_limitY);
    static engine::Vector2 GetDragDelta(engine::Vector2 delta);
    // Within half the pitch limit either way.
    static float GetDragLimitAngle(float pitchAngle);
};
