/*
 * Compares two buffs by their figures and effect, and makes fresh copies that have not yet run. A
 * new figure belongs in both methods.
 */
#include "game/battle/bullets/BulletBuffData.h"

bool BulletBuffData::IsSameOf(const BulletBuffData& other) const {
    if (BuffType != other.BuffType || BuffValue != other.BuffValue || BuffPower != other.BuffPower ||
        BuffDuration != other.BuffDuration || EffectAnchor != other.EffectAnchor || BuffAction != other.BuffAction) {
        return false;
    }
    const engine::GameObject* mine = BuffEffect.Get();
    const engine::GameObject* theirs = other.BuffEffect.Get();
    if (mine == theirs) return true;
    if (!mine || !theirs) return false;
    return mine->name == theirs->name;
}

// Copies field by field so that BuffElaspe and BuffEffectInst keep their starting values; copying
// the whole struct would carry over the time run and the shown effect.
std::shared_ptr<BulletBuffData> BulletBuffData::Clone() const {
    auto copy = std::make_shared<BulletBuffData>();
    copy->BuffType = BuffType;
    copy->BuffValue = BuffValue;
    copy->BuffPower = BuffPower;
    copy->BuffDuration = BuffDuration;
    copy->BuffEffect = BuffEffect;
    copy->EffectAnchor = EffectAnchor;
    copy->BuffAction = BuffAction;
    return copy;
}
