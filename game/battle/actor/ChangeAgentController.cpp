#include "game/battle/actor/ChangeAgentController.h"

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/tween/FloatTween.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"

namespace {

// Seconds a visible owner's avatar takes to grow from a tenth of its size.
constexpr float kGrowDuration = 1.5f;
// A fraction of the avatar's own scale: one with scale 2 starts at 0.2 and grows back to 2.
constexpr float kGrowFrom = 0.1f;

// Uses only the last path segment of the prefab: "a/b/Tank" gives "Tank", and a name without a
// slash is used whole.
std::string AvatarTemplateName(const TroopInfo& troop) {
    const std::size_t slash = troop.Prefab.rfind('/');
    const std::string file = slash == std::string::npos ? troop.Prefab : troop.Prefab.substr(slash + 1);
    return Texts::AvatarPath + AgentUtils::GetAgentResourceName(troop.Id, file);
}

}  // namespace

void ChangeAgentController::Init(Agent* owner) {
    Owner = owner;
    // Only a live avatar needs the per-frame follow.
    SetEnabled(static_cast<bool>(ChangeAgent));
}

void ChangeAgentController::EnterChangeAgent(int troopId, bool isHideOwner) {
    Agent* owner = Owner.Get();
    if (!owner) return;
    // A second avatar replaces the first: left alive, it would stand unfollowed for good.
    if (ChangeAgent) ExitChangeAgent(false, false);
    // Stored only after the previous avatar's exit, which still needs the old flag to decide
    // whether to show the owner again.
    cachedIsHideOwner = isHideOwner;
    std::shared_ptr<const TroopInfo> troop;
    if (GameDataManager::TroopInfoDic) {
        const auto found = GameDataManager::TroopInfoDic->find(troopId);
        if (found != GameDataManager::TroopInfoDic->end()) troop = found->second;
    }
    if (!troop) {
        engine::Debug::LogError("EnterChangeAgent: no troop " + std::to_string(troopId));
        return;
    }
    const std::string name = AvatarTemplateName(*troop);
    engine::Transform* spawned = GamePoolManager::instance.IsTemplateExists(name)
                                     ? GamePoolManager::instance.Spawn(name, owner->FeetPosition(), owner->OrientationXZ(), false)
                                     : nullptr;
    Agent* avatar = spawned ? spawned->GetComponent<Agent>() : nullptr;
    if (!avatar) {
        // A spawned object without an Agent goes back to the pool, so a failed entry leaves
        // nothing standing in the world.
        if (spawned) GamePoolManager::instance.Despawn(spawned, 0, true);
        engine::Debug::LogError("EnterChangeAgent: avatar " + name + " not exist!");
        return;
    }
    ChangeAgent = avatar;
    SetEnabled(true);
    avatar->EnemyGrade = EnemyGrade::None;
    avatar->gameObject()->SetActive(true);
    avatar->Init(troop, owner->GroupId, -1, -1, nullptr, nullptr, AgentCustomData{}, this);
    if (!isHideOwner) {
        engine::Transform* body = avatar->transform();
        // Read before shrinking, since the tween needs the full size as its target.
        const engine::Vector3 size = body->localScale();
        body->SetLocalScale(size * kGrowFrom);
        tween_.Kill();
        tween_ = engine::Sequence().AppendScale(body, size, kGrowDuration).Play();
    } else {
        PlayChangeAgentDissolveAnim(0, 1);
        // The owner vanishes at once, while the avatar's dissolve still runs for dissolveDuration.
        SetOwnerRenderers(false);
    }
}

void ChangeAgentController::ExitChangeAgent(bool isShowOwner, bool fromDestroy) {
    Agent* avatar = ChangeAgent.Get();
    if (!avatar) {
        ChangeAgent.Reset();
        return;
    }
    tween_.Kill();
    // Cleared before ForceDestroy, so a call back into this method during the destruction finds no
    // avatar and returns.
    ChangeAgent.Reset();
    SetEnabled(false);
    if (!fromDestroy) avatar->ForceDestroy();
    // An owner hidden on entry is shown again even when isShowOwner is false; otherwise its
    // renderers would stay off after the avatar is gone.
    if (isShowOwner || cachedIsHideOwner) SetOwnerRenderers(true);
}

void ChangeAgentController::PlayChangeAgentDissolveAnim(float from, float to) {
    const engine::Ref<Agent> avatar = ChangeAgent;
    tween_.Kill();
    // Captures the handle by value and resolves it on each step, so steps after the avatar's end
    // do nothing.
    tween_ = engine::FloatTween::To(from, to, dissolveDuration, [avatar](float value) {
        if (Agent* live = avatar.Get()) live->UpdateDissolveProgress(value);
    });
}

void ChangeAgentController::Follow() {
    Agent* owner = Owner.Get();
    Agent* avatar = ChangeAgent.Get();
    if (!owner || !avatar) return;
    avatar->transform()->SetPosition(owner->FeetPosition());
    // An attacking avatar still moves with its owner but keeps its own rotation and animation.
    if (avatar->IsAttacking) return;
    const AgentController* controller = owner->Controller();
    engine::Vector3 direction = controller ? controller->MoveDir() : owner->MovementVelocity;
    // Dropping the height keeps the avatar upright. Purely vertical movement then counts as
    // standing still, which also keeps a zero vector away from LookRotation.
    direction.y = 0;
    if (direction.sqrMagnitude() <= 0) {
        avatar->PlayAnim("Idle", 0);
        return;
    }
    engine::Transform* body = avatar->transform();
    // Turns by a share of the remaining angle: with a 0.02 s frame and TurnSpeed 10, a fifth of
    // it.
    body->SetRotation(engine::Quaternion::Slerp(body->rotation(), engine::Quaternion::LookRotation(direction),
                                                GameHelper::deltaTime() * avatar->TurnSpeed));
    avatar->PlayAnim("Walk", 0);
}

void ChangeAgentController::SetOwnerRenderers(bool enabled) {
    Agent* owner = Owner.Get();
    if (!owner) return;
    std::vector<engine::Renderer*> renderers;
    owner->gameObject()->GetComponentsInChildren(renderers, true);
    // Every renderer found gets the same value; no earlier state is remembered per renderer.
    for (engine::Renderer* renderer : renderers) renderer->enabled = enabled;
}

// Stops a growth or dissolve still running, so it does not outlive the controller.
void ChangeAgentController::OnDestroy() { tween_.Kill(); }
