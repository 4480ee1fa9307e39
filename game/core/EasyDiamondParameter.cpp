/*
 * Fills in the parameters of an icon flight, both constructors settling their count through
 * IconCount.
 */
#include "game/core/EasyDiamondParameter.h"

#include <algorithm>
#include <utility>

EasyDiamondParameter::EasyDiamondParameter(engine::Vector3 spawnPosition, engine::Vector3 targetPosition, CurrencyType type,
                                           int count)
    : SpawnPosition(spawnPosition), TargetPosition(targetPosition), Type(type), Count(IconCount(count, 50, 8, 11)) {}

EasyDiamondParameter::EasyDiamondParameter(engine::Vector3 spawnPosition, std::vector<RewardInfo> rewards, CurrencyType type,
                                           int count)
    : SpawnPosition(spawnPosition), Type(type), Count(IconCount(count, 15, 8, 11)), Rewards(std::move(rewards)) {}

// One stream for the process, made on first use and shared by its callers.
engine::RandomState& EasyDiamondParameter::FlightRandom() {
    static engine::RandomState stream;
    return stream;
}

int EasyDiamondParameter::IconCount(int count, int most, int low, int high) {
    // Only exactly 0 draws: with a most of 50, -3 becomes 0 and 70 becomes 50. Range leaves out
    // its upper bound, hence the + 1.
    if (count == 0) return FlightRandom().Range(low, high + 1);
    return std::clamp(count, 0, most);
}
