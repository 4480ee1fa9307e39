#pragma once
// The device's short vibrations when the hero is hit and when it falls. The haptics kit is not part of
// this build: the requests are recorded, as the other headless back ends record what they would do,
// and the player's switch gates them. Main thread only.

class ShakeManager {
public:
    // The player's vibration switch.
    static inline bool IsEnableShake = true;
    static void LightShake() {
        if (IsEnableShake) ++LightShakes;
    }
    static void HeavyShake() {
        if (IsEnableShake) ++HeavyShakes;
    }
    // Requests made so far.
    static inline int LightShakes = 0;
    static inline int HeavyShakes = 0;
};
