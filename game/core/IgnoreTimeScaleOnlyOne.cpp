#include "game/core/IgnoreTimeScaleOnlyOne.h"

#include "engine/object/Time.h"

void IgnoreTimeScaleOnlyOne::OnEnable() { progressTime = 0.0f; }

void IgnoreTimeScaleOnlyOne::Update() { progressTime += engine::Time::unscaledDeltaTime(); }
