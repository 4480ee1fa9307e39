#include "game/battle/actor/BaseAttackInfo.h"

#include "game/core/BattleManager.h"

void BaseAttackInfo::Recycle() {
    Reset();
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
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
