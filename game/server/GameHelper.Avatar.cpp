// The hero as the menus show it: a display model dressed in its skin parts, holding its weapon in the
// display pose, and the event screens' weapon backgrounds.
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/Format.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// The mount is found again by this name, so a later weapon on the same hand reuses it.
constexpr const char* kRightMount = "wp_s";

// Looks at direct children only and returns the first match, or null for a null parent.
engine::Transform* ChildNamed(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name == name) return parent->GetChild(i);
    return nullptr;
}

// Copies local values, so the two end up in the same place only if they share a parent, as the
// right-hand bone and its mount do.
void CopyLocalPose(const engine::Transform* from, engine::Transform* to) {
    to->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
    to->SetLocalScale(from->localScale());
}

}  // namespace

// Builds the model in a fixed order: instantiate, clear outlines, SimpleInit with the troop,
// switch to the show state, set the layer, then dress it in its skin parts. Returns null when the
// template cannot be loaded or the model carries no Agent, so callers must check.
Agent* GameHelper::LoadAvatar(int heroId, const std::vector<SkinSystem::PartSlotInfo>* slots, engine::Transform* parent,
                              bool isPlayer, bool isShow, const std::vector<int>& showTriggerIds) {
    std::shared_ptr<const TroopInfo> troop;
    if (GameDataManager::TroopInfoDic) {
        auto found = GameDataManager::TroopInfoDic->find(heroId);
        // An unknown hero borrows the default troop's record. If that is missing as well, troop
        // stays null and is passed on so; the skin parts are still chosen by the original heroId.
        if (found == GameDataManager::TroopInfoDic->end()) found = GameDataManager::TroopInfoDic->find(StaticDatas::DefaultTroopId);
        if (found != GameDataManager::TroopInfoDic->end()) troop = found->second;
    }
    const std::string path = std::string(Texts::AvatarPath) + "CharactersAll";
    const engine::GameObject* resource = engine::Resources::LoadTemplate(path);
    if (!resource) {
        engine::Debug::LogWarning("LoadAvatar: no character model at " + path);
        return nullptr;
    }
    engine::GameObject* model =
        engine::Object::Instantiate(resource, engine::Vector3::zero, engine::Quaternion::identity, parent);
    // The local pose is set outright, so the model sits exactly on its parent wherever the parent
    // stands.
    model->transform()->SetLocalPosition(engine::Vector3::zero);
    model->transform()->SetLocalEulerAngles(engine::Vector3::zero);
    model->transform()->SetLocalScale(engine::Vector3::one);
    std::vector<engine::Renderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        for (const auto& material : renderer->materials())
            if (material && material->HasProperty("_Outline")) material->SetFloat("_Outline", 0);
    Agent* actor = model->GetComponent<Agent>();
    if (!actor) {
        engine::Debug::LogWarning("LoadAvatar: the character model has no actor");
        return nullptr;
    }
    actor->SimpleInit(troop, showTriggerIds);
    if (isShow)
        if (AgentController* controller = actor->Controller()) controller->ToShow();
    SetLayer(model, ActorLayer, true);
    SkinSystem::UpdateAvatar(model, heroId, slots, !isShow, isPlayer);
    return actor;
}

// Settles which weapon, skin and pose to show, then leaves the loading to
// LoadAvatarWeaponBySkillId. A known selected skin decides the weapon by itself and mainEquipId is
// ignored; otherwise mainEquipId decides.
BulletAgent* GameHelper::LoadAvatarWeapon(int mainEquipId, int selectedSkinId, Agent* actor, engine::Transform* model,
                                          float /*skipTime*/) {
    int id = mainEquipId;
    int skinId = selectedSkinId;
    // The two checks run in order on the same id. An id of 7 is kept, 1205 is mapped to its battle
    // weapon id, and a 0, whether passed in or returned by the mapping, becomes the selected soul.
    const auto convert = [&id] {
        if (id > 1000) id = EquipSystem::GetBattleWeaponIdByEquipId(id);
        if (id < 1) id = UserData::SelectedSoulId;
    };
    if (selectedSkinId < 1) {
        // Asks with the unconverted mainEquipId; the conversion below changes only id.
        skinId = EquipSystem::GetWeaponSkinId(mainEquipId);
        convert();
    } else if (auto skin = EquipSystem::WeaponSkinInfoDic.find(selectedSkinId); skin != EquipSystem::WeaponSkinInfoDic.end()) {
        id = EquipSystem::GetBattleWeaponIdByEquipId(skin->second->EquipId);
    } else {
        // The unknown skin id is still passed on. The loader will not find it either and shows the
        // weapon's own model.
        convert();
    }
    engine::Debug::Log("LoadAvatarWeapon weaponId: " + std::to_string(id));
    std::shared_ptr<EquipInfo> soul;
    if (GameDataManager::SoulInfoDict) {
        auto found = GameDataManager::SoulInfoDict->find(id);
        if (found != GameDataManager::SoulInfoDict->end()) soul = found->second;
    }
    // Two fallbacks follow each other: the default soul when the id has no record, then
    // DefaultWeaponId when even that soul is missing.
    if (!soul) soul = GameDataManager::GetEquipInfo(StaticDatas::DefaultSoulId);
    const int skillId = soul ? soul->addEvolvedWeapon : StaticDatas::DefaultWeaponId;
    // The pose goes by id, not by the soul found above, so falling back to the default soul does
    // not change it. The -1 means no pose and later leads to the default animation groups.
    auto pose = EquipSystem::DefaultPoseIdDic.find(id);
    const int poseId = pose == EquipSystem::DefaultPoseIdDic.end() ? -1 : pose->second;
    return LoadAvatarWeaponBySkillId(skillId, skinId, poseId, actor, model, true, false);
}

// Instantiates the weapon model, ties it to the actor, hangs it where its holder type asks, and
// then picks the animations. Returns null without an actor, a weapon record or a model; a missing
// controller is tolerated, and the weapon then keeps its place on the actor's body unless it
// belongs at the feet.
BulletAgent* GameHelper::LoadAvatarWeaponBySkillId(int skillId, int skinId, int poseId, Agent* actor,
                                                   engine::Transform* model, bool isShow, bool handIK) {
    if (!actor) return nullptr;
    std::shared_ptr<EquipInfo> record = GameDataManager::GetEquipInfo(skillId);
    if (!record) {
        engine::Debug::LogWarning("LoadAvatarWeaponBySkillId: no weapon " + std::to_string(skillId));
        return nullptr;
    }
    const WeaponSkinInfo* skin = nullptr;
    if (skinId > 0)
        if (auto found = EquipSystem::WeaponSkinInfoDic.find(skinId); found != EquipSystem::WeaponSkinInfoDic.end())
            skin = found->second.get();
    // A known skin with Id 305 gives "WeaponSkins/305". Without a skin the record's prefabName is
    // used, and if that is empty, EquipPath followed by the record's ID.
    std::string name = skin ? Format("WeaponSkins/{0}", skin->Id) : record->prefabName;
    if (name.empty()) name = Texts::EquipPath + std::to_string(record->ID);
    const engine::GameObject* resource = engine::Resources::LoadTemplate(name);
    if (!resource) {
        engine::Debug::LogWarning("LoadAvatarWeaponBySkillId: no weapon model at " + name);
        return nullptr;
    }
    engine::Transform* holder = actor->transform();
    engine::GameObject* object = engine::Object::Instantiate(resource, actor->BodyPosition(), holder->rotation(), model);
    BulletAgent* weapon = object->GetComponent<BulletAgent>();
    if (!weapon) weapon = object->AddComponent<BulletAgent>();
    weapon->Owner = actor;
    weapon->Info = record;
    object->transform()->SetPositionAndRotation(actor->BodyPosition(), holder->rotation());
    // The weapon hangs on the actor itself first. This is also where it stays when a hand bone is
    // missing below, because those cases then leave without moving it.
    object->transform()->SetParent(holder, true);
    SetLayer(object, ActorLayer, true);
    weapon->Holder = actor;
    AgentController* controller = actor->Controller();
    if (controller) controller->ResetWeaponWeight();

    switch (weapon->HolderType()) {
        case WeaponHolderType::Right: {
            engine::Transform* bone = controller ? controller->WeaponR.Get() : nullptr;
            if (!bone) break;
            // The right hand uses a mount beside the bone, not the bone itself. It is created on
            // the first weapon and found by name afterwards.
            engine::Transform* mount = ChildNamed(bone->parent(), kRightMount);
            if (!mount) {
                // A copy of the bone's own object, so the mount sits where the bone's children would.
                engine::GameObject* clone =
                    engine::Object::Instantiate(bone->gameObject(), bone->position(), bone->rotation(), bone->parent());
                clone->name = kRightMount;
                mount = clone->transform();
            }
            // Done for a reused mount as well, since the bone may have moved since the mount was
            // made.
            CopyLocalPose(bone, mount);
            SetLayer(mount->gameObject(), ActorLayer, true);
            // World pose first, then the parent with the world pose kept: the weapon lands exactly
            // on the mount.
            object->transform()->SetPositionAndRotation(mount->position(), mount->rotation());
            object->transform()->SetParent(mount, true);
            break;
        }
        case WeaponHolderType::Left:
            if (engine::Transform* bone = controller ? controller->WeaponL.Get() : nullptr) {
                object->transform()->SetPositionAndRotation(bone->position(), bone->rotation());
                object->transform()->SetParent(bone, true);
            }
            break;
        case WeaponHolderType::Body:
            // Body and feet weapons remain children of the actor; only their position is chosen
            // here.
            object->transform()->SetPositionAndRotation(actor->BodyPosition(), holder->rotation());
            break;
        case WeaponHolderType::Feet:
            object->transform()->SetPositionAndRotation(actor->FeetPosition(), holder->rotation());
            break;
        case WeaponHolderType::None: break;
    }
    weapon->Init(actor);
    // A display weapon never fires.
    weapon->Stop();
    // Runs after Init, with the weapon already in its final place. LoadAvatarWeapon passes false
    // for handIK and so skips it.
    if (handIK && controller)
        controller->UpdateWeaponWeight(weapon, weapon->weaponBodyType, weapon->weaponType, weapon->handIK.Get(), true);
    // A skin's own pose beats the caller's: with -1 passed in and a skin PoseId of 12, pose 12 is
    // used. A skin PoseId below 1 leaves the caller's value.
    if (skin && skin->PoseId >= 1) poseId = skin->PoseId;
    if (!isShow) return weapon;
    // Controller and weapon are switched together in both branches, so that the body and the
    // weapon play the same pose. Changing one alone would leave them out of step.
    if (poseId < 1) {
        if (controller) controller->ResetShowAnimGroup();
        weapon->ResetBattleAnimGroup();
    } else {
        if (controller) controller->OverrideShowAnimGroup(poseId);
        weapon->OverrideBattleAnimGroup(poseId, true);
    }
    return weapon;
}

void GameHelper::LoadWeaponPoseAnimation(int poseId, BulletAgent* weapon) {
    if (weapon) weapon->OverrideBattleAnimGroup(poseId, false);
}

// Sets the controller's battle group, whereas LoadAvatarWeaponBySkillId sets its show group.
void GameHelper::LoadActorPoseAnimation(int poseId, Agent* actor) {
    if (AgentController* controller = actor ? actor->Controller() : nullptr) controller->OverrideBattleAnimGroup(poseId);
}

void GameHelper::LoadTroopAnimation(int troopId, Agent* actor) {
    if (AgentController* controller = actor ? actor->Controller() : nullptr) controller->OverrideTroopAnimGroup(troopId);
}

// Reuses the current background when it fits, otherwise destroys it and loads another. The caller
// must replace its pointer with the result, which is null if the new one cannot be loaded. The
// placeholder is hidden first and stays hidden even then.
engine::GameObject* GameHelper::LoadWeaponBg(int equipId, engine::GameObject* current, engine::Transform* placeholder,
                                             const std::string& prefix) {
    if (placeholder) placeholder->gameObject()->SetActive(false);
    const std::string id = std::to_string(equipId);
    // Only the end of the name is compared, so a background named for 11 also serves 1.
    if (current && current->name.size() >= id.size() && current->name.ends_with(id)) {
        current->SetActive(true);
        return current;
    }
    if (current) engine::Object::Destroy(current);
    const std::string path = Format("UIAssets/UIPrefabs/ActivityUI/{0}_{1}", prefix, equipId);
    const engine::GameObject* resource = engine::Resources::LoadTemplate(path);
    if (!resource) {
        engine::Debug::LogWarning("LoadWeaponBg: no background at " + path);
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(resource, placeholder ? placeholder->parent() : nullptr);
    // This name is what the next call compares: prefix "Bg" and id 1205 give "Bg_1205", which ends
    // in the id and is reused.
    made->name = Format("{0}_{1}", prefix, equipId);
    made->SetActive(true);
    return made;
}
