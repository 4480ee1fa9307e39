/*
 * Keeps the actor's attachments in step with it: its list of summons, the mount it rides, its
 * changed forms and the tool model it works with. Mounting and dismounting run as routines that
 * share mountController_; a mount comes from GamePoolManager and goes back there through
 * ReleaseMount. Changed forms are passed on to the ChangeAgentController, and nothing happens
 * without one. A tool use runs from UseTool to ResetUseTool, with IsUseTool marking the time
 * between, when DoUseTool may play the swing.
 */
#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/Unit.h"
#include "game/core/GamePoolManager.h"
#include "game/data/Texts.h"
#include "game/data/ToolSystem.h"

// ---- Summons ----

void Agent::AddSummons(Agent* summon) {
    if (!summon) return;
    const engine::Ref<Agent> ref(summon);
    // Adding the same summon twice keeps one entry, so AddSummonsLife cannot extend its life twice
    // in one call.
    if (std::find(SummonsAgents.begin(), SummonsAgents.end(), ref) == SummonsAgents.end()) SummonsAgents.push_back(ref);
}

void Agent::RemoveSummons(Agent* summon) {
    if (!summon) return;
    std::erase(SummonsAgents, engine::Ref<Agent>(summon));
}

void Agent::AddSummonsLife(int troopId, float life) {
    for (const engine::Ref<Agent>& summon : SummonsAgents) {
        // An entry whose agent is gone resolves to null and is skipped, so the list may hold stale
        // references without harm to this walk.
        if (Agent* live = summon.Get(); live && live->ClassId() == troopId) live->Life += life;
    }
}

void Agent::DestroySummonsById(int troopId) {
    // Each death may leave the list, so walk a copy.
    const std::vector<engine::Ref<Agent>> summons = SummonsAgents;
    for (const engine::Ref<Agent>& summon : summons) {
        if (Agent* live = summon.Get(); live && live->ClassId() == troopId) live->ForceDead();
    }
}

// ---- Carriers ----

void Agent::BindCarrier(std::shared_ptr<EquipInfo> record) { StartRoutine(DoBindCarrier(std::move(record))); }

// A null record only dismounts. With a mount already bound, the nested routine finishes first,
// including its one-frame wait, so the old mount is released before the new one is spawned.
engine::Routine Agent::DoBindCarrier(std::shared_ptr<EquipInfo> record) {
    if (mountController_) co_await DoUnbindCarrier();
    if (record) {
        const std::string name = Texts::MountPath + std::to_string(record->ID);
        engine::Transform* spawned = GamePoolManager::instance.IsTemplateExists(name)
                                         ? GamePoolManager::instance.Spawn(name, FeetPosition(), transform()->rotation(), true)
                                         : nullptr;
        ::MountController* mount = spawned ? spawned->GetComponent<::MountController>() : nullptr;
        if (!mount) {
            // The spawned object goes back to the pool, since mountController_ never refers to it
            // and ReleaseMount could not return it later.
            if (spawned) GamePoolManager::instance.Despawn(spawned, 0, true);
            engine::Debug::LogError("BindCarrier: mount " + name + (spawned ? " has no MountController" : " not exist!"));
        } else {
            SetMountController(mount);
            mount->Init(this, record);
            // A widget mount leaves the owner's MoveType at 0, the same value dismounting sets;
            // other mounts supply their own riding value.
            if (animator) animator->SetInteger("MoveType", mount->IsWidget ? 0 : mount->OwnerAnimatorRideParam);
            // The hero's battle camera follows the mount once the battle camera takes a target.
        }
    }
    co_await engine::WaitForNextFrame();
}

void Agent::UnbindCarrier() { StartRoutine(DoUnbindCarrier()); }

engine::Routine Agent::DoUnbindCarrier() {
    if (!mountController_) co_return;
    // The actor takes over the mount's position before ReleaseMount despawns the mount, because
    // the position can't be relied on once the object is back in the pool.
    SetPosition(mountController_->transform()->position());
    ReleaseMount();
    if (animator) animator->SetInteger("MoveType", 0);
    co_await engine::WaitForNextFrame();
}

void Agent::ReleaseMount() {
    if (::MountController* mount = mountController_.Get()) {
        mount->Owner.Reset();
        GamePoolManager::instance.Despawn(mount->gameObject(), 0, true);
    }
    // Tests the stored id rather than the live pointer: a mount destroyed elsewhere resolves to
    // null above, yet its leftover reference still has to be cleared.
    if (mountController_.id() != 0) SetMountController(nullptr);
}

// ---- Transformation and celestial avatars ----

void Agent::EnterChangeAgent(int troopId) {
    // The first flag separates the two kinds of change: true for a transformation, false for a
    // celestial avatar. The exit calls pass the same value.
    if (::ChangeAgentController* controller = ChangeAgentController.Get()) controller->EnterChangeAgent(troopId, true);
}

void Agent::ExitChangeAgent() {
    if (::ChangeAgentController* controller = ChangeAgentController.Get()) controller->ExitChangeAgent(true, false);
}

void Agent::EnterCelestialAvatar(int troopId) {
    if (::ChangeAgentController* controller = ChangeAgentController.Get()) controller->EnterChangeAgent(troopId, false);
}

void Agent::ExitCelestialAvatar() {
    if (::ChangeAgentController* controller = ChangeAgentController.Get()) controller->ExitChangeAgent(false, false);
}

// ---- Tools ----

void Agent::UseTool(const Unit* resource) {
    if (!resource) return;
    const StackType type = resource->StackType;
    if (type != StackType::Wood && type != StackType::Stone) return;
    UseToolStackType = type;
    // A second call during a use changes only the stack type. Going from Wood to Stone makes
    // DoUseTool trigger "Stone", while the elapsed time and the shown model stay as they were.
    if (IsUseTool) return;
    IsUseTool = true;
    UseToolElapse = 0;
    UseToolDuration = 0;
    if (AgentController* controller = Controller()) controller->UpdateUseToolWeight();
    ShowToolModel();
}

void Agent::ShowToolModel() {
    if (!useToolInstances) useToolInstances.emplace();
    // Models are cached by stack type. A missing key creates an empty reference, which the branch
    // below fills, so later uses of that type only switch the model back on.
    engine::Ref<engine::GameObject>& model = (*useToolInstances)[UseToolStackType];
    if (engine::GameObject* existing = model.Get()) {
        existing->SetActive(true);
    } else if (const std::shared_ptr<ToolInfo> tool = ToolSystem::GetToolInfo(UseToolStackType)) {
        engine::GameObject* prefab = engine::Resources::LoadTemplate(tool->PrefabPath);
        if (!prefab) engine::Debug::LogError("UseTool: no tool model at " + tool->PrefabPath);
        model = AgentUtils::instantiate(prefab, FeetPosition(), transform()->rotation(), 0, this, nullptr);
    } else {
        engine::Debug::LogWarning("UseTool: no tool for stack type " + std::to_string(static_cast<int>(UseToolStackType)));
    }
    if (BulletAgent* weapon = MainWeapon.Get()) weapon->OnHide();
}

void Agent::DoUseTool() {
    if (!IsUseTool || !animator) return;
    if (UseToolStackType == StackType::Stone) animator->SetTrigger("Stone");
    if (UseToolStackType == StackType::Wood) animator->SetTrigger("Wood");
}

void Agent::ResetUseTool() {
    if (!IsUseTool) return;
    // Every model goes, not only the current type's: a switch of resource mid-use keeps the first
    // model in the hand, which would otherwise stay out after the use.
    if (useToolInstances) {
        for (auto& [type, model] : *useToolInstances) {
            if (engine::GameObject* live = model.Get()) live->SetActive(false);
        }
    }
    IsUseTool = false;
    UseToolElapse = 0;
    UseToolStackType = StackType::None;
    UseToolDuration = 0;
    if (AgentController* controller = Controller()) controller->ResetUseToolWeight();
}
