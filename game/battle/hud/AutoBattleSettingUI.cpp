/*
 * Builds a list of skill cells from the preset ids and runs the drag of one item group at a time.
 * Init wires the listeners once, pauses the game and rebuilds the cells, so it can run again on a
 * later opening. A cell hands its item group over through OnStartHoldingSkillItem, Update moves
 * the group to the last reported pointer position, and OnEndHoldingSkillItem puts it back and has
 * the live cells recover their positions. The listeners stay in place across closings until
 * OnDestroy.
 */
#include "game/battle/hud/AutoBattleSettingUI.h"

#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/platform/Resources.h"
#include "game/battle/flow/AutoBattleSystem.h"
#include "game/battle/hud/GroupAutoBattleSettingSkillItem.h"
#include "game/core/SoundFxManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/startup/GameLauncher.h"

namespace {

void PlayButtonSound() {
    using Game::Sound::SoundFxManager;
    if (SoundFxManager* sounds = SoundFxManager::instance.Get()) sounds->PlaySound(Texts::SoundPathBtnNormal);
}

}  // namespace

void AutoBattleSettingUI::WireWidgets() {
    // Without this flag a second Init would add the listeners again, and one click would run its
    // handler twice.
    if (wired_) return;
    wired_ = true;
    if (auto* save = BtnSave.Get()) saveListener_ = save->onClick.AddListener([this] { OnClickBtnSave(); });
    if (auto* close = BtnClose.Get()) closeListener_ = close->onClick.AddListener([this] { OnClickBtnClose(); });
    if (auto* toggle = ToggleExSkillFirst.Get()) {
        toggleListener_ = toggle->onValueChanged.AddListener([this](bool on) { OnChangeToggleExSkillFirst(on); });
    }
}

void AutoBattleSettingUI::UnwireWidgets() {
    if (!wired_) return;
    wired_ = false;
    if (auto* save = BtnSave.Get()) save->onClick.RemoveListener(saveListener_);
    if (auto* close = BtnClose.Get()) close->onClick.RemoveListener(closeListener_);
    if (auto* toggle = ToggleExSkillFirst.Get()) toggle->onValueChanged.RemoveListener(toggleListener_);
}

void AutoBattleSettingUI::OnDestroy() { UnwireWidgets(); }

void AutoBattleSettingUI::Init() {
    WireWidgets();
    // Nothing stores a chosen order or reads one back, so the controls that would save it stay hidden
    // rather than offering a choice that is lost.
    if (auto* save = BtnSave.Get()) save->gameObject()->SetActive(false);
    if (auto* toggle = ToggleExSkillFirst.Get()) toggle->gameObject()->SetActive(false);
    // Paused ahead of the early returns below, so the resume in OnClickBtnClose has a pause to
    // undo even when the list stays empty.
    GameLauncher::GamePause();
    // A cell still held from the last opening goes back first, so its item group is not left behind.
    if (isHoldingSkillItem) OnEndHoldingSkillItem();
    skillItems.clear();
    engine::GameObject* content = ContentSkillItems.Get();
    if (!content) {
        engine::Debug::LogError("AutoBattleSettingUI: no ContentSkillItems; the list stays empty");
        return;
    }
    // The loop below relies on DestroyImmediate lowering childCount at once; with a delayed
    // removal it would not end.
    engine::Transform* list = content->transform();
    while (list->childCount() > 0) engine::Object::DestroyImmediate(list->GetChild(0)->gameObject());

    const engine::GameObject* cell = cellTemplate.Get();
    if (!cell) cell = engine::Resources::LoadTemplate(GroupAutoBattleSettingSkillItem::Path);
    if (!cell) {
        engine::Debug::LogError(std::string("AutoBattleSettingUI: no cell template at ") +
                                GroupAutoBattleSettingSkillItem::Path);
        return;
    }
    for (int id : AutoBattleSystem::AutoBattlePresetSkillList) {
        std::shared_ptr<EquipInfo> skill = GameDataManager::GetEquipInfo(id);
        if (!skill) continue;
        engine::GameObject* made = engine::Object::Instantiate(cell, list);
        auto* item = made->GetComponent<GroupAutoBattleSettingSkillItem>();
        // The same template serves each id, so the first failure ends the build instead of being
        // logged again for the rest.
        if (!item) {
            engine::Debug::LogError("AutoBattleSettingUI: the cell template has no GroupAutoBattleSettingSkillItem");
            engine::Object::DestroyImmediate(made);
            return;
        }
        item->Init(skill, this);
        skillItems.emplace_back(item);
    }
    isHoldingSkillItem = false;
}

void AutoBattleSettingUI::OnStartHoldingSkillItem(std::shared_ptr<EquipInfo> skill, engine::Transform* itemGroup) {
    isHoldingSkillItem = true;
    holdingSkillItemInfo = std::move(skill);
    // Without a group the hold is recorded but nothing is dragged, because Update also asks for a
    // live holdingSkillItem.
    if (!itemGroup) return;
    holdingSkillItem = engine::Ref<engine::GameObject>(itemGroup->gameObject());
    // The parent has to be kept before SetParent below replaces it; it is the only way back to the
    // cell.
    holdingSkillItemParent = engine::Ref<engine::Transform>(itemGroup->parent());
    // Under the screen itself, so it draws above the list.
    itemGroup->SetParent(transform());
}

void AutoBattleSettingUI::OnEndHoldingSkillItem() {
    isHoldingSkillItem = false;
    holdingSkillItemInfo.reset();
    if (engine::GameObject* held = holdingSkillItem.Get()) {
        held->transform()->SetParent(holdingSkillItemParent.Get());
    }
    holdingSkillItem.Reset();
    holdingSkillItemParent.Reset();
    // By now the group is under its cell again, so RecoverPos reads a position relative to that
    // cell.
    for (const auto& cell : skillItems) {
        if (GroupAutoBattleSettingSkillItem* item = cell.Get()) item->RecoverPos();
    }
}

void AutoBattleSettingUI::Update() {
    if (isHoldingSkillItem && holdingSkillItem.Get()) DragStep();
}

// Needs a live holdingSkillItem, which Update checks before each call.
void AutoBattleSettingUI::DragStep() {
    const engine::Vector3 pointer{pointerScreenPosition.x, pointerScreenPosition.y, 0};
    engine::Transform* held = holdingSkillItem.Get()->transform();
    if (engine::Transform* parent = held->parent()) {
        held->SetLocalPosition(parent->InverseTransformPoint(pointer));
    } else {
        held->SetPosition(pointer);
    }

    engine::ui::ScrollRect* scroll = SVSkillItems.Get();
    if (!scroll) return;
    auto* window = scroll->GetComponent<engine::ui::RectTransform>();
    if (!window) return;
    // With a height of 600 and the pivot at the top, area.y is -600 and the middle is -300, so a
    // pointer at local y -300 counts as 0.
    const engine::Rect area = window->rect();
    // Measured from the rectangle's middle, whatever its pivot.
    const float y = scroll->transform()->InverseTransformPoint(pointer).y - (area.y + area.height / 2);
    const float edge = area.height / 2 + scrollTriggerRange;
    // Unscaled time, so the scroll speed does not depend on the time scale while the game is
    // paused.
    const float step = scrollSpeed * engine::Time::unscaledDeltaTime();
    float delta = 0;
    if (y > edge) {
        // The scroll speeds up with the distance past the edge. For a height of 600, a range of
        // 10, a speed of 10 and a frame of 0.02 s, the edge is 310 and the step 0.2: a pointer at
        // 330 moves the content by -4, one at -330 by +4.
        delta = step * (edge - y);
    } else if (y < -edge) {
        delta = step * (-edge - y);
    }
    if (std::abs(delta) > 1e-6f) scroll->SetContentY(scroll->ContentY() + delta);
}

void AutoBattleSettingUI::OnClickBtnSave() { PlayButtonSound(); }

void AutoBattleSettingUI::OnChangeToggleExSkillFirst(bool /*on*/) { PlayButtonSound(); }

void AutoBattleSettingUI::OnClickBtnClose() {
    PlayButtonSound();
    // The held group hangs under the screen itself, so it is returned to its cell before the
    // screen goes inactive.
    if (isHoldingSkillItem) OnEndHoldingSkillItem();
    GameLauncher::GameResume();
    gameObject()->SetActive(false);
}
