/*
 * Changes an animator's clips through an override controller, puts a given controller back, and
 * computes a lean relative to the main camera. The override controller left on the animator is the
 * only state carried between calls.
 */
#include <memory>

#include "engine/animation/AnimatorOverrideController.h"
#include "game/battle/flow/GameWorld.h"
#include "game/server/GameHelper.h"

void GameHelper::OverrideAnimationClip(engine::Animator* animator,
                                       const engine::RuntimeAnimatorControllerPtr& baseController,
                                       const std::vector<AnimationInfo>& group, float skipTime) {
    if (!animator || !baseController) return;
    // The cast gives null when the animator runs a plain controller. An override controller is
    // reused only if it wraps the same base, and clips set earlier under names missing from this
    // group then stay in force.
    auto current = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    std::shared_ptr<engine::AnimatorOverrideController> overrides =
        current && current->runtimeAnimatorController() == baseController
            ? current
            : std::make_shared<engine::AnimatorOverrideController>(baseController);
    for (const AnimationInfo& info : group) overrides->SetOverride(info.name, info.clip);
    animator->SetRuntimeAnimatorController(overrides);
    // Comes after the controller is set, so that skipTime advances the new clips and not the old
    // ones.
    animator->Update(skipTime);
}

void GameHelper::ResetOverrideAnimationClip(engine::Animator* animator,
                                            const engine::RuntimeAnimatorControllerPtr& controller) {
    if (animator) animator->SetRuntimeAnimatorController(controller);
}

// Keeps only the yaw of the rotation, then leans it about a level axis square to the camera
// direction. With the camera towards +z the axis is up x forward = +x, and a positive angle tips
// the top towards the camera. Without a camera the rotation comes back whole; with the camera
// straight above or below, only its yaw does.
engine::Quaternion GameHelper::SlopeToCamera(engine::Vector3 position, engine::Quaternion rotation, float angle) {
    GameWorld* world = GameWorld::Instance();
    const engine::Camera* camera = world ? world->MainCamera() : nullptr;
    if (!camera) return rotation;
    engine::Vector3 toCamera = camera->transform()->position() - position;
    toCamera.y = 0;
    const engine::Quaternion yaw = engine::Quaternion::Euler(0, rotation.eulerAngles().y, 0);
    if (toCamera == engine::Vector3::zero) return yaw;
    const engine::Vector3 axis = engine::Vector3::Cross(engine::Vector3::up, toCamera.normalized());
    return engine::Quaternion::AngleAxis(angle, axis) * yaw;
}
