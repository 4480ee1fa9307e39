/*
 * Integer arithmetic that places a burst's bullets to the sides and picks template indices by
 * group.
 */
#include "game/battle/bullets/weapon/ShotPattern.h"

namespace Game::Weapon {

int ShotPattern::SpacingFactor(int index, int count, int stepIndex) {
    if (count % 2 == 1) return index == 0 ? 0 : stepIndex * ((index + 1) / 2);
    // Four bullets get -1, 1, -2, 2, so no bullet stands in the middle.
    return (index % 2 == 1 ? 1 : -1) * ((index + 2) / 2);
}

int ShotPattern::GroupSize(int templateCount, int subAmount) {
    return subAmount >= 1 ? templateCount / subAmount : 0;
}

int ShotPattern::SubAmountIndex(int group, int groupSize, int fireCounter) {
    // The group size must be above 0.
    return group * groupSize + fireCounter % groupSize;
}

}  // namespace Game::Weapon
