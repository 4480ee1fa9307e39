#pragma once
// Placed on the reload states of an actor's animator controller: tells the actor's controller
// while a reload animation plays, so the off hand can leave the weapon and come back near the end.

#include "engine/animation/StateMachineBehaviour.h"

class ReloadAnimation : public engine::StateMachineBehaviour {
public:
    // Normalised state time from which the reload counts as over.
    float End = 0.9f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
