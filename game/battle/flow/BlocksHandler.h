#pragma once
// A resource block of the defense mode: it is never picked the ordinary way, only onto a carried
// stack, and it lives on through its holders (a pile, a stack, a building) without being destroyed.
// It keeps a pool of its own, so the ordinary pick routines never meet it.

#include "engine/object/Ref.h"
#include "game/battle/flow/SurvivalPropBase.h"

namespace engine {
class Collider;
}

class BlocksHandler : public SurvivalPropBase {
public:
    BlocksHandler() = default;
    BlocksHandler(const BlocksHandler& other) : SurvivalPropBase(other) {}

    ::StackType stackType = ::StackType::None;
    int count = 0;
    engine::Ref<engine::Collider> blockCollider;

    ::StackType StackType() const override { return stackType; }
    // Its kind and count from the first two Params (both needed; a shorter row is logged, kind none).
    void Init(const PropInfo& info, IPropMaster* master) override;
    void DoPick(Agent*, engine::Transform*) override {}
    // Onto the picker's stack, unless a defense wave runs, the picker carries no stack or it is full.
    void DoPickResource(Agent* agent, engine::Transform* target, bool sendPickTriggers) override;
    void ForceDespawn() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
