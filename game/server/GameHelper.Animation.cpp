#include <memory>

#include "engine/animation/AnimatorOverrideController.h"
#include "game/server/GameHelper.h"

void GameHelper::OverrideAnimationClip(engine::Animator* animator,
                                       const engine::RuntimeAnimatorControllerPtr& baseController,
                                       const std::vector<AnimationInfo>& group, float skipTime) {
    if (!animator || !baseController) return;
    auto current = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    std::shared_ptr<engine::AnimatorOverrideController> overrides =
        current && current->runtimeAnimatorController() == baseController
            ? current
            : std::make_shared<engine::AnimatorOverrideController>(baseController);
    for (const AnimationInfo& info : group) overrides->SetOverride(info.name, info.clip);
    animator->SetRuntimeAnimatorController(overrides);
    animator->Update(skipTime);
}

void GameHelper::ResetOverrideAnimationClip(engine::Animator* animator,
                                            const engine::RuntimeAnimatorControllerPtr& controller) {
    if (animator) animator->SetRuntimeAnimatorController(controller);
}
