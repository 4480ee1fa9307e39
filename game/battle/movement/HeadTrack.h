#pragma once
// The look tracker that measures against its own transform and finds its own look point each
// update. Nothing in the game creates or drives it; it stands beside BodyTrack for actors that
// only look.

#include "game/battle/movement/HeadTrackBase.h"

class HeadTrack : public HeadTrackBase {
public:
    HeadTrack() = default;
    HeadTrack(const HeadTrack&) = default;

    // The set-look step toward `point`, angles against the tracker's own transform.
    void SetLookAtPosition(engine::Vector3 point, float strafeHeadWeight, float spineWeight);
    // The look-point step, then the set-look step toward that point with the weights just smoothed.
    void UpdateHeadTrack() override;
};
