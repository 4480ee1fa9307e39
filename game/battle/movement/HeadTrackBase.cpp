/*
 * Turns the torso and head in two eased stages. GetLookPoint eases the weights and a pitch and yaw
 * relative to the tracker, and gives a point along the eased direction; SetLook measures that
 * point from the last torso bone, eases again and turns the bones. OnStart has to run first, since
 * SetLook does nothing without torso bones. Turns are added to the rotation a bone has at that
 * moment, so they pile up unless the animator poses the skeleton again between updates.
 */
#include "game/battle/movement/HeadTrackBase.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"

using engine::HumanBodyBones;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// The bone turned by pitch and yaw about the tracker's axes, taken into the bone's own space.
void Turn(Transform& bone, float pitch, float yaw, Vector3 right, Vector3 up) {
    const Quaternion rotation = bone.rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // The axes arrive in world space, but the turn is multiplied on the right of the rotation and
    // so acts in the bone's space; the inverse converts them.
    const Quaternion turn = Quaternion::AngleAxis(pitch, inverse * right) * Quaternion::AngleAxis(yaw, inverse * up);
    const Quaternion result = rotation * turn;
    if (Finite(result)) bone.SetRotation(result);
}

}  // namespace

// One correction is enough for the difference of two angles between 0 and 360: 350 becomes -10,
// and -340 becomes 20.
float HeadTrackBase::NormalizeAngle(float angle) {
    if (angle < -180.0f) return angle + 360.0f;
    if (angle > 180.0f) return angle - 360.0f;
    return angle;
}

// With the default rounding mode 0.125 gives 0.12 and 0.375 gives 0.38.
float HeadTrackBase::RoundAngle(float angle) {
    // In double, so that a value that prints as a half is rounded as one.
    return static_cast<float>(std::nearbyint(static_cast<double>(angle) * 100.0) / 100.0);
}

void HeadTrackBase::OnStart(engine::Animator* anim) {
    animator = anim ? anim : GetComponentInParent<engine::Animator>();
    // Emptied before the animator check, so a repeated start keeps no bones of an earlier skeleton
    // and a failed one leaves SetLook with nothing to turn.
    spines.clear();
    head.Reset();
    engine::Animator* a = animator.Get();
    if (!a || !a->isHuman()) {
        engine::Debug::LogError("Look tracker on '" + gameObject()->name +
                                "': no human animator; torso and head will not turn");
        return;
    }
    head = a->GetBoneTransform(HumanBodyBones::Head);
    // The order of these additions matters: SetLook aims from the last bone listed.
    AddSpine(a->GetBoneTransform(HumanBodyBones::Spine));
    Transform* chest = a->GetBoneTransform(HumanBodyBones::Chest);
    AddSpine(chest);
    OnStartTorso(*a);
    // Where the neck hangs from a bone other than the chest, that bone belongs to the chain too;
    // AddSpine drops it if it is already there.
    if (Transform* neck = a->GetBoneTransform(HumanBodyBones::Neck); neck && neck->parent() != chest) {
        AddSpine(neck->parent());
    }
    if (Transform* h = head.Get()) headHeight = Vector3::Distance(transform()->position(), h->position());
}

void HeadTrackBase::AddSpine(Transform* bone) {
    if (!bone) return;
    // A bone listed twice would be turned twice in one pass and would shrink the share of the
    // others.
    for (const auto& listed : spines) {
        if (listed.Get() == bone) return;
    }
    spines.emplace_back(bone);
}

Vector3 HeadTrackBase::HeadPoint() const { return transform()->position() + transform()->up() * headHeight; }

Vector2 HeadTrackBase::GetTargetAngle(Vector3 direction) const {
    const Transform& self = *transform();
    const Vector3 e = Quaternion::LookRotation(direction, self.up()).eulerAngles() - self.eulerAngles();
    // The trip through a quaternion brings the raw difference back to one turn: yaw 10 against a
    // tracker at 350 gives -340, which returns as 20.
    const Vector3 relative = Quaternion::Euler(e).eulerAngles();
    return {RoundAngle(NormalizeAngle(relative.x)), RoundAngle(NormalizeAngle(relative.y))};
}

bool HeadTrackBase::TargetIsOnRange(Vector3 direction) const {
    const Vector2 angles = GetTargetAngle(direction);
    return angles.x >= minAngleX && angles.x <= maxAngleX && angles.y >= minAngleY && angles.y <= maxAngleY;
}

void HeadTrackBase::SmoothValues(float headWeight, float bodyWeight, float x, float y) {
    // The share of the remaining gap closed in this frame: at 12 per second and a frame of 1/60 s
    // it is 0.2.
    const float t = smooth * engine::Time::deltaTime();
    _currentHeadWeight = Mathf::Lerp(_currentHeadWeight, headWeight, t);
    _currentbodyWeight = Mathf::Lerp(_currentbodyWeight, bodyWeight, t);
    yRotation = Mathf::Clamp(Mathf::Lerp(yRotation, y, t), minAngleY, maxAngleY);
    xRotation = Mathf::Clamp(Mathf::Lerp(xRotation, x, t), minAngleX, maxAngleX);
}

void HeadTrackBase::SetTemporaryLookPoint(Vector3 point, float time) {
    temporaryLookPoint = point;
    temporaryLookTime = time;
}

void HeadTrackBase::RemoveLookTarget(Transform* target) {
    // A target that has been replaced since stays in place.
    if (lookTarget.Get() == target) lookTarget.Reset();
}

Vector3 HeadTrackBase::GetLookPoint() {
    const Vector3 headPoint = HeadPoint();
    Vector3 direction;
    if (temporaryLookTime > 0.0f) {
        direction = temporaryLookPoint - headPoint;
        // The time runs down only here, so a temporary look pauses while the tracker is not
        // updated.
        temporaryLookTime -= engine::Time::deltaTime();
    } else {
        direction = currentLookPosition - headPoint;
    }
    const Vector2 angles = GetTargetAngle(direction);
    if (useLimitAngle && !TargetIsOnRange(direction)) {
        // Fading the weights along with the angles lets the body return to its animated pose
        // instead of staying turned at the limit.
        SmoothValues(0.0f, 0.0f, 0.0f, 0.0f);
    } else if (IsStrafing) {
        SmoothValues(strafeHeadWeight, strafeBodyWeight, angles.x, angles.y);
    } else {
        SmoothValues(freeHeadWeight, freeBodyWeight, angles.x, angles.y);
    }
    const Transform& self = *transform();
    // The pitch acts first and the yaw after it, so the yaw stays about the tracker's up axis.
    const Quaternion turn = Quaternion::AngleAxis(yRotation, self.up()) * Quaternion::AngleAxis(xRotation, self.right());
    // The point lies far out so that its direction hardly changes when SetLook measures it from a
    // torso bone instead of the head.
    return headPoint + turn * self.forward() * 100.0f;
}

void HeadTrackBase::SetLook(Vector3 point, float strafeHeadWeight, float spineWeight, const Transform& base) {
    if (spines.empty()) return;
    Transform* last = spines.back().Get();
    if (!last) return;
    const Vector3 e = Quaternion::LookRotation(point - last->position(), Vector3::up).eulerAngles() - base.eulerAngles();
    // Uses the fixed step, so each call closes the same share of the gap however long the frame
    // took.
    const float t = smooth * engine::Time::fixedDeltaTime();
    xAngle = Mathf::Clamp(Mathf::Lerp(xAngle, NormalizeAngle(e.x), t), minAngleX, maxAngleX);
    yAngle = Mathf::Clamp(Mathf::Lerp(yAngle, NormalizeAngle(e.y), t), minAngleY, maxAngleY);
    // The offset comes back as Euler angles, where -10 may read as 350; normalising after the
    // addition undoes that, as 20 + 350 = 370 becomes 10.
    const Vector3 offset = Quaternion::Euler(offsetSpine.x, offsetSpine.y, 0.0f).eulerAngles();
    xAngle = NormalizeAngle(xAngle + offset.x);
    yAngle = NormalizeAngle(yAngle + offset.y);

    const Vector3 right = transform()->right();
    const Vector3 up = transform()->up();
    // With a spine weight of 0.6 and three bones, each turns by 0.2 of the angle; a child bone
    // also carries its parents' turns, so the top of the chain reaches 0.6.
    const float share = spineWeight / static_cast<float>(spines.size());
    for (const auto& entry : spines) {
        if (Transform* bone = entry.Get()) Turn(*bone, xAngle * share, yAngle * share, right, up);
    }
    // At a yaw of 50, a spine weight of 0.6 and a head weight of 1, the torso takes 30 and the
    // head eases toward 20.
    _yAngle = Mathf::LerpAngle(_yAngle, (yAngle - yAngle * spineWeight) * strafeHeadWeight, t);
    _xAngle = Mathf::LerpAngle(_xAngle, (xAngle - xAngle * spineWeight) * strafeHeadWeight, t);
    // The head comes last because its rotation must be read after the torso has carried it along.
    if (Transform* h = head.Get()) Turn(*h, _xAngle, _yAngle, right, up);
}

// Without the remapping a copy would go on turning the bones of the object it was cloned from.
void HeadTrackBase::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    head = map.Remap(head);
    animator = map.Remap(animator);
    for (auto& bone : spines) bone = map.Remap(bone);
}
