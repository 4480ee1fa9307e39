#include "game/battle/flow/FaceToBattleCamera.h"

#include "engine/math/Quaternion.h"
#include "game/battle/flow/GameWorld.h"

void FaceToBattleCamera::OnEnable() { Register<FaceToBattleCamera>(); }

void FaceToBattleCamera::OnDisable() { UnRegister<FaceToBattleCamera>(); }

void FaceToBattleCamera::OnLateUpdate() {
    // The world copies the camera's angles each frame it is not suspended.
    if (const GameWorld* world = GameWorld::Instance()) transform()->SetEulerAngles(world->BattleEulerAngles);
}
