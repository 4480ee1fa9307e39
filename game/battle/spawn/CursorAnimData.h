#pragma once
// The two looping animations of a spawn-event cursor marker, kept so both stop when the marker goes.

#include "engine/tween/Sequence.h"

struct CursorAnimData {
    CursorAnimData(engine::TweenHandle rotation, engine::TweenHandle floating)
        : rotationTween(rotation), floatSequence(floating) {}

    engine::TweenHandle rotationTween;
    engine::TweenHandle floatSequence;

    void Kill() {
        rotationTween.Kill();
        floatSequence.Kill();
    }
};
