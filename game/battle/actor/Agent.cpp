/*
 * Answers questions about one actor from its troop record, stat block, buff runtime, mount and
 * controller. The getters compute at each call and fall back to a neutral value when a source is
 * absent. The few setters change the inputs that decide where the feet are, and each ends in
 * TellControllerFeet, which tells the controller when that answer changes. Writing those fields
 * directly would leave the controller with an outdated answer.
 */
#include "game/battle/actor/Agent.h"

#include <algorithm>

#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/SurvivalRewardType.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

Agent::Agent() = default;
Agent::Agent(const Agent&) = default;
Agent::~Agent() = default;

float Agent::GetCoolDownFactor() const { return ActorBuffManager ? ActorBuffManager->GetCoolDownFactor() : 0.0f; }

bool Agent::IsNoCoolDown() const { return ActorBuffManager && ActorBuffManager->IsNoCoolDown(); }

// The target is held as a component, so the cast crosses to its IDamageable side; an empty
// reference gives nullptr.
IDamageable* Agent::FirstTarget() const { return dynamic_cast<IDamageable*>(firstTarget_.Get()); }

void Agent::SetAgentController(AgentController* controller) {
    // The outgoing controller is told 0 first, or it would go on treating this actor's own
    // position as its feet.
    if (AgentController* previous = agentController.Get(); previous && previous != controller) {
        previous->SetOwnerFeetHere(0);
    }
    agentController = controller;
    if (controller) controller->WakeOnMoves(frameWake_.flag());
    // The new controller may already have a move direction, so the frame update is woken now
    // rather than at its next start or stop.
    frameWake_.Wake();
    // Drops what was told before, so that the equality test in TellControllerFeet cannot skip the
    // new controller.
    feetTold_ = -1;
    TellControllerFeet();
}

void Agent::SetAgentState(::AgentState state) {
    agentState_ = state;
    frameWake_.Wake();
    // Entering or leaving Died changes the answer; a step such as Idle to Walk does not, and sends
    // nothing.
    TellControllerFeet();
}

void Agent::SetHopelessMode(bool hopeless) {
    isHopelessMode_ = hopeless;
    TellControllerFeet();
}

void Agent::SetMountController(::MountController* mount) {
    mountController_ = mount;
    TellControllerFeet();
}

void Agent::TellControllerFeet() {
    // A mount handle, even one whose object is gone, sends the controller to FeetPosition.
    const bool own = agentState_ != ::AgentState::Died && !isHopelessMode_ && mountController_.id() == 0;
    const int told = own ? GetInstanceID() : 0;
    if (told == feetTold_) return;
    AgentController* controller = agentController.Get();
    // Without a controller nothing was delivered, so -1 is kept instead of the value and a later
    // call tries again.
    feetTold_ = controller ? told : -1;
    if (controller) controller->SetOwnerFeetHere(told);
}

bool Agent::IsMoving() const {
    const AgentController* controller = Controller();
    return controller && controller->MoveDir().sqrMagnitude() > 0;
}

::TroopMoveType Agent::TroopMoveType() const {
    if (_troopMoveType != ::TroopMoveType::None) return _troopMoveType;
    return _info ? _info->TroopMoveType : ::TroopMoveType::None;
}

// The speed test also rules out an actor without a stat block, whose Speed is 0.
bool Agent::IsPushable() const {
    const ::TroopMoveType moveType = TroopMoveType();
    return moveType != ::TroopMoveType::Fly && moveType != ::TroopMoveType::Target && !IsPlayer() && !IsBoss() &&
           Speed() > 0;
}

::AttackType Agent::AttackType() const { return _info ? _info->AttackType : ::AttackType::Melee; }

::FindTargetType Agent::FindTargetType() const { return _info ? _info->FindTargetType : ::FindTargetType::Player; }

float Agent::Speed() const {
    // Without a stat block the actor has no move speed.
    if (!StatsInfo) return 0;
    const float buffMoveSpeedFactor = ActorBuffManager ? buffMoveSpeedFactor_ : 0.0f;
    const float side = IsFriend() ? 1.0f : StaticDatas::EnenmyMoveSpeedFactor;
    // Stat power and buff add up before multiplying, while the debuff scales the result. A friend
    // with moveSpeed 4, power 0.25, buff 0.25, debuff 0.5 and both multipliers at 1 gets 4 * 1.5 *
    // 0.5 = 3.
    return SpeedMul * speedFactor * StatsInfo->moveSpeed * (1 + StatsInfo->moveSpeedPower + buffMoveSpeedFactor) *
           (1 - debuffSpeedFactor) * side;
}

float Agent::ForceScale() const {
    if (IsBoss()) return 0;
    // The elite limit is a cap, not a fixed value: a record's 0.8 becomes 0.5, but 0.3 stays 0.3.
    if (IsElite()) return _info ? std::min(_info->ForceScale, 0.5f) : 0.5f;
    return _info ? _info->ForceScale : 1.0f;
}

engine::Vector3 Agent::CurrentVelocity() const {
    // A push replaces the walking velocity instead of adding to it, and is not scaled here.
    return IsPushing() ? PushForce : MovementVelocity * ForceScale();
}

float Agent::BodyScale() const { return _info ? _info->BodyScale : 1.0f; }

// The steering's OnOwnFeet tells when this reads the own transform: the two go together.
engine::Vector3 Agent::FeetPosition() const {
    // Hopeless mode wins over a mount, matching the order of conditions that TellControllerFeet
    // reports as not the own position.
    if (isHopelessMode_) return HopelessPos;
    if (const ::MountController* mount = mountController_.Get()) return mount->transform()->position();
    return OwnTransform()->position();
}

engine::Vector3 Agent::BodyPosition() const {
    if (const ::MountController* mount = mountController_.Get()) return mount->transform()->position() + bodyOffset;
    return FeetPosition() + bodyOffset;
}

engine::Vector3 Agent::HeadPosition() const { return FeetPosition() + engine::Vector3::up * bodyHeigt; }

engine::Quaternion Agent::Orientation() const { return transform()->rotation(); }

engine::Vector3 Agent::Forward() const {
    engine::Vector3 forward = transform()->forward();
    // Flattened before normalizing, so that a tilted actor's direction does not come out shorter
    // than 1.
    forward.y = 0;
    return forward.normalized();
}

engine::Quaternion Agent::OrientationXZ() const {
    return engine::Quaternion::Euler(0, transform()->rotation().eulerAngles().y, 0);
}

int Agent::WeaponSlotEmptyCount() const {
    // The size is made signed before subtracting, so a list over the limit gives a negative number
    // that clamps to 0 instead of wrapping.
    return std::max(0, StaticDatas::MaxSlotWeaponCount - static_cast<int>(slotWeapons.size()));
}

int Agent::EquipSlotEmptyCount() const {
    return std::max(0, StaticDatas::MaxSlotEquipCount - static_cast<int>(slotEquips.size()));
}

int Agent::ClassId() const { return _info ? _info->Id : 0; }

::TroopType Agent::TroopType() const { return _info ? _info->TroopType : ::TroopType::None; }

bool Agent::GetAnchor(std::string_view name, engine::Transform*& anchor) const {
    const auto found = EPDic.find(name);
    // The output is written on a miss too, and an entry whose transform is gone counts as a miss.
    anchor = found == EPDic.end() ? nullptr : found->second.Get();
    return anchor != nullptr;
}

bool Agent::GetAnchor(EffectAnchor name, engine::Transform*& anchor) const {
    const auto found = EADict.find(name);
    anchor = found == EADict.end() ? nullptr : found->second.Get();
    return anchor != nullptr;
}

float Agent::SearchRadius() const {
    if (IsPlayer()) return AttackMaxRadius;
    // The range is checked while the index is signed, since a negative one would turn into a huge
    // subscript. A bad index, a missing weapon or a radius of 0 or less falls through to
    // AttackMaxRadius.
    if (fireWeaponIdx >= 0 && fireWeaponIdx < static_cast<int>(weapons.size())) {
        if (const BulletAgent* weapon = weapons[static_cast<std::size_t>(fireWeaponIdx)].Get()) {
            if (weapon->SearchRadius() > 0) return weapon->SearchRadius();
        }
    }
    return AttackMaxRadius;
}

engine::Vector3 Agent::TipPos() const {
    engine::Transform* head = nullptr;
    // Without a head anchor the marker points at the head height above the feet.
    return GetAnchor(EffectAnchor::Head, head) ? head->position() : HeadPosition();
}

std::shared_ptr<const engine::Sprite> Agent::Icon() const {
    return GameHelper::GetRewardIcon(SurvivalRewardType::Weapon, ClassId(), -1);
}
