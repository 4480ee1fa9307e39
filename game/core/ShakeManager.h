#pragma once
// The device's short vibrations when the hero is hit and when it falls, gated by the player's
// vibration switch. A request waits until the UI root plays it (at most once per its minimum shake
// interval); a later request replaces one not yet played. Main thread only.

#include "sdk/haptics/IHaptics.h"

class ShakeManager {
public:
    // The player's vibration switch (UserData::EnableShake).
    static inline bool IsEnableShake = true;
    // The request waiting to be played: 0 none, 1 light, 2 medium, 3 heavy.
    static int ShakeType;
    // The device's haptics; none plays nothing. Set by whoever builds the platform.
    static inline sdk::haptics::IHaptics* haptics = nullptr;

    static void LightShake() { Request(1); }
    static void MediumShake() { Request(2); }
    static void HeavyShake() { Request(3); }
    // Plays the waiting request (when the switch is on) and clears it either way.
    static void DoShake();

private:
    static void Request(int type) {
        if (IsEnableShake) ShakeType = type;
    }
};
