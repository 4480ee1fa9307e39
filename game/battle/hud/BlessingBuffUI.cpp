/*
 * Fills the fixed places and the description list from BlessingBuffSystem's table, pairing
 * blessing i with place i. CreateLayout builds an inactive screen that carries its own templates,
 * and Init later replaces the old contents with fresh copies of them. OnAfterClone keeps a copied
 * screen working on its own parts.
 */
#include "game/battle/hud/BlessingBuffUI.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "engine/platform/Resources.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/hud/HudLayout.h"
#include "game/core/AudioController.h"
#include "game/core/Format.h"
#include "game/data/GuideObject.h"
#include "game/data/Texts.h"
#include "game/ui/account/GroupBlessingBuffDescItem.h"
#include "game/ui/account/GroupBlessingBuffItem.h"

namespace {

// Detaching takes a child out of the parent at once, whenever Destroy itself takes effect, so old
// children do not mix with the new ones. The walk runs backwards because each detach shortens the
// list: going up from 0 with three children would skip the second.
void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = parent->GetChild(i);
        child->SetParent(nullptr, false);
        engine::Object::Destroy(child->gameObject());
    }
}

const engine::GameObject* TemplateOf(const engine::Ref<engine::GameObject>& held, const char* path) {
    if (const engine::GameObject* live = held.Get()) return live;
    const engine::GameObject* loaded = engine::Resources::LoadTemplate(path);
    if (!loaded) engine::Debug::LogError(std::string("BlessingBuffUI: no template at ") + path);
    return loaded;
}

}  // namespace

void BlessingBuffUI::Init() {
    DestroyChildren(GroupBuffDescs.Get());
    const auto& blessings = BlessingBuffSystem::BlessingBuffDatas;
    // Only logged, not refused: the loop below stops at whichever of the two runs out first.
    if (blessings.size() > ItemPosList.size()) {
        engine::Debug::LogError(Format("BlessingBuffUI: {0} blessings for {1} places; the rest are not shown",
                                       blessings.size(), ItemPosList.size()));
    }
    const engine::GameObject* cellTemplate = TemplateOf(CellTemplate, GroupBlessingBuffItem::Path);
    const engine::GameObject* descTemplate = TemplateOf(DescTemplate, GroupBlessingBuffDescItem::Path);
    // Both templates are looked up before this test, so when both are missing both are logged.
    if (!cellTemplate || !descTemplate) return;
    for (std::size_t i = 0; i < blessings.size() && i < ItemPosList.size(); ++i) {
        engine::Transform* place = ItemPosList[i].Get();
        // An unset place skips its blessing altogether, description row included.
        if (!place) continue;
        DestroyChildren(place);
        engine::GameObject* cell = engine::Object::Instantiate(cellTemplate, place);
        // A copy may take over an inactive state from its template, so it is switched on
        // explicitly.
        cell->SetActive(true);
        if (auto* item = cell->GetComponent<GroupBlessingBuffItem>()) item->Init(blessings[i], static_cast<int>(i));
        // The guide finds the first blessing's cell through this entry. It is written again on
        // each Init because the cell it named before has just been destroyed.
        if (i == 0) GuideManager::Instance().GuideObjectDic[GuideObject::FirstBlessItem] = engine::Ref<engine::GameObject>(cell);
        if (engine::Transform* descs = GroupBuffDescs.Get()) {
            engine::GameObject* row = engine::Object::Instantiate(descTemplate, descs);
            row->SetActive(true);
            if (auto* desc = row->GetComponent<GroupBlessingBuffDescItem>()) desc->Init(blessings[i]);
        }
    }
}

void BlessingBuffUI::OnClickBtnClose() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    gameObject()->SetActive(false);
}

// Without the remapping, Init on a copied screen would clear and fill the places of the screen it
// was copied from. A new reference member that points inside the screen needs a line here too.
void BlessingBuffUI::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    for (auto& place : ItemPosList) place = map.Remap(place);
    GroupBuffDescs = map.Remap(GroupBuffDescs);
    CellTemplate = map.Remap(CellTemplate);
    DescTemplate = map.Remap(DescTemplate);
}

BlessingBuffUI* BlessingBuffUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("BlessingBuffUI", parent, {1080, 1920});
    // Switched off before the component is added, so the screen is not live while its references
    // are still being set.
    root->SetActive(false);
    auto* screen = root->AddComponent<BlessingBuffUI>();
    for (int i = 0; i < ItemPosCount; ++i) {
        const std::string name = "ItemPos" + std::to_string(i + 1);
        // Names count from 1 and indexes from 0: ItemPos1 is entry 0.
        screen->ItemPosList[static_cast<std::size_t>(i)] = engine::Ref<engine::Transform>(Group(name, root->transform())->transform());
    }
    screen->GroupBuffDescs = engine::Ref<engine::Transform>(Group("GroupBuffDescs", root->transform())->transform());
    MakeButton("BtnClose", root->transform(), [screen] { screen->OnClickBtnClose(); });
    engine::GameObject* templates = Group("Templates", root->transform());
    // The inactive parent keeps the templates out of sight while they remain available for
    // copying.
    templates->SetActive(false);
    screen->CellTemplate = engine::Ref<engine::GameObject>(GroupBlessingBuffItem::CreateTemplate(templates->transform()));
    screen->DescTemplate = engine::Ref<engine::GameObject>(GroupBlessingBuffDescItem::CreateTemplate(templates->transform()));
    return screen;
}
