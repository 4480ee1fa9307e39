#pragma once
// One reward cell of a growth fund or a battle-pass season: the free, low-tier and senior-tier rewards.

#include "game/data/JsonRecord.h"

enum class GrowthState : int { Default = 0, Gotted = 1, CanGet = 2 };
SC_JSON_ENUM(GrowthState, Default, Gotted, CanGet)

struct GrowthFundTypeInfo {
    int Level = 0;
    GrowthState GrowthStateLeft = GrowthState::Default;
    GrowthState GrowthStateMid = GrowthState::Default;
    GrowthState GrowthStateRight = GrowthState::Default;
};
SC_JSON_RECORD(GrowthFundTypeInfo, Level, GrowthStateLeft, GrowthStateMid, GrowthStateRight)
