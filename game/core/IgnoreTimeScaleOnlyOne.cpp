/*
 * Finds the players on its own object in Start and drives them from the unscaled clock in Update;
 * a kind the object lacks is skipped.
 */
#include "game/core/IgnoreTimeScaleOnlyOne.h"

#include "engine/object/Time.h"
#include "game/core/IgnoreTimeScale.h"

void IgnoreTimeScaleOnlyOne::Start() {
    currentAnimation = GetComponent<engine::Animation>();
    currentAnimator = GetComponent<engine::Animator>();
    currentParticleSystem = GetComponent<engine::ParticleSystem>();
}

void IgnoreTimeScaleOnlyOne::OnEnable() { progressTime = 0.0f; }

void IgnoreTimeScaleOnlyOne::Update() {
    const float delta = engine::Time::unscaledDeltaTime();
    progressTime += delta;
    if (engine::Animation* animation = currentAnimation.Get()) IgnoreTimeScale::Pose(*animation, progressTime);
    if (engine::Animator* animator = currentAnimator.Get()) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
    // Particles are advanced by this frame's step, whereas the legacy animation is posed at the
    // total time.
    if (engine::ParticleSystem* particles = currentParticleSystem.Get()) particles->Simulate(delta, true, false);
}
