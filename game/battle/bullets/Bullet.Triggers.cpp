// The component bullet's evaluation of its own trigger records. The owner's triggers and the actions
// are the entity's (BulletEntity.Triggers.cpp, BulletEntity.Actions.cpp), which ask ComponentForm
// where the forms differ.

#include "engine/math/Vector3.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/Bullet.h"
#include "game/battle/flow/GameWorld.h"

namespace Game::Weapon {

namespace {

// A target whose object has been destroyed counts as none.
IDamageable* Alive(IDamageable* target) {
    auto* component = engine::CachedCast<engine::Component>(target);
    if (component && !engine::IsAlive(component)) return nullptr;
    return target;
}

}  // namespace

// Tests the record's state first, then the target, then counts the attempt, and lends the
// trigger's values to the bullet while the action runs. The frame and distance tests come after
// the count, so an attempt they turn down still restarts the interval.
bool DoComponentEventTrigger(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse,
                             float area, BulletEventTrigger& trigger) {
    const float now = GameWorld::GameTime;
    if (trigger.isTriggered()) return false;
    if (elapse < trigger.delayTime) return false;
    if (!HasAny(place, trigger.triggerPlace)) return false;
    // A negative TriggeredTime means no attempt yet, so the interval cannot hold back the first
    // one.
    if (trigger.TriggeredTime >= 0 && now - trigger.TriggeredTime < trigger.triggerInterval) return false;
    // As for the entity: an action raising its own place would run itself without end.
    if (trigger.IsActing) return false;
    target = Alive(target);
    // Without a target the grade test is skipped. Otherwise one shared bit is enough: grade 2
    // against mask 6 gives 2 and passes.
    if (target) {
        const bool gradeFits = (static_cast<int>(target->EnemyGrade) & static_cast<int>(trigger.triggerGrades)) != 0;
        if (!gradeFits && !(trigger.triggerFriend && target->GroupId == AgentUtils::GroupFriendId)) return false;
    }
    if (trigger.IsWaitNext) return false;

    ++trigger.TriggeredCount;
    trigger.TriggeredTime = now;
    // With triggerFrame 2 the count modulo 3 must be 2, so counts 2, 5 and 8 go on; with 0 each
    // count does.
    if (trigger.triggerFrame >= 0 && trigger.TriggeredCount % (trigger.triggerFrame + 1) != trigger.triggerFrame) {
        return false;
    }
    if (trigger.triggerDistance > 0 && trigger.IsLastPositionValid &&
        engine::Vector3::Distance(bullet.Position(), trigger.LastPosition) < trigger.triggerDistance) {
        return false;
    }
    // Moved only once the tests have passed, so distance is measured from the last firing, not the
    // last attempt.
    trigger.LastPosition = bullet.Position();
    trigger.IsLastPositionValid = true;
    if (trigger.waitPlace != BulletEventPlace::None) trigger.IsWaitNext = true;
    if (trigger.DamageToHP > 0) bullet.TotalDamage = 0;

    const float power = bullet.Power;
    const float knockback = bullet.Knockback;
    const int clampDamage = bullet.ClampDamage;
    // Values that are not set leave the bullet's own in force; the saved figures go back after the
    // action.
    if (trigger.Power > 0) bullet.Power = trigger.Power;
    if (trigger.Force > 0) bullet.Knockback = trigger.Force;
    if (trigger.ClampDamage != 0) bullet.ClampDamage = trigger.ClampDamage;
    trigger.IsActing = true;
    if (trigger.Tags) BulletEntity::DoTags(bullet, trigger, target);
    BulletEntity::DoAction(bullet, trigger, target, area);
    trigger.IsActing = false;
    bullet.Power = power;
    bullet.Knockback = knockback;
    bullet.ClampDamage = clampDamage;

    // TotalDamage was zeroed before the action, so it holds what built up during it: 50 damage at
    // 0.1 heals 5.
    if (trigger.DamageToHP > 0 && bullet.TotalDamage > 0) {
        if (Agent* owner = bullet.Hot().Owner.Get()) owner->OnHeal(trigger.DamageToHP * static_cast<float>(bullet.TotalDamage), false);
        bullet.TotalDamage = 0;
    }
    return true;
}

}  // namespace Game::Weapon
