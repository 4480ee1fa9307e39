#pragma once

#include "game/data/JsonRecord.h"

// Where one tutorial step stands.
enum class GuideState : int { Deactive = 0, Active = 1, Guiding = 2, Finished = 3, WaitFinished = 4 };
SC_JSON_ENUM(GuideState, Deactive, Active, Guiding, Finished, WaitFinished)

// The saved state of one tutorial step.
struct GuideInfo {
    int Id = 0;
    ::GuideState GuideState = ::GuideState::Deactive;
};
SC_JSON_RECORD(GuideInfo, Id, GuideState)
