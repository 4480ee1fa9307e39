/*
 * Ties a dropped prop to its drop point: adding makes the point the prop's Master, while picking
 * or destroying clears that link and stamps the time the respawn wait counts from.
 */
#include "game/battle/spawn/DropPlacer.h"

#include "game/battle/flow/SurvivalPropBase.h"
#include "game/server/GameHelper.h"

void DropPlacer::OnPropAdded(SurvivalPropBase& prop) {
    prop.Master = this;
    OnPropAdded(prop.ClassId());
}

void DropPlacer::OnPropAdded(const PropInfo& info) { OnPropAdded(info.Id); }

SurvivalPropBase* DropPlacer::OnPropRemoved(SurvivalPropBase& prop, IPropMaster*) {
    prop.Master = nullptr;
    OnPropRemoved(GameHelper::GameTime());
    return &prop;
}

void DropPlacer::OnPropDestroyed(SurvivalPropBase& prop) {
    prop.Master = nullptr;
    OnPropDestroyed(GameHelper::GameTime());
}
