#pragma once
// The totals of an actor's running value buffs.

struct BuffValueCache {
    float damageReduction = 0;
    float damagePower = 0;
    float reflectDamage = 0;
    float bulletDamageReduction = 0;
    float resToAttackPower = 0;
    int revivals = 0;
    float reloadPower = 0;
    float coolDownFactor = 0;
    bool isNoCoolDown = false;
    bool isInvincible = false;
    // 1 plus the probability factor buffs, never below 0.
    float buffProbFactor = 1;
    float oneHitKillProb = 0;
    float additionBuffDuration = 0;
    float moveSpeedFactor = 0;
    float recoverHpFactor = 0;
    float actorAttackFactor = 0;
    float factorySpeedFactor = 0;
    int factoryOutput = 0;

    void Clear() { *this = BuffValueCache(); }
};
