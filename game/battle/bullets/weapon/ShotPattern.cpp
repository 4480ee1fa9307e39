#include "game/battle/bullets/weapon/ShotPattern.h"

#include <cmath>

#include "engine/math/Random.h"

namespace Game::Weapon {
namespace {

// The remainder of a division by 360 keeping the dividend's sign; within a turn that is the value
// itself, which spares the division for the usual yaws.
float Remainder360(float degrees) { return std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f); }

}  // namespace

int ShotPattern::StepIndex(int index, int count, bool around, int aroundMode) {
    if (!around) return index;
    if (aroundMode == 0) return (index % 2 == 1 ? index + 1 : -(index + 1)) / 2;
    if (aroundMode < 0) return index - count / 2;
    return count / 2 - index;
}

float ShotPattern::Yaw(const ShotYawConfig& config, int index, int count, float offset, float& lastAngle) {
    const int h = StepIndex(index, count, config.around, config.aroundMode);
    float yaw = static_cast<float>(index) * offset + Remainder360(static_cast<float>(h) * config.step);
    if (config.accumulation) {
        yaw += lastAngle;
        lastAngle = Remainder360(lastAngle + config.step);
    }
    if (config.random != 0) yaw += engine::Random::Range(-config.random, config.random);
    if (config.extra && !config.extra->empty()) yaw += (*config.extra)[index % config.extra->size()];
    return yaw;
}

float ShotPattern::AroundOffset(bool aroundAll, int count) {
    return aroundAll && count > 0 ? -360.0f / static_cast<float>(count) : 0.0f;
}

int ShotPattern::SpacingFactor(int index, int count, int stepIndex) {
    if (count % 2 == 1) return index == 0 ? 0 : stepIndex * ((index + 1) / 2);
    return (index % 2 == 1 ? 1 : -1) * ((index + 2) / 2);
}

int ShotPattern::GroupSize(int templateCount, int subAmount) {
    return subAmount >= 1 ? templateCount / subAmount : 0;
}

int ShotPattern::SubAmountIndex(int group, int groupSize, int fireCounter) {
    return group * groupSize + fireCounter % groupSize;
}

int ShotPattern::DataId(int index, bool hasTemplates, const std::optional<std::vector<int>>& dataIds, int fallback) {
    // Templates without ids would index an empty list: they fire the single id.
    if (!hasTemplates || !dataIds || dataIds->empty()) return fallback;
    return (*dataIds)[static_cast<std::size_t>(index) % dataIds->size()];
}

}  // namespace Game::Weapon
