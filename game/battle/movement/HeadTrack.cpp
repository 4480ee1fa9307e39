/*
 * Measures the look against the tracker's own transform; the look point comes first because that
 * step updates the weights handed on.
 */
#include "game/battle/movement/HeadTrack.h"

void HeadTrack::SetLookAtPosition(engine::Vector3 point, float strafeHeadWeight, float spineWeight) {
    SetLook(point, strafeHeadWeight, spineWeight, *transform());
}

void HeadTrack::UpdateHeadTrack() {
    const engine::Vector3 look = GetLookPoint();
    SetLookAtPosition(look, _currentHeadWeight, _currentbodyWeight);
}
