#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// The figures that scale everything an actor does. "Power" fields are fractions added to 1 before they
// multiply; "factor" fields multiply a base directly.
struct StatsInfo {
    int level = 1;
    std::string name = "Player";
    int maxHp = 100;
    int armor = 0;
    float regen = 0;
    float moveSpeed = 1;
    float power = 1;
    float cooldown = 1;
    float area = 1;
    float speed = 1;
    float duration = 1;
    int amount = 0;
    int amountPower = 0;
    float luck = 1;
    float growth = 1;
    float magnet = 1;
    int revivals = 0;
    float revivalHpPower = 0.1f;
    int startingWeapon = 0;
    int reroll = 0;
    int skip = 0;
    float curse = 0;
    float greed = 0;
    int clipCount = 0;
    float reloadPower = 0;
    float reloadTime = 0;
    float critChance = 0;
    float critMul = 0;
    float weaponRegenPower = 0;
    float maxHpPower = 0;
    float moveSpeedPower = 0;
    float regenPower = 0;
    float HitFirstDamageFactor = 0;

    // Each actor works on its own copy of its troop's block.
    StatsInfo Clone() const { return *this; }
};
SC_JSON_RECORD(StatsInfo, level, name, maxHp, armor, regen, moveSpeed, power, cooldown, area, speed, duration, amount,
               amountPower, luck, growth, magnet, revivals, revivalHpPower, startingWeapon, reroll, skip, curse, greed,
               clipCount, reloadPower, reloadTime, critChance, critMul, weaponRegenPower, maxHpPower, moveSpeedPower,
               regenPower, HitFirstDamageFactor)
