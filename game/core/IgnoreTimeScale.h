#pragma once
// Keeps the animations of a screen or effect object (and of everything below it) running in real time
// while the game is paused or slowed: legacy players are posed at the real time since the component
// was enabled, animators and particle systems are switched to real time.

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

class IgnoreTimeScale : public engine::MonoBehaviour {
public:
    // Leave the object alone while the time scale is exactly 1.
    bool IsAutoIgnore = false;
    // Taken from the object and its descendants, inactive ones included, when it starts.
    std::vector<engine::Ref<engine::Animation>> animationList;
    std::vector<engine::Ref<engine::Animator>> animatorList;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemList;
    // Seconds of real time since the component was last enabled.
    float progressTime = 0.0f;

    // Sets every state of the player to `time` and applies that pose.
    static void Pose(engine::Animation& animation, float time);
    // Room for what Start collects from the tree as it stands now, for a screen built ahead whose
    // first start comes in a battle frame.
    void ReserveForStart();

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
};
