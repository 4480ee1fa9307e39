#pragma once
// The auto-battle settings screen: the preset skills as cells that can be picked up and dragged, the
// list scrolling while a dragged cell is held beyond its top or bottom. It stores nothing; opening
// pauses the game and closing resumes it.

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/data/EquipInfo.h"

class GroupAutoBattleSettingSkillItem;

class AutoBattleSettingUI : public engine::MonoBehaviour {
public:
    AutoBattleSettingUI() = default;
    AutoBattleSettingUI(const AutoBattleSettingUI& other)
        : MonoBehaviour(other),
          ToggleExSkillFirst(other.ToggleExSkillFirst),
          SVSkillItems(other.SVSkillItems),
          ContentSkillItems(other.ContentSkillItems),
          BtnSave(other.BtnSave),
          BtnClose(other.BtnClose),
          cellTemplate(other.cellTemplate) {}

    engine::Ref<engine::ui::Toggle> ToggleExSkillFirst;
    engine::Ref<engine::ui::ScrollRect> SVSkillItems;
    engine::Ref<engine::GameObject> ContentSkillItems;
    engine::Ref<engine::ui::Button> BtnSave;
    engine::Ref<engine::ui::Button> BtnClose;
    // The cell copied for each skill; loaded from the cell's template path when unset.
    engine::Ref<engine::GameObject> cellTemplate;

    bool isHoldingSkillItem = false;
    std::shared_ptr<EquipInfo> holdingSkillItemInfo;
    engine::Ref<engine::GameObject> holdingSkillItem;
    engine::Ref<engine::Transform> holdingSkillItemParent;
    std::vector<engine::Ref<GroupAutoBattleSettingSkillItem>> skillItems;
    float scrollSpeed = 10;
    // Pixels beyond the list's edge before it scrolls.
    float scrollTriggerRange = 10;
    // Where the pointer is, in screen pixels (the interface is drawn over the screen, one unit a pixel).
    engine::Vector2 pointerScreenPosition;

    bool IsHoldingSkillItem() const { return isHoldingSkillItem; }

    // Pauses the game and builds the cells in preset order; ids without a skill record make none.
    void Init();
    void OnStartHoldingSkillItem(std::shared_ptr<EquipInfo> skill, engine::Transform* itemGroup);
    void OnEndHoldingSkillItem();
    void OnPointerMoved(engine::Vector2 screenPosition) { pointerScreenPosition = screenPosition; }

    void OnClickBtnSave();
    void OnClickBtnClose();
    void OnChangeToggleExSkillFirst(bool on);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void WireWidgets();
    void UnwireWidgets();
    void DragStep();
    bool wired_ = false;
    int saveListener_ = 0;
    int closeListener_ = 0;
    int toggleListener_ = 0;
};
