#pragma once
// Where the bullets of one burst step go: the yaw of each bullet index, the sideways spacing, the
// bullet index of each sub-amount group, and which bullet data id an index fires. Pure arithmetic so
// the weapon and its tests share one form.

#include <optional>
#include <vector>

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
    static int StepIndex(int index, int count, bool around, int aroundMode);
    // The yaw in degrees of bullet `index`; `offset` is the full-circle share (0 without it).
    // `lastAngle` is the weapon's running yaw for accumulation, advanced here. Draws from the seeded
    // source only when `random` is set.
    static float Yaw(const ShotYawConfig& config, int index, int count, float offset, float& lastAngle);
    // The full-circle share of one bullet: -360 / count when the bullets ring the holder.
    static float AroundOffset(bool aroundAll, int count);
    // How many spacing steps bullet `index` stands to the side; 0 leaves it in place.
    static int SpacingFactor(int index, int count, int stepIndex);
    // Bullet templates per sub-amount group; 0 when the groups cannot be formed.
    static int GroupSize(int templateCount, int subAmount);
    // The bullet index fired by group `group` of a burst, the `fireCounter`-th of the weapon.
    static int SubAmountIndex(int group, int groupSize, int fireCounter);
    // The data id bullet `index` fires: by index in `dataIds` when the weapon has templates and ids,
    // else `fallback`.
    static int DataId(int index, bool hasTemplates, const std::optional<std::vector<int>>& dataIds, int fallback);
    // Whether burst step `step` plays the fire clip, sound and muzzle.
    static bool PlaysAction(int step, bool actionPerFire) { return !actionPerFire || step == 0; }
};

}  // namespace Game::Weapon
