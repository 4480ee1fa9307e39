#include "game/server/GameHelper.h"

#include "engine/math/Mathf.h"
#include "engine/object/Time.h"
#include "game/data/StaticDatas.h"

float GameHelper::deltaTime() {
    const float frame = 1.0f / static_cast<float>(StaticDatas::targetFrameRate);
    return engine::Mathf::Clamp(engine::Time::deltaTime(), 0.25f * frame, 5.0f * frame);
}
