/*
 * Builds by code the objects the battle needs beside its loaded resources: actor and prop
 * templates from the data tables, cameras on the battle rigs, and the battle's screens.
 * BuildStandInTemplates reads the tables in GameDataManager, so they must be filled before it
 * runs, and it hands each template it makes to GamePoolManager. The two placing functions create
 * the same battle screens and store them in the menu's fields; they differ in the parent they use
 * and in whether they also make the dialog.
 */
#include "apps/client/StandIns.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Humanoid.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiObject.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/SurvivalPropHandler.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/hud/WorldBossResultUI.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/MessageBoxUI.h"

namespace client {
namespace {

constexpr const char* kCameraRigs[] = {"ScenePrefabs/SceneCamera", "ScenePrefabs/SceneCameraHopeless"};

// The states the battle plays on an actor, shared by every stand-in.
const engine::RuntimeAnimatorControllerPtr& ActorAnimations() {
    // Built on the first call and kept for the whole run, so the actor templates share one
    // controller and a state added here reaches them all.
    static const engine::RuntimeAnimatorControllerPtr controller = [] {
        auto made = std::make_shared<engine::AnimatorController>("StandInActor");
        made->AddState(0, "Idle", 1.0f, true);
        made->AddState(0, "Walk", 1.0f, true);
        made->AddState(0, "Dead", 1.0f, false);
        return engine::RuntimeAnimatorControllerPtr(made);
    }();
    return controller;
}

}  // namespace

// A null table skips its own pass, while the rig pass runs in either case. The returned refs cover
// the troop and prop templates but not the rigs.
std::vector<engine::Ref<engine::GameObject>> BuildStandInTemplates() {
    std::vector<engine::Ref<engine::GameObject>> made;
    if (GameDataManager::TroopInfoDic) {
        for (const auto& [id, troop] : *GameDataManager::TroopInfoDic) {
            // The null test comes first because the others read the row. A name that is already
            // pooled keeps the template it has.
            if (!troop || troop->Prefab.empty() || GamePoolManager::instance.IsTemplateExists(troop->Prefab)) continue;
            engine::GameObject* prefab = engine::GameObject::CreateTemplate(troop->Prefab);
            Agent* agent = prefab->AddComponent<Agent>();
            // A walking body on a human rig: the animation steps and the aim pose have bones to drive.
            engine::Animator* animator = prefab->AddComponent<engine::Animator>(ActorAnimations());
            animator->SetAvatar(engine::BuildHumanoidRig(*prefab->transform()));
            prefab->AddComponent<AgentController>();
            // The body bullets meet is where shots fly: at the actor's body height.
            auto* body = prefab->AddComponent<engine::SphereCollider>();
            body->SetRadius(troop->BodyRadius);
            // The height comes from the Agent just added, not from the troop row, which gives only
            // the radius.
            body->SetCenter(agent->bodyOffset);
            // Pooled last, with all components on: a copy taken from the template sooner would
            // lack some.
            GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
            made.emplace_back(prefab);
        }
    }
    // Every prop row's template: a pickable body of the prop family.
    if (GameDataManager::PropInfoDict) {
        for (const auto& [id, prop] : *GameDataManager::PropInfoDict) {
            // Props are pooled under PropPath plus Prefab, troops under the bare Prefab. A null
            // row is dropped by the next check, which tests Prefab itself because the joined name
            // can be non-empty without it.
            const std::string name = std::string(Texts::PropPath) + (prop ? prop->Prefab : "");
            if (!prop || prop->Prefab.empty() || GamePoolManager::instance.IsTemplateExists(name)) continue;
            engine::GameObject* prefab = engine::GameObject::CreateTemplate(name);
            prefab->layer = GameHelper::PropLayer;
            prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
            prefab->AddComponent<SurvivalPropHandler>();
            GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
            made.emplace_back(prefab);
        }
    }
    // The template loader knows no camera; the rig's pivot gets one, kept with the loaded template.
    for (const char* path : kCameraRigs) {
        engine::GameObject* rig = engine::Resources::LoadTemplate(path);
        // A rig that fails to load is passed over, and one that already has a camera gets no
        // second.
        if (!rig || rig->GetComponentInChildren<engine::Camera>(true)) continue;
        // Without a child named Pivot the camera goes on the rig's root.
        engine::Transform* pivot = rig->transform()->Find("Pivot");
        (pivot ? pivot->gameObject() : rig)->AddComponent<engine::Camera>();
    }
    return made;
}

engine::GameObject* PlaceBattleScreens(GameMenu& menu) {
    engine::GameObject* root = engine::ui::CreateUiObject("Screens");
    engine::Transform* under = root->transform();
    menu.SurvivalHUDPanel = engine::Ref<SurvivalHUDPanel>(SurvivalHUDPanel::CreateLayout(under));
    menu.ReliveUI = engine::Ref<ReliveUI>(ReliveUI::CreateLayout(under));
    menu.SkillChoiceUI = engine::Ref<SkillChoiceUI>(SkillChoiceUI::CreateLayout(under));
    menu.VictoryUI = engine::Ref<VictoryUI>(VictoryUI::CreateLayout(under));
    menu.DefeatUI = engine::Ref<DefeatUI>(DefeatUI::CreateLayout(under));
    menu.WorldBossResultUI = engine::Ref<WorldBossResultUI>(WorldBossResultUI::CreateLayout(under));
    menu.SuspendUI = engine::Ref<SuspendUI>(SuspendUI::CreateLayout(under));
    // The dialog last: it shows over every screen.
    menu.MessageBoxUI = engine::Ref<MessageBoxUI>(MessageBoxUI::CreateLayout(under));
    return root;
}

// The new screens join the children the menu already has, so its dialog is moved to the end
// afterwards. MessageBoxUI is only read here; a menu without one skips that step.
void PlaceBattleScreensUnder(GameMenu& menu) {
    engine::Transform* under = menu.transform();
    menu.SurvivalHUDPanel = engine::Ref<SurvivalHUDPanel>(SurvivalHUDPanel::CreateLayout(under));
    menu.ReliveUI = engine::Ref<ReliveUI>(ReliveUI::CreateLayout(under));
    menu.SkillChoiceUI = engine::Ref<SkillChoiceUI>(SkillChoiceUI::CreateLayout(under));
    menu.VictoryUI = engine::Ref<VictoryUI>(VictoryUI::CreateLayout(under));
    menu.DefeatUI = engine::Ref<DefeatUI>(DefeatUI::CreateLayout(under));
    menu.WorldBossResultUI = engine::Ref<WorldBossResultUI>(WorldBossResultUI::CreateLayout(under));
    menu.SuspendUI = engine::Ref<SuspendUI>(SuspendUI::CreateLayout(under));
    // The root's dialog goes over the battle screens too.
    if (::MessageBoxUI* dialog = menu.MessageBoxUI.Get()) dialog->transform()->SetAsLastSibling();
}

}  // namespace client
