// A weapon's attack loop: the gates of each cycle, the reload, aiming, the burst and the waits after
// it; the skill cooldown shown on the battle panel; the weapon as a shield of its holder; and what
// the end of one of its bullets means to the loop.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/weapon/BulletTargetArea.h"
#include "game/battle/bullets/weapon/WeaponSoundManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

namespace {

// The weapon's attack cycle runs as one long routine, DoAttack: each pass waits at its gates,
// reloads an empty clip, aims, fires a burst, waits out the interval and takes one from the clip.
// Its numbers come from ComputeTiming and stay in timing until isInfoChanged asks for new ones.
// FireState and ParallelFireState are shared with code outside the loop, which moves them on while
// the loop waits. UpdateSkillCooldown advances the counter that the loop resets after a burst.
// When the loop ends because its last bullet still lives, BulletEnded starts it again.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Null and dead count alike, so a caller looks for a new target in either case.
bool IsGone(const IDamageable* target) { return !target || !target->IsAliving(); }

bool IsAlive(const Agent* agent) { return agent && agent->IsAliving(); }

// Float noise aside, a delay of a whole number of steps counts that many.
constexpr float kStepSlack = 1e-4f;

}  // namespace

// ---- Timing ----

BulletAgent::CycleTiming BulletAgent::ComputeTiming(bool afterChange) const {
    // Derives every wait of the cycle from Info, the owner's stats and buffs, without storing
    // anything; SetUpCycle and ApplyInfoChange keep the result. Interval, repeatInterval,
    // duration, hitBoxDelay and AttackInterval are scaled by 0.001 into seconds, while reloadTime
    // is used as it stands. Without Info the default timing comes back.
    CycleTiming t;
    if (!Info) return t;
    const ::StatsInfo* stats = Owner && Owner->StatsInfo ? &*Owner->StatsInfo : nullptr;
    // A negative count becomes 0, which DoAttack takes as no burst at all.
    t.count = std::max(0, BulletCount());
    const float c = CooldownSum();
    t.interval = c * static_cast<float>(Info->interval) * 0.001f;
    t.bulletInterval = static_cast<float>(Info->repeatInterval) * 0.001f;
    // Squeezes the burst into the interval: with an interval of 1 s, 10 bullets and a repeat of
    // 0.2 s, the gap drops to 0.1 s. The test on count also keeps the division away from zero.
    if (t.interval > 0 && t.count > 0) {
        t.bulletInterval = std::min(t.bulletInterval, t.interval / static_cast<float>(t.count));
    }
    // The owner's stat stretches the duration but not hitBoxDelay: 1000 with a stat of 1.5 and a
    // delay of 200 gives 1.7 s.
    const float product =
        (Info->duration * (stats ? stats->duration : 1.0f) + static_cast<float>(Info->hitBoxDelay)) * 0.001f;
    // When the loop starts, a duration of zero or less is replaced by 0.1 s; after an info change
    // the product is taken as computed.
    t.duration = Info->duration > 0 || afterChange ? product : 0.1f;
    // What the bullets leave of the interval: 1 s less 3 bullets at 0.2 s is 0.4 s. The floor of
    // 0.01 s matters when the burst fills the interval, since the wait after it then still takes
    // at least one step.
    t.spawnInterval = std::max(0.01f, t.interval - t.bulletInterval * static_cast<float>(t.count));
    t.attackInterval = c * Info->AttackInterval * 0.001f;
    const float buffs = Owner && Owner->BuffManager() ? Owner->BuffManager()->GetReloadPower() : 0.0f;
    const float base = Info->reloadTime + (stats ? stats->reloadTime : 0.0f);
    // The modifiers add up before they multiply: a base of 2 s with -0.25 from stats and -0.25
    // from buffs gives 2 * 0.5 = 1 s. A sum below -1 would turn the time negative, so it stops at
    // 0, which DoReload treats as an instant refill.
    t.reloadTime = std::max(0.0f, base * ((stats ? stats->reloadPower : 0.0f) + 1 + buffs));
    return t;
}

// Returns the step of the fixed cycle on which a delayed weapon starts, or -1 when it has no delay
// and need not wait for one.
int BulletAgent::StartupPhaseFrame() const {
    if (startupDelay <= 0) return -1;
    const float step = engine::Time::fixedDeltaTime();
    const int perCycle = GameHelper::GameFrameCountPerCycle();
    // The quotient of a delay and a step can land just under a whole number; without the slack,
    // 0.06 / 0.02 could floor to 2 instead of 3.
    const int frame = step > 0 ? static_cast<int>(std::floor(startupDelay / step + kStepSlack)) : 0;
    // DoAttack compares this with a frame count modulo perCycle + 1, which runs from 0 to
    // perCycle. A larger phase would match no frame and hold the weapon at that gate.
    return std::clamp(frame, 0, perCycle);
}

bool BulletAgent::IsLoopRunning() const { return running; }

// A zero vector, from a missing holder or a controller that reports no movement, makes
// AimedDirection fall back to its next source.
Vector3 BulletAgent::MoveDirection() const {
    const Agent* holder = Holder.Get();
    if (!holder) return Vector3::zero;
    if (const AgentController* controller = holder->Controller()) return controller->MoveDir();
    return holder->Orientation() * Vector3::forward;
}

// ---- Steps of the loop ----

void BulletAgent::SetUpCycle() {
    // Runs once per start of the loop, not once per cycle; later changes of Info come in through
    // ApplyInfoChange.
    Agent* holder = Holder.Get();
    AgentController* controller = holder ? holder->Controller() : nullptr;
    if (controller && !controller->IsCarrying() && !holder->IsUseTool) {
        controller->UpdateWeaponWeight(this, weaponBodyType, weaponType, handIK.Get(), false);
    }
    timing = ComputeTiming(false);
    InitTargetPositions(timing.count);
    // A warning only: the loop goes on through its gates and waits, and DoAttack skips the burst.
    if (timing.count < 1) {
        engine::Debug::LogWarning("DoAttack: weapon " + std::to_string(Info ? Info->ID : Id) +
                                  " has no bullets in a burst (count " + std::to_string(timing.count) + ")");
    }
    // Ready holds a weapon that is not automatic at its gate until its state is changed from
    // outside. ParallelFired makes the first parallel gate put in a new request.
    FireState = ::FireState::Ready;
    ParallelFireState = ::ParallelFireState::ParallelFired;
}

// Called between the fire gate and the reload, so timings do not change in the middle of a burst.
// The target positions are sized again because the bullet count may differ now.
void BulletAgent::ApplyInfoChange() {
    isInfoChanged = false;
    timing = ComputeTiming(true);
    InitTargetPositions(timing.count);
    if (bulletTargetAreas) {
        const float statSpeed = Owner && Owner->StatsInfo ? Owner->StatsInfo->speed : 1.0f;
        const float speed = bulletTargetAreaSpeed * (statSpeed * (Info ? Info->speed : 1.0f));
        const Vector3 offset = transform()->forward() * bulletTargetAreaOffset;
        for (const auto& object : *bulletTargetAreas) {
            if (auto* area = object ? object->GetComponent<BulletTargetArea>() : nullptr) area->OnInfoChanged(speed, offset);
        }
    }
    if (isFireEventTrigger) fireCD = timing.reloadTime + timing.interval;
}

// Answers true whenever the map sets no positive radius or there is nothing to measure from, so
// the hold in DoAttack applies only on maps that define one. Distances are compared squared: with
// a radius of 10, an enemy offset by (6, 0, 8) gives 100 <= 100 and counts as near.
bool BulletAgent::EnemyWithinPlayerSearch() const {
    const GameWorld* world = GameWorld::Instance();
    const Agent* owner = Owner.Get();
    if (!world || !world->BigMapInfo || !owner) return true;
    const float radius = world->BigMapInfo->PlayerSearchRadius;
    if (radius <= 0) return true;
    const Vector3 feet = owner->FeetPosition();
    auto near = [&](const GameWorld::AgentRegistry& enemies) {
        return std::any_of(enemies.begin(), enemies.end(), [&](const auto& entry) {
            const Agent* enemy = entry.second.Get();
            return IsAlive(enemy) && (enemy->FeetPosition() - feet).sqrMagnitude() <= radius * radius;
        });
    };
    return near(world->currentAgentEnemies) || near(world->extraAgentEnemies);
}

// Called on every step of a reload, but searches only when the first target is gone and
// findTargetInterval has passed, so that the weapon can have a target by the time it aims. A
// target found is handed to the owner too.
void BulletAgent::SearchWhileReloading() {
    const float now = GameHelper::GameTime();
    if (now - lastTargetSearch_ < findTargetInterval || !IsGone(FirstTarget())) return;
    lastTargetSearch_ = now;
    UpdateTarget(0);
    if (IDamageable* found = FirstTarget(); found && Owner) Owner->SetFirstTarget(found);
}

// A clip counts bursts, not bullets, because the loop takes one off per cycle: an Info clip of 5
// and a stat of 2 allow 7 cycles before the next reload.
void BulletAgent::Refill() {
    const int statClip = Owner && Owner->StatsInfo ? Owner->StatsInfo->clipCount : 0;
    clipCounter = (Info ? Info->clipCount : 0) + statClip;
    firePreviewCounter = 0;
    if (bulletDummy) bulletDummy->gameObject()->SetActive(true);
}

// Polls ten times a second. Callers test isSuspended first, so an unsuspended step does not start
// a routine for nothing.
engine::Routine BulletAgent::DoSuspened() {
    while (isSuspended()) co_await engine::WaitForSeconds(0.1f);
}

engine::Routine BulletAgent::DoReload(float reloadTime) {
    // An instant reload shows nothing: no start or stop on the controller, no sound, and
    // isReloading stays as it was. The early return also keeps zero out of the division below.
    if (reloadTime <= 0) {
        Refill();
        co_return;
    }
    if (Agent* holder = Holder.Get(); holder && holder->Controller()) holder->Controller()->ReloadStart();
    isReloading = true;
    if (reloadSound && WeaponSoundManager::Instance()) WeaponSoundManager::Instance()->OnFireEvent(reloadSound);
    float elapsed = 0;
    // Time is counted in steps taken here, so a suspension freezes the reload instead of eating
    // into it. The holder is looked up anew on each round, as it may go during a wait.
    while (elapsed < reloadTime) {
        if (Agent* holder = Holder.Get(); holder && holder->Controller()) {
            holder->Controller()->UpdateReload(elapsed / reloadTime);
        }
        if (isSuspended()) co_await DoSuspened();
        co_await engine::WaitForFixedUpdate();
        elapsed += engine::Time::fixedDeltaTime();
        SearchWhileReloading();
    }
    Refill();
    if (Agent* holder = Holder.Get(); holder && holder->Controller()) holder->Controller()->ReloadStop();
    // The reloading flag stays up for one more step after the controller was told to stop.
    co_await engine::WaitForFixedUpdate();
    isReloading = false;
}

engine::Routine BulletAgent::DoAttack() {
    // Set before the first wait: BulletEnded starts a loop only while this is false, so no second
    // loop can begin during the opening pause.
    running = true;
    co_await engine::WaitForSeconds(0.1f);
    SetUpCycle();
    // Firing time gathered over several cycles; it decides when the longer pause of attackInterval
    // is due.
    float accumulated = 0;
    Vector3 savedMove;
    // The wait after a burst runs every step: its state sits here, beside the frame's head, rather
    // than among the awaits of the whole cycle.
    float remaining = 0;
    float lastSearch = 0;
    float noted = 0;
    const auto step = [] { return engine::WaitForFixedUpdate(); };
    while (true) {
        // Cycle start.
        if (!running || !IsAlive(Owner.Get()) || isTriggerOnDied) {
            break;
        }
        if (isSuspended()) co_await DoSuspened();
        // Tested after the suspension, since the weapon may have been stopped while it was held
        // there.
        if (IsStopped()) {
            break;
        }
        while (!IsStarted()) co_await step();

        // Every cycle of a delayed weapon starts on the same step of a fixed cycle.
        if (const int phase = StartupPhaseFrame(); phase >= 0) {
            // One more than the cycle length, so the remainder can reach the highest phase: with
            // 49 frames per cycle it runs from 0 to 49, the same range StartupPhaseFrame clamps
            // to.
            const int cycle = GameHelper::GameFrameCountPerCycle() + 1;
            while (running && IsAlive(Owner.Get()) && phase != GameHelper::GameFrameCount % cycle) {
                if (isSuspended()) co_await DoSuspened();
                co_await step();
            }
        }

        // The owner lets a weapon that does not fire by itself fire.
        if (!IsAutoFire) {
            // The state must be moved past Ready or Fired from outside. As the cycle ends by
            // setting Fired, each further burst needs a new go-ahead.
            while (FireState == ::FireState::Ready || FireState == ::FireState::Fired) {
                co_await engine::WaitForFixedUpdateWoken(FireState.changed());
            }
        }
        // Taken after the gate, so that a change which arrived during a long wait already counts
        // for this burst.
        if (isInfoChanged) ApplyInfoChange();
        // Set even when the clip is not empty: UpdateSkillCooldown counts in Reload and Firing, so
        // the cooldown keeps running while the gates below hold the weapon.
        FireState = ::FireState::Reload;
        // Forgets the last search, so a reload does not have to wait out what is left of an older
        // search interval.
        lastTargetSearch_ = 0;

        // Clip: reload when empty; a frozen enemy holds its fire.
        const auto frozenHold = [this] {
            const Agent* owner = Owner.Get();
            return owner && !owner->IsPlayer() && owner->IsFreeze();
        };
        if (clipCounter < 1) co_await DoReload(timing.reloadTime);
        while (frozenHold()) co_await step();

        // The hero and friends hold fire until an enemy comes near, on maps that say so.
        if (const Agent* owner = Owner.Get(); owner && (owner->IsPlayer() || owner->IsFriend())) {
            while (!EnemyWithinPlayerSearch()) co_await engine::WaitForSeconds(0.1f);
        }
        // The cooldown is over once the weapon gets here: counting stops and the panel is told 1.
        // It is told 0 again when the fire event arrives.
        if (isFireEventTrigger) {
            isFireCDStarted = false;
            if (Owner && Owner->IsPlayer()) GameEventManager::TriggerEvent(GameEvents::UpdateSkillCDProgress, this, 1.0f);
        }
        // A request and grant with outside code: the loop asks with ParallelWaitFire and waits for
        // ParallelCanFire. The loop itself returns to ParallelFired only when the clip runs out,
        // so with a clip of 3 one grant covers three bursts unless the state is changed elsewhere.
        if (Owner && Owner->Info() && Owner->Info()->ParallelSkill) {
            if (ParallelFireState == ::ParallelFireState::ParallelFired) {
                ParallelFireState = ::ParallelFireState::ParallelWaitFire;
            }
            while (ParallelFireState != ::ParallelFireState::ParallelCanFire) co_await step();
        }
        if (isBlockFire) {
            while (Owner && Owner->IsBlockFire) co_await step();
        }
        if (!isFireAtCarry) {
            const auto busy = [this] {
                const Agent* holder = Holder.Get();
                const AgentController* controller = holder ? holder->Controller() : nullptr;
                return holder && ((controller && controller->IsCarrying()) || holder->IsUseTool);
            };
            while (busy()) co_await step();
        }

        // Attack.
        Agent* owner = Owner.Get();
        // The gates can hold for a long time and the owner may have died meanwhile; going back to
        // the top lets the check there end the loop.
        if (!IsAlive(owner)) continue;
        // Paired with OnWeaponAttackEnd at the cycle's end. No path between the two leaves the
        // cycle, so a new early exit here would have to make the closing call itself.
        owner->OnWeaponAttackStart(this, isBlockFire, isStandAttack);
        FireState = ::FireState::Firing;
        savedMove = MoveDirection();
        // May wait long: a weapon that needs a target in range stays in this call until it has
        // one. The raw owner pointer is therefore fetched again afterwards.
        co_await UpdateTargetAim(savedMove, 0.1f, true);
        owner = Owner.Get();
        if (owner && !owner->IsPlayer() && Holder && Holder->IsAnimAvailable(FireAnimKey())) owner->ToIdle();
        ActiveTargetAreas();
        // The aim is already done when the event is awaited. The flag is consumed, so one event
        // fires one burst, and an event that came before this point counts as well.
        if (isFireEventTrigger) {
            while (!isReceivedFireEvent) co_await step();
            isReceivedFireEvent = false;
            if (Owner && Owner->IsPlayer()) GameEventManager::TriggerEvent(GameEvents::UpdateSkillCDProgress, this, 0.0f);
        }
        if (isFireAtMove) {
            while (Owner && !Owner->IsMoving()) co_await step();
        }
        // Looked up separately before and after the burst, because the holder may change or go
        // while DoFire runs. Only a main weapon marks the controller as firing.
        const auto handController = [this]() -> AgentController* {
            Agent* holder = Holder.Get();
            return holder && IsMainWeapon() ? holder->Controller() : nullptr;
        };
        // A burst of no bullets is no burst: nothing to fire, and no regeneration for it.
        if (timing.count >= 1) {
            if (AgentController* controller = handController()) controller->SetIsFiring(true);
            co_await DoFire(timing.count, timing.bulletInterval, currentDir, false);
            if (AgentController* controller = handController()) controller->SetIsFiring(false);
        }

        // After the burst.
        if (timing.count > 1 && Info && Info->repeatInterval > 0) {
            // Counts the gaps between bullets: 3 bullets at 0.2 s add 0.4 s.
            accumulated += timing.bulletInterval * static_cast<float>(timing.count - 1);
        }
        if (isFireEventTrigger) {
            // The full length the panel counts against: a reload of 2 s, an interval of 1 s and a
            // dependent duration of 0.5 s make 3.5 s.
            fireCD = timing.reloadTime + timing.interval + (Info && Info->intervalDependsOnDuration ? timing.duration : 0.0f);
            isFireCDStarted = true;
            fireCDCounter = 0;
        }
        // Weapons whose interval depends on their duration stay here until it has run out; a
        // negative duration holds until the owner dies. Suspended time is not counted, and the aim
        // is renewed every findTargetInterval.
        if (Info && ((Info->intervalDependsOnDuration && timing.duration > 0) || Info->duration < 0)) {
            float elapsed = 0;
            float search = 0;
            while (IsAlive(Owner.Get()) && (Info->duration < 0 || elapsed < timing.duration)) {
                if (isSuspended()) co_await DoSuspened();
                elapsed += engine::Time::fixedDeltaTime();
                search += engine::Time::fixedDeltaTime();
                if (search >= findTargetInterval) {
                    co_await UpdateTargetAim(MoveDirection(), 0.1f, false);
                    search = 0;
                }
                co_await step();
            }
            accumulated += elapsed;
        }

        // The wait after a burst, re-aiming while the target is gone.
        remaining = timing.spawnInterval;
        lastSearch = 0;
        while (remaining > 0) {
            if (isSuspended()) co_await DoSuspened();
            // Taken after any suspension, so that suspended time does not shorten the wait.
            noted = GameHelper::GameTime();
            co_await step();
            if (firePreviewDuration <= 0 && IsGone(FirstTarget())) {
                // Read by a burst from death that fires between these steps. startPos is left to the
                // next aim, which sets it before it reads it; nothing else reads it.
                currentDir = AimedDirection(savedMove);
                targetOffset = Vector3::zero;
                if (isBulletOneTarget) {
                    if (GameHelper::GameTime() - lastSearch >= findTargetInterval) {
                        lastSearch = GameHelper::GameTime();
                        UpdateTarget(0);
                    }
                    // A weapon that fires only with a target sends its non-player owner back to
                    // navigation, then polls ten times a second until one is found. Clearing
                    // running also ends that poll.
                    if (Owner && !Owner->IsPlayer() && IsTargetFire()) Owner->ToNavigation(true);
                    while (running && IsTargetFire() && !FirstTarget()) {
                        UpdateTarget(0);
                        co_await engine::WaitForSeconds(0.1f);
                    }
                    if (Holder && Holder->Controller()) {
                        co_await UpdateControllerAim(FirstTarget(), false);
                    } else {
                        co_await UpdateAim(FirstTarget());
                    }
                }
            }
            // Measured in game time, so searching and turning above count towards the wait: with
            // 0.5 s left, a search of 2 s ends it at once.
            remaining -= GameHelper::GameTime() - noted;
        }

        // A pause once enough firing time has gathered.
        if (timing.attackInterval > 0 && accumulated >= timing.duration) {
            accumulated = 0;
            const float dependent = Info && Info->intervalDependsOnDuration ? timing.duration : 0.0f;
            if (bulletTargetAreas && timing.attackInterval + timing.spawnInterval + dependent > 0) {
                // The areas fade for the pause only; ActiveTargetAreas fades them in again in the
                // next cycle.
                for (const auto& object : *bulletTargetAreas) {
                    if (auto* area = object ? object->GetComponent<BulletTargetArea>() : nullptr) area->FadeOut();
                }
            }
            co_await engine::WaitForSeconds(timing.attackInterval);
        }

        // Cycle end.
        --clipCounter;
        owner = Owner.Get();
        if (owner) owner->OnWeaponAttackEnd(this, isBlockFire, isStandAttack);
        FireState = ::FireState::Fired;
        if (clipCounter < 1) ParallelFireState = ::ParallelFireState::ParallelFired;
        if (owner && !owner->IsPlayer() && owner->IsAliving()) owner->ToNavigation(false);
        // Ends the loop while the last bullet lives and leaves the restart to BulletEnded. If that
        // bullet is already gone, the loop simply goes on.
        if (isBulletDestroyWait && lastBullet && lastBullet->IsAliving()) {
            break;
        }
        savedMove = Vector3::zero;
    }
    // Every way out of the cycle is a break to here: with a co_return inside the loop, clang 14 turned
    // the loop's back edge into the routine's end, and every weapon stopped after its first cycle.
    running = false;
    loop_ = {};
}

// ---- Skill cooldown ----

void BulletAgent::UpdateSkillCooldown() {
    // Each call adds one delta of game time, so the pace of the cooldown depends on one call per
    // frame.
    if (!isFireEventTrigger || !running || isSuspended()) return;
    if (FireState != ::FireState::Reload && FireState != ::FireState::Firing) return;
    // Before the first burst there is no length to count against, and a zero length must not reach
    // the division below.
    if (!isFireCDStarted || fireCD <= 0) return;
    fireCDCounter += GameHelper::deltaTime();
    if (Owner && Owner->IsPlayer()) {
        // A counter of 2.1 s against 3.5 s reports 0.6.
        GameEventManager::TriggerEvent(GameEvents::UpdateSkillCDProgress, this, fireCDCounter / fireCD);
    }
}

// ---- Shield and bullet ends ----

int BulletAgent::OnShieldHandler(Agent* attacker, IBullet*) {
    // -1 says that this weapon does not act as a shield; any other path returns clampDamage.
    if (IsStopped() || !isShield) return -1;
    const int clamp = Info ? Info->clampDamage : 0;
    // The chance governs the effect and the freeze, not the clamp: at 0.3, a draw of 0.3 or more
    // returns the clamp alone. A chance of 0 skips the draw, so every hit goes on.
    if (Info && Info->chance > 0 && engine::Random::value() >= Info->chance) return clamp;
    Agent* holder = Holder.Get();
    // A new effect is spawned only when the previous one is no longer active, so rapid hits do not
    // stack them.
    if (shieldFreezeEffect && attacker && !(shieldEffect_ && shieldEffect_->activeInHierarchy())) {
        const Vector3 from = holder ? holder->FeetPosition() : transform()->position();
        const Vector3 dir = Flat(attacker->FeetPosition() - from);
        // An attacker on the same ground point gives no direction to look in, so the weapon's own
        // rotation serves.
        const Quaternion look = dir != Vector3::zero ? Quaternion::LookRotation(dir.normalized()) : transform()->rotation();
        if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
            shieldEffect_ = manager->GameFxSpawner(shieldFreezeEffect.Get(), transform()->position(), look, 0.5f);
        }
    }
    if (isShieldFreeze && attacker) {
        const float stat = Owner && Owner->StatsInfo ? Owner->StatsInfo->duration : 1.0f;
        // 2000 with a stat of 1.25 freezes for 2.5 s; without a positive duration it is 3 s.
        const float freeze = Info && Info->duration > 0 ? Info->duration * stat * 0.001f : 3.0f;
        const auto& buffs = GameDataManager::BuffDatasDict;
        if (buffs) {
            if (auto it = buffs->find(BulletBuffType::Freeze); it != buffs->end() && it->second) {
                // The dictionary's entry is shared, so the duration is written to a copy;
                // otherwise this weapon would change it for every later user of that entry.
                auto copy = std::make_shared<BulletBuffData>(*it->second);
                copy->BuffDuration = freeze;
                attacker->OnBuff(copy, holder, nullptr);
            }
        }
    }
    return clamp;
}

void BulletAgent::BulletEnded(BulletEntity* bullet) {
    if (waitToDestroy || IsStopped()) return;
    // Cleared before the checks below, so that the pointer does not outlive its bullet even when
    // no restart follows.
    if (bullet == lastBullet) lastBullet = nullptr;
    // A stopped weapon stays stopped: its last bullet ends as Stop despawns it.
    if (stopped_ || !isBulletDestroyWait || running || !isActiveAndEnabled()) return;
    const GameWorld* world = GameWorld::Instance();
    if (world && !world->IsBattleStarted) return;
    // The new loop begins with SetUpCycle and its short opening pause, but clipCounter is
    // untouched, so the clip goes on where it stood.
    loop_ = StartRoutine(DoAttack());
}
