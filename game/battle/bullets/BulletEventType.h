/*
 * Gives each action an event trigger can carry a fixed number and passes the same names to the
 * JSON layer.
 */
#pragma once

#include "game/data/JsonRecord.h"

// The action of a data-driven event trigger.
enum class BulletEventType : int {
    // The numbers are written out, so reordering these lines changes no value.
    None = 0,
    AdsorptionProps = 1,
    BombDamage = 2,
    SpawnBulletAround = 3,
    SpawnBulletNormal = 4,
    Buff = 5,
    SpawnBulletEnemy = 6,
    Adsorption = 7,
    ChangePathType = 8,
    Knockback = 9,
    SpawnBulletTarget = 10,
    SpawnActor = 11,
    SpawnBulletToRandomTarget = 12,
    SpawnEffect = 13,
    SpawnProp = 14,
    ChangeHitBounce = 15,
    AutoRepair = 16,
    PickCount = 17,
    SummonFromResource = 18,
};
// The enumerators are listed again by hand, so a new action is added here too.
SC_JSON_ENUM(BulletEventType, None, AdsorptionProps, BombDamage, SpawnBulletAround, SpawnBulletNormal, Buff,
             SpawnBulletEnemy, Adsorption, ChangePathType, Knockback, SpawnBulletTarget, SpawnActor,
             SpawnBulletToRandomTarget, SpawnEffect, SpawnProp, ChangeHitBounce, AutoRepair, PickCount,
             SummonFromResource)
