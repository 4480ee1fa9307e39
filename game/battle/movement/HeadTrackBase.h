#pragma once
// What the two look trackers share: after the animator has posed the skeleton, turn the torso
// bones and the head toward a point. The pitch (x, about the tracker's right axis) and yaw (y, about
// its up axis) toward the point are smoothed and limited, spread evenly over the torso bones by the
// spine weight, and the rest, times the head weight, goes to the head. Angles are degrees.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class HeadTrackBase : public engine::MonoBehaviour {
public:
    // Limits of the pitch and yaw angles.
    float minAngleX = -90.0f, maxAngleX = 90.0f;
    float minAngleY = -90.0f, maxAngleY = 90.0f;
    engine::Ref<engine::Transform> head;
    // Head and body weights while strafing, and otherwise.
    float strafeHeadWeight = 0.8f, strafeBodyWeight = 1.0f;
    float freeHeadWeight = 1.0f, freeBodyWeight = 0.6f;
    // Rate per second of every eased value.
    float smooth = 12.0f;
    // The look-point step eases weights and angles toward 0 while the look lies outside the limits.
    bool useLimitAngle = true;
    // Pitch and yaw added by the set-look step.
    engine::Vector2 offsetSpine;
    // The wanted look position.
    engine::Vector3 currentLookPosition;
    // Smoothed pitch and yaw of the look-point step.
    float xRotation = 0.0f, yRotation = 0.0f;
    // Smoothed head and body weights; only the look-point step changes them.
    float _currentHeadWeight = 0.0f, _currentbodyWeight = 0.0f;
    bool IsStrafing = false;
    engine::Ref<engine::Animator> animator;
    // From the tracker's object to the head bone, at start.
    float headHeight = 0.0f;
    // Looked at instead of currentLookPosition while its time is positive.
    engine::Vector3 temporaryLookPoint;
    float temporaryLookTime = 0.0f;
    // The torso chain, lowest bone first; every bone in it once.
    std::vector<engine::Ref<engine::Transform>> spines;
    // Smoothed and limited pitch and yaw of the set-look step, offset included.
    float xAngle = 0.0f, yAngle = 0.0f;
    // The head's pitch and yaw.
    float _xAngle = 0.0f, _yAngle = 0.0f;

    // Takes the bones of `anim`, or of the first animator on the object or its parents.
    void OnStart(engine::Animator* anim);
    // One tracking update.
    virtual void UpdateHeadTrack() = 0;
    // Smooths the look angles and weights toward the wanted (or temporary) look point and answers
    // the smoothed point, 100 ahead of the head point.
    engine::Vector3 GetLookPoint();
    // Pitch and yaw of a direction relative to the tracker, normalised and rounded to two decimals.
    engine::Vector2 GetTargetAngle(engine::Vector3 direction) const;
    // Both target angles within their limits, bounds included.
    bool TargetIsOnRange(engine::Vector3 direction) const;
    void SmoothValues(float headWeight, float bodyWeight, float x, float y);
    void SetTemporaryLookPoint(engine::Vector3 point, float time);
    // Kept for callers that name a target; no step reads it.
    void SetLookTarget(engine::Transform* target) { lookTarget = target; }
    void RemoveLookTarget(engine::Transform* target);
    // The tracker's object position raised along its up axis by headHeight.
    engine::Vector3 HeadPoint() const;

    // Above 180 loses 360, below -180 gains 360 (once).
    static float NormalizeAngle(float angle);
    // To two decimals, halves to the even neighbour.
    static float RoundAngle(float angle);

protected:
    HeadTrackBase() = default;
    HeadTrackBase(const HeadTrackBase&) = default;

    // The set-look step, measuring the angles against `base`.
    void SetLook(engine::Vector3 point, float strafeHeadWeight, float spineWeight, const engine::Transform& base);
    // Adds a torso bone unless it is missing or listed already.
    void AddSpine(engine::Transform* bone);
    // BodyTrack's additions to the chain, between the chest and the neck's parent.
    virtual void OnStartTorso(engine::Animator& anim) { (void)anim; }
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Transform> lookTarget;
};
