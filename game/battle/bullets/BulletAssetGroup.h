#pragma once
// Ready references that a bullet template's authors may set on its root, so that a bullet made from
// it need not search its children by name. Only references inside the bullet's own object are used.

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

class BulletAssetGroup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> hitEffect;
    engine::Ref<engine::GameObject> hitGroundEffect;
    engine::Ref<engine::GameObject> hitProp;
    engine::Ref<engine::GameObject> shieldChargeOriginPrefab;
    engine::Ref<engine::GameObject> chargedShieldEffect;
    engine::Ref<engine::GameObject> BounceBulletPrefab;
    engine::Ref<engine::GameObject> spawnProp;
    std::shared_ptr<const engine::AudioClip> hitSound;
    std::shared_ptr<const engine::AudioClip> destroySound;
    std::shared_ptr<const engine::AudioClip> spawnSound;
    engine::Ref<engine::ParticleSystem> trail;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::LineRenderer>> OnlyScaleLineRenderers;
    std::vector<engine::Ref<engine::LineRenderer>> HitLines;
    engine::Ref<engine::Transform> LightLineHitAnchor;
    engine::Ref<engine::Transform> rotationTarget;
    engine::Ref<engine::Animation> animPlayer;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> damageCollider;
    engine::Ref<engine::SphereCollider> radiusCollider;

protected:
    // A copy's references to the template's own children point at the copy's children.
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
