#pragma once
// A respawning drop point of a map tile. It owns the prop it dropped until that prop is picked or
// destroyed; the map drops again from it once the prop has been gone long enough.

#include "engine/math/Vector3.h"
#include "game/battle/flow/IPropMaster.h"

class DropPlacer : public IPropMaster {
public:
    // The prop it last dropped; -1 once that prop is gone, 0 before the first.
    int dropPropId = 0;
    engine::Vector3 position;
    // Game time when its prop was taken or destroyed.
    float pickedTime = 0;
    int UniqueId = 0;

    // ---- Owner callbacks of the dropped prop ----
    void OnPropAdded(int propId) {
        pickedTime = 0;
        dropPropId = propId;
    }
    // Picked: the prop goes on unchanged to whoever took it.
    void OnPropRemoved(float gameTime) {
        pickedTime = gameTime;
        dropPropId = -1;
    }
    // Destroyed: the prop no longer names this point as its owner (the caller clears it).
    void OnPropDestroyed(float gameTime) {
        dropPropId = -1;
        pickedTime = gameTime;
    }

    // ---- As the master of a battle prop, at the game time of the call ----
    void OnPropAdded(SurvivalPropBase& prop) override;
    void OnPropAdded(const PropInfo& info) override;
    SurvivalPropBase* OnPropRemoved(SurvivalPropBase& prop, IPropMaster* newMaster) override;
    void OnPropDestroyed(SurvivalPropBase& prop) override;
};
