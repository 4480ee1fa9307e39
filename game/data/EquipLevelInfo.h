#pragma once
// One level step of an EquipInfo: each member is what the step adds to the record's member of the same
// name (prefabName replaces it).

#include <optional>
#include <string>
#include <vector>

#include "game/data/IdList.h"
#include "game/data/JsonRecord.h"

struct EquipLevelInfo {
    int amount = 0;
    int repeatInterval = 0;
    int penetrating = 0;
    int addEvolvedWeapon = 0;
    int interval = 0;
    int shieldInvulTime = 0;
    int charges = 0;
    int revivals = 0;
    int armor = 0;
    int clampDamage = 0;
    int clipCount = 0;

    float power = 0;
    float area = 0;
    float speed = 0;
    float duration = 0;
    float chance = 0;
    float maxHp = 0;
    float cooldown = 0;
    float luck = 0;
    float curse = 0;
    float weaponRegen = 0;
    float weaponRegenPower = 0;
    float regen = 0;
    float magnet = 0;
    float greed = 0;
    float growth = 0;
    float moveSpeed = 0;
    float reloadPower = 0;
    float reloadTime = 0;
    float critChance = 0;
    float critMul = 0;

    std::string prefabName;

    std::optional<IdList> triggerIds;
    std::optional<IdList> buffIds;
    std::optional<IdList> skillBuffIds;
};
SC_JSON_RECORD(EquipLevelInfo, amount, repeatInterval, penetrating, addEvolvedWeapon, interval, shieldInvulTime,
               charges, revivals, armor, clampDamage, clipCount, power, area, speed, duration, chance, maxHp, cooldown,
               luck, curse, weaponRegen, weaponRegenPower, regen, magnet, greed, growth, moveSpeed, reloadPower,
               reloadTime, critChance, critMul, prefabName, triggerIds, buffIds, skillBuffIds)
