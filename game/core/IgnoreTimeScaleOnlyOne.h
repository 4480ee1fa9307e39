#pragma once
// Keeps the animation of its own object running in real time while the game is paused or slowed.

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

class IgnoreTimeScaleOnlyOne : public engine::MonoBehaviour {
public:
    // Its own object's players, taken when it starts.
    engine::Ref<engine::Animation> currentAnimation;
    engine::Ref<engine::Animator> currentAnimator;
    engine::Ref<engine::ParticleSystem> currentParticleSystem;
    // Seconds of real time since the component was last enabled.
    float progressTime = 0.0f;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};
