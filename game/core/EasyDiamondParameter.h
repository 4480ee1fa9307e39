#pragma once
// A flight of currency icons (or of bag items) across the screen, raised with
// Texts::EventSpawnUIDiamonds.

#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/data/CurrencyType.h"
#include "game/data/RewardInfo.h"

struct EasyDiamondParameter {
    EasyDiamondParameter() = default;
    // Currency icons from `spawnPosition` to `targetPosition`: `count` of them held to 0..50, or 8 to
    // 11 drawn at random for a count of 0.
    EasyDiamondParameter(engine::Vector3 spawnPosition, engine::Vector3 targetPosition, CurrencyType type, int count);
    // Items into the bag, each reward with its own icon; the host supplies the target. `count` is held
    // to 0..15 (8 to 11 drawn for 0) but the flight draws its icons per reward.
    EasyDiamondParameter(engine::Vector3 spawnPosition, std::vector<RewardInfo> rewards, CurrencyType type, int count);

    engine::Vector3 SpawnPosition;
    // Replaced by the bag icon's position for InBagProp.
    engine::Vector3 TargetPosition;
    CurrencyType Type = CurrencyType::Diamond;
    int Count = 0;
    std::vector<RewardInfo> Rewards;

    // The draws of flights: a stream of their own, so that a flight never moves the battle's.
    static engine::RandomState& FlightRandom();
    // `count` held to 0..`most`, or a draw from `low` to `high` inclusive for 0.
    static int IconCount(int count, int most, int low, int high);
};
