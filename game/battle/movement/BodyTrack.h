#pragma once
// The look tracker the actor controller adds to every actor and drives from its aim pose: the
// torso chain takes the upper chest too, and the angles are measured against "forward", an object
// under the chest that starts with the tracker's rotation.

#include "game/battle/movement/HeadTrackBase.h"

class BodyTrack : public HeadTrackBase {
public:
    BodyTrack() = default;
    BodyTrack(const BodyTrack&) = default;

    // The controller's aim reference (its right-hand weapon socket).
    engine::Ref<engine::Transform> AimReference;
    // The aim base, made at start under the chest.
    engine::Ref<engine::Transform> forward;

    // The set-look step toward `point`, angles against `aimBase`.
    void SetLookAtPosition(engine::Vector3 point, float strafeHeadWeight, float spineWeight,
                           const engine::Transform& aimBase);
    // The look-point step (so the weights follow the look), then the set-look step toward that
    // point against `forward`.
    void UpdateHeadTrack() override;

protected:
    void OnStartTorso(engine::Animator& anim) override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
