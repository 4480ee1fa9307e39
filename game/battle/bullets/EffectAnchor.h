#pragma once

#include "game/data/JsonRecord.h"

// Where an effect is placed on a bullet or an actor, and what it follows.
enum class EffectAnchor : int {
    None = 0,
    Feet = 1,
    Body = 2,
    Head = 3,
    FirePoint = 4,
    Ground = 5,
    Back = 6,
    Follow = 7,
    Top = 8,
};
SC_JSON_ENUM(EffectAnchor, None, Feet, Body, Head, FirePoint, Ground, Back, Follow, Top)
