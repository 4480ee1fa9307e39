#pragma once
// Where the bullets of one burst step go: the yaw of each bullet index, the sideways spacing, the
// bullet index of each sub-amount group, and which bullet data id an index fires. Pure arithmetic so
// the weapon and its tests share one form.

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/Random.h"

namespace Game::Weapon {

struct ShotYawConfig {
    float step = 0;
    bool around = false;  // steps alternate around the centre
    int aroundMode = 0;   // 0 alternating, negative counting up from minus half, positive down from half
    bool accumulation = false;
    float random = 0;
    const std::vector<float>* extra = nullptr;  // per-index additions, by index modulo their count
};

struct ShotPattern {
    // The step multiple of bullet `index` among `count`.
    static int StepIndex(int index, int count, bool around, int aroundMode) {
        if (!around) return index;
        if (aroundMode == 0) return (index % 2 == 1 ? index + 1 : -(index + 1)) / 2;
        if (aroundMode < 0) return index - count / 2;
        return count / 2 - index;
    }
    // The yaw in degrees of bullet `index`; `offset` is the full-circle share (0 without it).
    // `lastAngle` is the weapon's running yaw for accumulation, advanced here. Draws from the seeded
    // source only when `random` is set.
    // Inline: every bullet of every burst asks.
    static float Yaw(const ShotYawConfig& config, int index, int count, float offset, float& lastAngle) {
        const int h = StepIndex(index, count, config.around, config.aroundMode);
        float yaw = static_cast<float>(index) * offset + Remainder360(static_cast<float>(h) * config.step);
        if (config.accumulation) {
            yaw += lastAngle;
            lastAngle = Remainder360(lastAngle + config.step);
        }
        if (config.random != 0) yaw += engine::Random::Range(-config.random, config.random);
        if (config.extra && !config.extra->empty()) {
            yaw += (*config.extra)[static_cast<std::size_t>(index) % config.extra->size()];
        }
        return yaw;
    }
    // The full-circle share of one bullet: -360 / count when the bullets ring the holder.
    static float AroundOffset(bool aroundAll, int count) {
        return aroundAll && count > 0 ? -360.0f / static_cast<float>(count) : 0.0f;
    }
    // How many spacing steps bullet `index` stands to the side; 0 leaves it in place.
    static int SpacingFactor(int index, int count, int stepIndex);
    // Bullet templates per sub-amount group; 0 when the groups cannot be formed.
    static int GroupSize(int templateCount, int subAmount);
    // The bullet index fired by group `group` of a burst, the `fireCounter`-th of the weapon.
    static int SubAmountIndex(int group, int groupSize, int fireCounter);
    // The data id bullet `index` fires: by index in `dataIds` when the weapon has templates and ids,
    // else `fallback`.
    static int DataId(int index, bool hasTemplates, const std::optional<std::vector<int>>& dataIds, int fallback) {
        // Templates without ids would index an empty list: they fire the single id.
        if (!hasTemplates || !dataIds || dataIds->empty()) return fallback;
        return (*dataIds)[static_cast<std::size_t>(index) % dataIds->size()];
    }
    // Whether burst step `step` plays the fire clip, sound and muzzle.
    static bool PlaysAction(int step, bool actionPerFire) { return !actionPerFire || step == 0; }

private:
    // The remainder of a division by 360 keeping the dividend's sign; within a turn that is the value
    // itself, which spares the division for the usual yaws.
    static float Remainder360(float degrees) {
        return std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    }
};

}  // namespace Game::Weapon
