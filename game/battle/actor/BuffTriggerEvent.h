/*
 * Defines the numbered events that buff records list as their triggers and exits, and registers
 * their names with the JSON layer.
 */
#pragma once

#include "game/data/JsonRecord.h"

// Events on which buffs start or end.
enum class BuffTriggerEvent : int {
    None = -1,  // a data trigger without buff event
    // Zero is a real event: a value-initialised BuffTriggerEvent means AtOnce, not None.
    AtOnce = 0,
    OnHit = 1,
    OnBulletHit = 2,
    OnHeal = 3,
    OtherBuffTrigger = 4,
    OnFirstBulletHit = 5,
    OnKillOther = 6,
    OnKillElite = 7,
    OnKillBoss = 8,
    OnHitOther = 9,
    OnCritOther = 10,
    OnDead = 11,
    OnRelive = 12,
    OnWaveClear = 13,
    AttachTo = 14,
    OnShieldDestroyed = 15,
    OnEnterInvincible = 16,
    OnPickUpHp = 17,
    StartMove = 18,
    StopMove = 19,
};
// Repeats every enumerator above, so a new event has to be added in both places.
SC_JSON_ENUM(BuffTriggerEvent, None, AtOnce, OnHit, OnBulletHit, OnHeal, OtherBuffTrigger, OnFirstBulletHit,
             OnKillOther, OnKillElite, OnKillBoss, OnHitOther, OnCritOther, OnDead, OnRelive, OnWaveClear, AttachTo,
             OnShieldDestroyed, OnEnterInvincible, OnPickUpHp, StartMove, StopMove)
