#include "game/battle/movement/BodyTrack.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"

void BodyTrack::SetLookAtPosition(engine::Vector3 point, float strafeHeadWeight, float spineWeight,
                                  const engine::Transform& aimBase) {
    SetLook(point, strafeHeadWeight, spineWeight, aimBase);
}

void BodyTrack::UpdateHeadTrack() {
    const engine::Transform* base = forward.Get();
    if (!base) return;
    // Without the look-point step the weights would stay 0 and nothing would ever turn.
    const engine::Vector3 look = GetLookPoint();
    SetLookAtPosition(look, _currentHeadWeight, _currentbodyWeight, *base);
}

void BodyTrack::OnStartTorso(engine::Animator& anim) {
    AddSpine(anim.GetBoneTransform(engine::HumanBodyBones::UpperChest));
    engine::Transform* chest = anim.GetBoneTransform(engine::HumanBodyBones::Chest);
    if (!chest) return;
    // One made before (ahead, while the actor slept) is placed again, as a new one would be.
    engine::Transform* made = forward.Get();
    if (!made || made->parent() != chest) made = engine::GameObject::Create("forward", chest)->transform();
    made->SetRotation(transform()->rotation());
    made->SetLocalPosition(engine::Vector3::zero);
    forward = made;
}

void BodyTrack::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    HeadTrackBase::OnAfterClone(source, map);
    AimReference = map.Remap(AimReference);
    forward = map.Remap(forward);
}
