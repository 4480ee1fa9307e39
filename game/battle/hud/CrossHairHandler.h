#pragma once
// The cross hair: it widens while the hero fires, shrinks back to its rest size after, turns red on
// an aimed target and plays its kill animation.

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class CrossHairHandler : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> ChangeScaleTransforms;
    // Pushed outward along their up direction by their height per unit of spread.
    std::vector<engine::Ref<engine::ui::RectTransform>> ChangePositionTransforms;
    std::vector<engine::Ref<engine::ui::Image>> ImgsOnAim;
    engine::Ref<engine::Animation> AnimationKill;
    float EnlargeSpeed = 2.0f;
    float ShrinkSpeed = 1.0f;
    float MaxScale = 1.5f;
    float currentScale = 1.0f;
    // Read by nothing.
    float FireInterval = 0.0f;
    float lastFireTime = 0.0f;

    void OnFire();
    void OnEnterAim(engine::GameObject* aimed);
    void OnExitAim();
    void OnKill();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();
    std::vector<engine::Vector3> startPositions;
};
