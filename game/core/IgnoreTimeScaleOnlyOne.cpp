#include "game/core/IgnoreTimeScaleOnlyOne.h"

#include "engine/object/Time.h"
#include "game/core/IgnoreTimeScale.h"

void IgnoreTimeScaleOnlyOne::Start() {
    currentAnimation = GetComponent<engine::Animation>();
    currentAnimator = GetComponent<engine::Animator>();
}

void IgnoreTimeScaleOnlyOne::OnEnable() { progressTime = 0.0f; }

void IgnoreTimeScaleOnlyOne::Update() {
    progressTime += engine::Time::unscaledDeltaTime();
    if (engine::Animation* animation = currentAnimation.Get()) IgnoreTimeScale::Pose(*animation, progressTime);
    if (engine::Animator* animator = currentAnimator.Get()) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
}
