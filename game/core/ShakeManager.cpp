/*
 * Plays the pending vibration and clears it even when the switch is off or no haptics is set, so a
 * stale request never plays later.
 */
#include "game/core/ShakeManager.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(ShakeManager, ShakeType, 0);

void ShakeManager::DoShake() {
    if (IsEnableShake && haptics) {
        switch (ShakeType) {
            case 3: haptics->PlayImpact(sdk::haptics::Impact::Heavy); break;
            case 2: haptics->PlayImpact(sdk::haptics::Impact::Medium); break;
            case 1: haptics->PlayImpact(sdk::haptics::Impact::Light); break;
            default: break;
        }
    }
    ShakeType = 0;
}
