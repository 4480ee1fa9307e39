#pragma once
// Turns a world object (a health bar, a label) to the battle camera's orientation after every frame,
// in the batched after-frame pass while enabled.

#include "game/core/BatchBehaviour.h"

class FaceToBattleCamera : public BatchBehaviour {
public:
    FaceToBattleCamera() = default;
    FaceToBattleCamera(const FaceToBattleCamera& other) = default;

    void OnLateUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
