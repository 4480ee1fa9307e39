#pragma once
// A teleporter prop: it holds the battle timer while it exists, arms after 3 s of scaled time, and
// once the hero steps within reach moves the hero to its target (1.5 s of real time later) and goes
// 0.5 s after that. Every way out lets go of the timer.

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/battle/flow/SurvivalPropBase.h"

class PortalInteraction : public SurvivalPropBase {
public:
    PortalInteraction() = default;
    PortalInteraction(const PortalInteraction& other) : SurvivalPropBase(other) {
        triggerDistance = other.triggerDistance;
        targetPosition = other.targetPosition;
    }

    static constexpr float ActivationTime = 3;
    static constexpr float TeleportDelay = 1.5f;
    static constexpr float VanishDelay = 0.5f;

    float triggerDistance = 1;
    engine::Vector3 targetPosition;
    bool hasTriggered = false;
    bool isActivated = false;
    float activationTimer = 0;

    // The target from the first three Params (else the previous one); holds the battle timer.
    void Init(const PropInfo& info, IPropMaster* master) override;
    void ForceDespawn() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void LetGoOfTimer();
    // Whether this life holds the timer, so that it is let go exactly once.
    bool holdsTimer = false;
    engine::RoutineHandle teleport;
    engine::Routine Teleport();
};
