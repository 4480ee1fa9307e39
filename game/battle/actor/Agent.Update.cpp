/*
 * Runs an actor's rules for one frame, and holds the state, walk, navigation and target setters
 * around them. OnUpdate counts down its timers, ticks buffs and event triggers, then asks
 * IsFrameIdle whether the next frame has work; if not, frameWake_ sleeps and the updates stop. The
 * two methods must stay in step: a rule added to OnUpdate needs its condition in IsFrameIdle, and
 * whatever makes that condition true later has to wake the actor. ToState restarts the duration
 * that the Spawn rule adds up.
 */
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/MountController.h"
#include "game/core/GamePoolManager.h"
#include "game/server/GameHelper.h"

void Agent::OnUpdate() {
    // The player is not moved out of Spawn here. For the others the switch to Idle happens
    // mid-frame, so the checks below already read the new state.
    if (agentState_ == ::AgentState::Spawn && !IsPlayer()) {
        stateDuration += GameHelper::deltaTime();
        if (stateDuration >= SpawnDuration) ToState(::AgentState::Idle);
    }
    if (agentState_ == ::AgentState::Died) {
        // Nothing runs while dead; a state change wakes the actor again.
        frameWake_.Sleep();
        return;
    }

    if (invincibleDuration_ > 0) {
        // The step that crosses zero still reaches UpdateTimedFx: 0.01 left and a frame of 0.02
        // give -0.01, which releases the effect. From the next frame on the block is skipped.
        invincibleDuration_ -= GameHelper::deltaTime();
        UpdateTimedFx(invincibleDuration_, invincibleFX, InvincibleEffect, FeetPosition());
    }
    if (dangerDuration_ > 0) {
        dangerDuration_ -= GameHelper::deltaTime();
        UpdateHighlightColor(dangerDuration_ > 0 ? 1 : 0);
        UpdateTimedFx(dangerDuration_, dangerFX, DangerEffect, BodyPosition());
    }
    if (!buffDict.empty()) DoUpdateBuff();
    // Buffs hear of the change and not of the state: one StartMove when movement begins, one
    // StopMove when it ends, nothing in between.
    if (const bool moving = IsMoving(); moving != lastFrameIsMoving) {
        lastFrameIsMoving = moving;
        if (ActorBuffManager) {
            ActorBuffManager->TriggerBuff(lastFrameIsMoving ? BuffTriggerEvent::StartMove : BuffTriggerEvent::StopMove,
                                          nullptr, this, 0, BodyPosition(), false);
        }
    }
    DoUpdateEventTriggers();
    if (ActorBuffManager) ActorBuffManager->OnUpdate();
    if (IsFrameIdle()) frameWake_.Sleep();
}

bool Agent::IsFrameIdle() const {
    // Every rule of OnUpdate that would do something next frame, read as it stands now (what ran
    // above may have changed any of them). Whatever changes one of them later wakes the actor.
    if (agentState_ == ::AgentState::Spawn) return false;
    if (agentState_ == ::AgentState::Died) return true;
    if (invincibleDuration_ > 0 || dangerDuration_ > 0 || !buffDict.empty()) return false;
    // A change of movement not yet reported needs one more frame, or its StartMove or StopMove
    // buff would be missed.
    if (IsMoving() != lastFrameIsMoving) return false;
    if (!dictBullets.empty() || !updateEventTriggers.empty() || agentInOutChecks) return false;
    return !ActorBuffManager || ActorBuffManager->IsIdle();
}

void Agent::UpdateTimedFx(float& duration, engine::Ref<engine::Transform>& fx,
                          const engine::Ref<engine::GameObject>& effect, engine::Vector3 position) {
    if (duration <= 0) {
        ReleaseFx(fx);
        return;
    }
    // While the effect is up, later frames stop here, so one instance lasts for the whole
    // duration.
    if (fx || !effect) return;
    engine::Transform* instance = GamePoolManager::instance.Spawn(effect.Get(), position, transform()->rotation(), true);
    if (!instance) return;
    instance->SetParent(transform());
    instance->SetLocalPosition(engine::Vector3::zero);
    instance->SetLocalScale(engine::Vector3::one);
    fx = instance;
}

void Agent::ReleaseFx(engine::Ref<engine::Transform>& fx) {
    if (engine::Transform* instance = fx.Get()) {
        instance->SetParent(nullptr);
        GamePoolManager::instance.Despawn(instance, 0, true);
    }
    fx.Reset();
}

void Agent::ToState(::AgentState state) {
    // Most troops show nothing on a change: an empty list is not worth the call.
    if (_info) {
        if (state == ::AgentState::Spawn && !_info->SpawnEffectPaths.empty()) {
            SpawnStateEffects(_info->SpawnEffectPaths);
        }
        if (state == ::AgentState::Died && !_info->DespawnEffectPaths.empty()) {
            SpawnStateEffects(_info->DespawnEffectPaths);
        }
    }
    // Cleared before the state is set, so that code run by the change finds a duration of zero.
    stateDuration = 0;
    SetAgentState(state);
}

std::string Agent::GetCurrentWalkAnim() const {
    return customWalkAnim && !customWalkAnim->empty() ? *customWalkAnim : walkAnim;
}

void Agent::ToWalk() {
    if (!IsAliving()) return;
    customWalkAnim.reset();
}

void Agent::ToCustomWalk(std::string anim) {
    if (!IsAliving()) return;
    customWalkAnim = std::move(anim);
}

void Agent::ToIdle() {
    if (IsAliving()) PlayAnim(idleAnim, 0);
    // Navigation is switched off for a dead actor too; only the animation needs a living one.
    if (!IsDestroyed && MoveAgent) MoveAgent->SetNavigationEnabled(false);
}

void Agent::ToNavigation(bool ignoreAttackState) {
    // The condition guards the agent and the animation. Velocity and movement type below are set
    // even for a frozen or attacking actor.
    if (IsAliving() && MoveAgent && freezeDuration <= 0 && (!IsAttacking || ignoreAttackState)) {
        MoveAgent->SetNavigationEnabled(true);
        PlayAnim(GetCurrentWalkAnim(), 0);
    }
    MovementVelocity = engine::Vector3::zero;
    MovementType = TroopMoveType() == ::TroopMoveType::Fly ? ::MovementType::Fly : ::MovementType::Agent;
}

void Agent::UpdateMoveType(bool isFlying) {
    engine::Animator* anim = animator.Get();
    if (!anim || clipPlayer || vertexAnimator) return;
    float moveType = 0.0f;
    if (isFlying) {
        // Flying wins over riding; an actor that does neither gets 0.
        moveType = 2.0f;
    } else if (const ::MountController* mount = mountController_.Get(); mount && !mount->IsWidget) {
        moveType = static_cast<float>(mount->OwnerAnimatorRideParam);
    }
    anim->SetFloat("MoveType", moveType);
}

void Agent::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
    if (MoveAgent) {
        MoveAgent->SetPos(position);
        IsResetORCAPos = true;
    }
}

void Agent::SetTarget(engine::Vector3 point, float radius) {
    target_ = point;
    targetRadius_ = radius;
    firstTarget_.Reset();
}

void Agent::SetFirstTarget(IDamageable* target) {
    // Null clears the first target and leaves the last point and radius in force.
    firstTarget_ = dynamic_cast<engine::Component*>(target);
    if (!target) return;
    target_ = target->FeetPosition();
    targetRadius_ = target->BodyRadius;
}
