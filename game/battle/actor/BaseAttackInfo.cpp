/*
 * Copies, clones, resets and recycles the records that describe one attack. Clone takes a record
 * from the current battle's manager and fills it through Copy, while Recycle clears the record
 * through Reset and pushes it onto that manager's AttackInfos. Both also work with no current
 * battle, but then nothing is pooled.
 */
#include "game/battle/actor/BaseAttackInfo.h"

#include "game/core/BattleManager.h"

void BaseAttackInfo::Copy(const BaseAttackInfo& info) {
    id = info.id;
    mode = info.mode;
    force = info.force;
    point = info.point;
    damage = info.damage;
    sender = info.sender;
    dataHolder = info.dataHolder;
    weight = info.weight;
    effect = info.effect;
    anim = info.anim;
    die = info.die;
    faceAttacker = info.faceAttacker;
    hint = info.hint;
    skipNormalizedTime = info.skipNormalizedTime;
    transNormalizedTime = info.transNormalizedTime;
    actionId = info.actionId;
    hitIdx = info.hitIdx;
    holdPosition = info.holdPosition;
    distance = info.distance;
    isSelfInflictedWound = info.isSelfInflictedWound;
    sources = info.sources;
    FxIdx = info.FxIdx;
    FxInfo = info.FxInfo;
    strength = info.strength;
}

std::shared_ptr<BaseAttackInfo> BaseAttackInfo::Clone() const {
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    // Without a current battle the clone is an ordinary heap record. The fresh id it gets either
    // way is overwritten by Copy, so clone and source share one id.
    std::shared_ptr<BaseAttackInfo> clone = manager ? manager->GetNewAttackInfo() : std::make_shared<BaseAttackInfo>();
    clone->Copy(*this);
    return clone;
}

void BaseAttackInfo::Recycle() {
    Reset();
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
        // shared_from_this needs a shared_ptr that already owns the record; without one it throws
        // std::bad_weak_ptr.
        manager->AttackInfos.push(shared_from_this());
    }
}

void BaseAttackInfo::Reset() {
    IsInitialied = false;
    mode = HurtMode::None;
    force = engine::Vector3();
    damage = 0;
    point = engine::Vector3();
    sender.Reset();
    dataHolder.Reset();
    weight = 0;
    effect = 0;
    anim.reset();
    die = false;
    hint = 0;
    faceAttacker = true;
    skipNormalizedTime = 0;
    // This default, like faceAttacker and strength, is not zero. The values here repeat the member
    // initialisers in the header, so a changed default has to be changed in both.
    transNormalizedTime = 0.1f;
    actionId = 0;
    hitIdx = 0;
    holdPosition = false;
    distance = 0;
    isSelfInflictedWound = false;
    sources.reset();
    FxIdx = 0;
    FxInfo.reset();
    strength = 1;
}
